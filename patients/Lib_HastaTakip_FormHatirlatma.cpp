/*
 * Builds and shows the modal important-note dialog of a patient: the constructor lays out a bold
 * heading, a read-only note and a status line above one close button, and ShowImportantReminder
 * fills those three texts and blocks in exec() until the dialog is closed.
 */
#include "Lib_HastaTakip_FormHatirlatma.h"

#include "OBitBtn.h"
#include "OLabel.h"
#include "OMemo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

TLib_HastaTakip_FormHatirlatma::TLib_HastaTakip_FormHatirlatma(QWidget *parent) : TOForm(0, parent)
{
    SetCaption(QStringLiteral("ÖNEMLİ HATIRLATMA"));
    SetClientSize(460, 260);
    auto *column = new QVBoxLayout(Client());
    LabelHasta = new TOLabel(Client());
    LabelHasta->setObjectName(QStringLiteral("LabelHasta"));
    LabelHasta->setStyleSheet(QStringLiteral("font-weight: bold"));
    column->addWidget(LabelHasta);
    MemoNot = new TOMemo(Client());
    MemoNot->setObjectName(QStringLiteral("MemoNot"));
    MemoNot->setReadOnly(true);
    column->addWidget(MemoNot, 1);
    LabelDurum = new TOLabel(Client());
    LabelDurum->setObjectName(QStringLiteral("LabelDurum"));
    column->addWidget(LabelDurum);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    TOBitBtn *close = AddActionButton(this, Client(), buttons, QStringLiteral("Kapat"), "ActionKapat",
                                      QKeySequence(Qt::Key_Escape), 120);
    // Replaces the single Escape shortcut given to AddActionButton with three keys, so Escape,
    // Return and Enter all close the dialog.
    close->Action()->setShortcuts(
        {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(close->Action(), &QAction::triggered, this, &QDialog::accept);
    column->addLayout(buttons);
}

void ShowImportantReminder(bool remind, const QString &heading, const QString &note, const QString &statusText,
                           bool blacklisted)
{
    // When the patient has no reminder nothing is built or shown, so callers may call this for
    // every patient.
    if (!remind)
        return;
    TLib_HastaTakip_FormHatirlatma form;
    form.LabelHasta->setText(heading);
    form.MemoNot->setPlainText(note);
    form.LabelDurum->setText(statusText);
    // An empty style sheet clears the red style of a blacklisted patient.
    form.LabelDurum->setStyleSheet(blacklisted ? QStringLiteral("color: red; font-weight: bold") : QString());
    form.exec();
}
