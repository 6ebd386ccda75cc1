#include "Lib_TovekMessage.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
TMessageAnswerer &answerer()
{
    static TMessageAnswerer a;
    return a;
}
} // namespace

void SetMessageAnswerer(TMessageAnswerer a) { answerer() = std::move(a); }

bool ShowMessageForm(int type, const QString &text)
{
    if (answerer())
        return answerer()(type, text);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("DİKKAT !"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(QString(text).replace(QLatin1Char('#'), QLatin1Char('\n')));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(type == MessageQuestion ? QDialogButtonBox::Yes | QDialogButtonBox::No
                                                                 : QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}
