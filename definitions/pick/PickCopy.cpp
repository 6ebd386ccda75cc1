/*
 * Applies a launcher's copy rule. Depending on the rule and on whether a choice was made, the
 * caller's dataset is left alone, closed, or given the selection's packet.
 */
#include "PickCopy.h"

#include "DataSets.h"

void CopyPickSelection(TPickCopy rule, bool chosen, const TClientDataSet &selection, TClientDataSet &caller)
{
    switch (rule) {
    case TPickCopy::None:
        return;
    case TPickCopy::OnSuccess:
        if (chosen)
            caller.CopyPacketFrom(selection);
        return;
    case TPickCopy::Always:
        caller.CopyPacketFrom(selection);
        return;
    case TPickCopy::CloseOnSuccess:
        caller.Close();
        if (chosen)
            caller.CopyPacketFrom(selection);
        return;
    }
}
