// The version text of this program: four numbers separated by points.  Every
// release carries its own; the schema upgrade stamps it into AYAR.A33.
#pragma once

inline constexpr char ProgramVersionText[] = "3.0.0.0";
