/*
 * Provides a password edit that shows a fixed row of stars for a stored secret and notes whether
 * the user typed over it. Also provides a helper that writes a new secret with an unlogged UPDATE
 * and warns when the write fails.
 */
#include "SecretEdit.h"

#include "Database.h"
#include "Lib_TovekMessage.h"
#include "SqlText.h"

#include <QTimer>

namespace {

const QString Stars = QStringLiteral("********");

} // namespace

TSecretEdit::TSecretEdit(QWidget *parent) : TOEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    // textEdited fires only for user typing, not for setText, so the stars set by ShowStored never
    // count as a change.
    connect(this, &QLineEdit::textEdited, this, [this] { changed_ = true; });
}

void TSecretEdit::ShowStored(bool stored)
{
    setText(stored ? Stars : QString());
    changed_ = false;
}

void TSecretEdit::focusInEvent(QFocusEvent *event)
{
    TOEdit::focusInEvent(event);
    // The stars are typed over as a whole, never edited into a password.
    if (!changed_)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

bool StoreSecret(const QString &table, const QString &rowNo, const QString &column, const QString &secret)
{
    // The value and the row number go through QuotedSql; the table and column names go into the
    // statement as given.
    if (ExecSQLUnlogged(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ") +
                        QuotedSql(secret) + QStringLiteral(" WHERE ROWNO = ") + QuotedSql(rowNo)))
        return true;
    ShowMessageForm(MessageWarning, QStringLiteral("Şifre kaydedilemedi ! Veritabanı bağlantısını kontrol ediniz."));
    return false;
}
