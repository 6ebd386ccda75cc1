// The ".ors" template file: our own line-based text form of a report
// document, UTF-8.
//
//   TOVEKREPORT 1                       first line: the tag and the version
//   # a comment                         blank lines and comments are skipped
//   report title="Hasta Listesi"
//   page width=210 height=297 left=10 top=10 right=10 bottom=10
//   band kind=detail height=6 table=DATABAND group=DOKTOR repeat=1
//   text x=0 y=0 w=40 h=6 text="Sayfa {PAGE}/{PAGES}" font="DejaVu Sans" size=9 bold=1 align=right
//   field x=40 y=0 w=30 h=6 table=DATABAND column=TUTAR format=number:2 total=sum
//   picture x=0 y=0 w=30 h=20 table=HEADERBAND column=LOGO keep=1   (or image=<base64>)
//   line x=0 y=5 w=190 h=0 pen=0.3 color=#000000
//   box x=0 y=0 w=190 h=6 pen=0.2 fill=#eeeeee
//   end                                 last line: a file without it is truncated
//
// Each element belongs to the band above it.  Values holding blanks are
// written in double quotes with \" \\ and \n escapes.  Band kinds: title,
// pageheader, header, detail, footer, summary, pagefooter.  Totals: sum,
// count, avg, min, max.  Lengths are millimetres.  A reader meets a newer
// version with an error instead of guessing.
#pragma once
#include "ReportDocument.h"

#include <stdexcept>

namespace report {

inline constexpr int OrsVersion = 1;

// A template that cannot be read; Message() is a Turkish text for the user.
class TemplateError : public std::runtime_error {
  public:
    explicit TemplateError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &Message() const { return message_; }

  private:
    QString message_;
};

Document ReadOrs(const QByteArray &text);
QByteArray WriteOrs(const Document &document);

// The file forms; TemplateError when the file cannot be read or written.
Document LoadOrsFile(const QString &path);
void SaveOrsFile(const Document &document, const QString &path);

} // namespace report
