// SQL text helpers: every value from a user, a file or a peer goes into a
// statement through these (or is a validated number or date).
#pragma once
#include <QString>

// The text as a latin5 column stores it: every character that latin5 cannot
// hold (€, Cyrillic, Greek, Arabic, emoji…) becomes one '?', as the server
// itself replaces it on storing.
QString Latin5Text(const QString &text);

// Backslash before every single quote, double quote, backslash and NUL: safe
// inside a single- or double-quoted MySQL literal under the server's sql_mode
// (backslash escapes on).  The program's tables are latin5, so the value is
// first taken as such a column stores it (Latin5Text): comparing a literal
// with a character latin5 lacks with a latin5 column would fail with "Illegal
// mix of collations", while the folded literal finds exactly what a save of
// the same text stored.  Read back from a latin5 column as exactly that text.
QString EscapeSqlText(const QString &text);

// The text as a single-quoted literal: 'O\'Neil'.
QString QuotedSql(const QString &text);

// A literal without that folding, for the few that meet no latin5 column
// (account passwords of IDENTIFIED BY): read back as exactly the given text.
QString QuotedSqlExact(const QString &text);

// A name (database, table, column) as a MySQL identifier: `a``b`.
QString QuotedIdentifier(QString name);

// The text as a Unicode literal of Microsoft SQL Server, which knows no
// backslash escapes: N'O''Neil'.
QString QuotedSqlServer(const QString &text);

// The statement with the literal of every secret column or clause (passwords,
// keys and tokens: "SIFRE = '…'", "TOKENICERIK='…'", "API_KEY = '…'",
// "IDENTIFIED BY '…'", "PASSWORD('…')", the values of such columns in an
// INSERT) replaced by '***', for texts that are shown or written to a file.
QString MaskSecrets(const QString &statement);
