// The saving cursor: a short modal wait form shown before a save.
#pragma once

void ShowSavingCursor();
void ShowSavingCursorFor(int milliseconds);
