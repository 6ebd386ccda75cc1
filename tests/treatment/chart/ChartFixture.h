// A small clinic for the chart: doctors, a dozen operations (state keywords
// of every kind, one unknown, every tooth selection kind, one hidden in list
// 1 and one in list 7), patients (P1 with rows in every view, P2 of branch
// S2, P3 of an institution with list 7, P4 with list "31") and P1's notes.
// Shared by the chart's tests and the screen shots.
#pragma once
#include <QStringList>

QStringList ChartFixtureStatements();
