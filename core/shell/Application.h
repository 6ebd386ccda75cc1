// The program's QApplication: installs the dialogs of the lower layers
// (FormFeedback.h) and swallows the silent abort in the event loop.
#pragma once
#include <QApplication>

class TovekApplication : public QApplication {
public:
    TovekApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
