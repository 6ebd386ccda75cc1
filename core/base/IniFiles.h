// Settings files that behave like the Windows profile routines the system was
// written against: sections and keys are matched without regard to case,
// values are trimmed, a missing file or key gives the default, and writing one
// key keeps the rest of the file as it was.  Files are UTF-8, written with
// mode 0600.
#pragma once
#include <QString>
#include <QStringList>

class TIniFile {
public:
    // `path` is taken as given; resolve it with ProgramPath first where needed.
    explicit TIniFile(QString path);

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSection(const QString &section) const;  // key names

    // Each write rewrites the file at once; false when it could not be written.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value);
    bool DeleteKey(const QString &section, const QString &key);
    bool EraseSection(const QString &section);

    const QString &FileName() const { return path_; }

private:
    QStringList load() const;
    bool save(const QStringList &lines) const;
    QString path_;
};

// Line files read by position (the services' settings files): line n, counted
// from 0, or empty text when the file is shorter or missing.
QStringList ReadLineFile(const QString &path);
QString ReadLineAt(const QString &path, int index);
bool WriteLineFile(const QString &path, const QStringList &lines);

// Writes `data` to `path` at once (a new file takes the old one's place),
// readable and writable by the owner only (mode 0600): the settings files and
// the error log hold server names, accounts and passwords.  Every settings and
// line file above is written through it.
bool WritePrivateFile(const QString &path, const QByteArray &data);
