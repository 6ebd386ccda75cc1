// The one message dialog of the program and its sounds, as every layer
// calls them; the dialog itself is installed by the forms layer (Feedback.h).
#pragma once
#include <QString>
#include <functional>

enum TMessageType { MessageInfo = 1, MessageQuestion = 2, MessageWarning = 3 };

// Shows `text` ("#" is a line break) modally; true for "Tamam", "Evet" or
// Enter, false for "Hayır", Esc or a close by the title zone.  Type 4 looks
// like 3; any other type shows no buttons and no picture.
bool ShowMessageForm(int type, const QString &text);

// Test seam, the only one in the product: while an answerer is set, every
// ShowMessageForm call goes to it instead of showing the dialog.
using TMessageAnswerer = std::function<bool(int type, const QString &text)>;
void SetMessageAnswerer(TMessageAnswerer answerer);

// Plays Sound/<name> of the program folder without waiting, stopping the
// sound still playing, when the sound option is "True" and the file
// exists; nothing otherwise.  Always true.
bool PlaySoundFile(const QString &name);
