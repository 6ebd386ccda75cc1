// The settings reader and writer: any file content reads without fault, and
// writing one key keeps the file readable.
#include "IniFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One file per process, named by its pid, is reused and truncated for every input.
    static const QString path =
        QDir::temp().filePath(QStringLiteral("tovek-fuzz-ini-%1.ini").arg(QCoreApplication::applicationPid()));
    {
        // The block closes the file, so its bytes are on disk before TIniFile reads it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TIniFile ini(path);
    // The empty section name is read along with a named section.
    for (const QString &section : {QStringLiteral("DATABASE"), QStringLiteral("a"), QString()}) {
        for (const QString &key : ini.ReadSection(section)) {
            (void)ini.ReadString(section, key, QString());
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, false);
        }
        (void)ini.SectionExists(section);
    }
    (void)ReadLineAt(path, 3);
    ini.WriteString(QStringLiteral("DATABASE"), QStringLiteral("Port"), QStringLiteral("3306"));
    // The trap turns a lost or misread write into a crash the fuzzer reports.
    if (ini.ReadString(QStringLiteral("DATABASE"), QStringLiteral("Port"), QString()) != QLatin1String("3306"))
        __builtin_trap();
    // Erasing runs against whatever the input left in the file.
    ini.EraseSection(QStringLiteral("a"));
    return 0;
}
