#include "Application.h"
#include "Fatal.h"
#include "FormScreenClient.h"
#include "Session.h"
#include "Startup.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

namespace {

// Holds the place of the main window until it is built: like the main
// window, it measures the screen area when it is first shown and then sits
// in that area.
class TFormMainPlaceholder : public QMainWindow {
  public:
    TFormMainPlaceholder()
    {
        setWindowTitle(QStringLiteral("Kelvaris 3D"));
        auto *label = new QLabel(QStringLiteral("Kelvaris 3D"));
        label->setAlignment(Qt::AlignCenter);
        setCentralWidget(label);
    }

  protected:
    void showEvent(QShowEvent *event) override
    {
        QMainWindow::showEvent(event);
        if (measured_)
            return;
        measured_ = true;
        QTimer::singleShot(0, this, [this] {
            MeasureScreenArea();
            setGeometry(ScreenAreaLeft, ScreenAreaTop, ScreenAreaWidth, ScreenAreaHeight);
        });
    }

  private:
    bool measured_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    TovekApplication app(argc, argv);
    try {
        app.setApplicationName(QStringLiteral("Kelvaris 3D"));
        app.setApplicationDisplayName(QStringLiteral("Kelvaris 3D"));
        if (!CheckScreenResolution())
            return 1;
        LoadColorAndMenuSettings(QDir::currentPath());

        TFormMainPlaceholder mainForm;
        ProgramFolder = QDir::currentPath();
        SessionAppHandle = qint64(mainForm.winId());

        ApplySystemColors();
        ReadActivePatient(ProgramFolder);

        mainForm.show();
        return app.exec();
    } catch (...) {
        FatalError(QStringLiteral("System Error !"));
    }
}
