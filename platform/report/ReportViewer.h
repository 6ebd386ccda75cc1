// The engine's windows: the preview with printing and PDF export, and the
// entry that opens a template file for printing or for design.  Problems
// reach the user through one message handler, which the program points at
// its own message dialog.
#pragma once
#include <QString>

#include <functional>

class QWidget;

namespace report {

class Data;
struct Layout;

// The handler gets a Turkish text whose lines are separated by "#".
using MessageHandler = std::function<void(const QString &text)>;
void SetMessageHandler(MessageHandler handler);
void ShowMessage(const QString &text);

// The print preview of `layout`; its print button prints, "PDF Kaydet" writes a PDF.
void ShowPreview(const Layout &layout, QWidget *parent = nullptr);

enum class OpenMode { Preview, Design };

// Fills the template at `path` with `data` and previews it, or opens it in
// the designer.  A template that cannot be read shows why and opens nothing.
void OpenReport(const QString &path, const Data &data, OpenMode mode, QWidget *parent = nullptr);

} // namespace report
