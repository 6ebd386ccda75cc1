// The treatment chart in each of its views, loaded for the chart's fixture
// patient from a scratch database on the server of TOVEK_DB_* (scripts/screenshot
// starts the test server for these shots).
#pragma once
#include "ChartRules.h"

#include <memory>

class QWidget;

// Nullptr, with the reason on stderr, when no server answers.
std::unique_ptr<QWidget> ChartForm(TChartViewKind view);
// Drops the scratch database, if one was made.
void DropChartDatabase();
