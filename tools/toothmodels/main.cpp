// make_tooth_models OUTDIR: writes the tooth models (Dis*, Obje*, the
// palates and prostheses) into OUTDIR; the shipped set is data/Model.
#include "ToothModelGenerator.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tooth_models OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    for (const auto &[name, text] : GenerateToothModels()) {
        QFile f(out.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
