// Draws a tooth model the way its slot's state asks (OpenGL fixed function,
// in the current context with its matrices set).
#pragma once

struct TModel;
class TToothStates;

// Each group is drawn when a part 1..DrawnPartCount of `slot` bears its name,
// in that part's colour and transparency; a slot whose part 30 is "DISYOK"
// draws nothing.
void DrawObjModel(const TModel &model, int slot, const TToothStates &states);
