// Builds the tooth models of the mouth scene from a parametric description
// of each tooth type (crown and root proportions, cusps, roots) and writes
// them as OBJ text.  The files under data/Model are its output.
#pragma once
#include <QByteArray>
#include <QString>
#include <map>

// File name ("Dis11.Obj") -> OBJ text, for every model file the scene loads.
std::map<QString, QByteArray> GenerateToothModels();
