// SQL text helpers: every value from a user, a file or a peer goes into a
// statement through these (or is a validated number or date).
#pragma once
#include <QString>

// Backslash before every single quote, double quote, backslash and NUL: safe
// inside a single- or double-quoted MySQL literal under the server's sql_mode
// (backslash escapes on), and read back as exactly the given text.
QString EscapeSqlText(const QString &text);

// The text as a single-quoted literal: 'O\'Neil'.
QString QuotedSql(const QString &text);

// The text as a Unicode literal of Microsoft SQL Server, which knows no
// backslash escapes: N'O''Neil'.
QString QuotedSqlServer(const QString &text);

// The statement with the literal of every password-like column or clause
// ("SIFRE = '…'", "IDENTIFIED BY '…'", "PASSWORD('…')", the values of such
// columns in an INSERT) replaced by '***', for texts that are shown or written
// to a file.
QString MaskSecrets(const QString &statement);
