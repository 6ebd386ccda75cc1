// The treatment chart in each of its views, loaded for the chart's fixture
// patient from the shots' scratch database.
#pragma once
#include "ChartRules.h"

#include <memory>

class QWidget;

// Nullptr, with the reason on stderr, when no server answers.
std::unique_ptr<QWidget> ChartForm(TChartViewKind view);
