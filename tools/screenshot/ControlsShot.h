// Forms that show the program's own control set for review.
#pragma once
#include <memory>

class TClientDataSet;
class TOForm;

// A patient card with every control of the set and a filled data grid over `patients`.
std::unique_ptr<TOForm> ControlsForm(TClientDataSet *patients);
// `patients` filled with a few rows of every kind the grid shows.
void FillSamplePatients(TClientDataSet &patients);
