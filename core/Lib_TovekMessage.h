// The one message dialog of the program.
#pragma once
#include <QString>
#include <functional>

enum TMessageType { MessageInfo = 1, MessageQuestion = 2, MessageWarning = 3 };

// Shows `text` ("#" is a line break) modally; true for "Tamam", "Evet" or
// Enter, false for "Hayır", Esc or a close by the title zone.
bool ShowMessageForm(int type, const QString &text);

// Test seam, the only one in the product: while an answerer is set, every
// ShowMessageForm call goes to it instead of showing the dialog.
using TMessageAnswerer = std::function<bool(int type, const QString &text)>;
void SetMessageAnswerer(TMessageAnswerer answerer);
