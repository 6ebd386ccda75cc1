#include "Application.h"

#include <QMainWindow>

int main(int argc, char **argv)
{
    TovekApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvaris 3D"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelvaris 3D"));
    window.show();
    return app.exec();
}
