// The camera form: a live picture of a camera of this computer and a button
// that takes it.  The chosen camera is remembered in the settings file.
#pragma once
#include <QString>

// The captured picture file under the program folder: "Temp/Cam_Resim.Bmp".
QString CameraPictureFile(const QString &programFolder);

// Mode "Photo": one picture, saved as CameraPictureFile; true when a picture
// was taken.  `settingsFile` is under the program folder.  Without a camera
// the user is told so and the answer is false.
bool ShowCameraForm(const QString &mode, const QString &settingsFile, const QString &programFolder);
