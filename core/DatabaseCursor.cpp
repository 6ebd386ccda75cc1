/*
 * ShowSavingCursor forwards to the timed call with zero milliseconds.
 */
#include "DatabaseCursor.h"

void ShowSavingCursor() { ShowSavingCursorFor(0); }

void ShowSavingCursorFor(int) {}
