// The small routines the program runs before its event loop, and the report
// mode that report forms share.
#pragma once
#include <QString>

class QSize;

// True when the primary screen is at least 1024 x 600; otherwise tells the
// user so and gives false.
bool CheckScreenResolution();
bool CheckScreenResolution(const QSize &screen);

// Renkler.ini [COLOR] Type (colour scheme, 2 by default) and Menu.ini [MENU]
// Align (side of the main menu, "Left" by default) of `folder`.
void LoadColorAndMenuSettings(const QString &folder);

// The application's own palette from the colour scheme: selection in the
// scheme's selection colour with white text, black text on white windows.
// Only this program changes; other programs keep their colours.
void ApplySystemColors();

// Hasta.ini [AKTIF_HASTA] Hasta of `folder` into ActivePatientId ("none" by default).
void ReadActivePatient(const QString &folder);

// AYAR.A40 of row '0': "2" when reports count only invoiced treatments,
// otherwise (also without a row or on an error) "1".
QString GetReportInvoiceMode();
