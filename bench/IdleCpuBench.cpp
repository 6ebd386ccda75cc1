// IdleCpuBench [SECONDS]: the processor time that the program takes while it
// only waits, for the login form and for the main window after a login,
// each shown and left alone for SECONDS (10 by default).  An idle program
// must leave the processor alone: the target is under 0.1 s for each.
// Runs on any platform plugin: offscreen, or a real X server (Xvfb, with or
// without a window manager) through QT_QPA_PLATFORM=xcb.
#include "Application.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "LoginFiles.h"
#include "Main.h"
#include "OLabel.h"
#include "Session.h"
#include "User_Input.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <ctime>
#include <functional>
#include <memory>

namespace {

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop for `ms`: a real wait, not QTest::qWait, which polls.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window, lets it settle (fading in, first paints), then measures
// `seconds` of doing nothing.
double idleSeconds(QWidget &window, int seconds)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return -1;
    idle(1500);
    const double start = processSeconds();
    idle(seconds * 1000);
    return processSeconds() - start;
}

std::unique_ptr<QWidget> loginForm()
{
    WriteLineFile(DatabaseIniPath(),
                  {ThisComputer, QStringLiteral("admin"), QStringLiteral("ShareOn"), QString(), QString(),
                   QStringLiteral("ScreenKeyboard_Off"), QStringLiteral("localhost_off"), QStringLiteral("-1")});
    return std::make_unique<TFormUserInput>();
}

// The main window as it stands after a login; the session is set here
// instead of logging in, so no database is needed.
std::unique_ptr<QWidget> mainWindow()
{
    LoggedIn = true;
    SessionUserName = QStringLiteral("admin");
    BranchesInUse = false;
    auto form = std::make_unique<TFormMain>();
    form->ShowSession();
    form->lblSMS->SetCaption(QStringLiteral("Kalan SMS : 1500"));
    form->lblmachineIp->SetCaption(QStringLiteral("Server IP: 127.0.0.1"));
    form->lblmachineIp->show();
    return form;
}

} // namespace

int main(int argc, char **argv)
{
    TovekApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir folder;
    ProgramFolder = folder.path();
    QTextStream out(stdout);
    out << "idle processor time over " << seconds << " s (" << QGuiApplication::platformName()
        << "), target < 0.100 s\n";
    bool ok = true;
    const std::pair<const char *, std::function<std::unique_ptr<QWidget>()>> windows[] = {{"login form", loginForm},
                                                                                          {"main window", mainWindow}};
    for (const auto &[name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        const double used = idleSeconds(*window, seconds);
        ok = ok && used >= 0 && used < 0.1;
        out << qSetFieldWidth(12) << Qt::left << name << qSetFieldWidth(0) << QString::number(used, 'f', 3) << " s\n";
        out.flush();
        window->hide();
    }
    return ok ? 0 : 1;
}
