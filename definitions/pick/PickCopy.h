// How a pick launcher hands the dialog's selection to its caller's dataset.
// Replacing the caller's dataset closes it and gives it the selection's whole
// packet (field definitions, rows, pending changes); a selection that was
// never opened leaves the caller's dataset closed and empty.  The caller's
// select text stays as it was.
#pragma once

class TClientDataSet;

enum class TPickCopy {
    None,           // the caller's dataset is not touched
    OnSuccess,      // replaced only when a choice was made
    Always,         // replaced whatever the answer (also "close first, always")
    CloseOnSuccess, // always closed; the selection copied when a choice was made
};

void CopyPickSelection(TPickCopy rule, bool chosen, const TClientDataSet &selection, TClientDataSet &caller);
