/*
 * Startup checks and settings that run before the event loop: a screen-size check, the colour
 * scheme and menu side, the active patient read from an ini file, and the report invoice mode read
 * from the AYAR table. LoadColorAndMenuSettings calls LoadColorScheme before ApplySystemColors, so
 * the palette takes whatever SelectionColor holds once the scheme is loaded.
 */
#include "Startup.h"

#include "Database.h"
#include "FileNames.h"
#include "IniFiles.h"
#include "Lib_TovekMessage.h"
#include "OForms.h"
#include "O_ComponentConst.h"
#include "Session.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QSize>

bool CheckScreenResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen a default QSize is passed; its width and height are -1, so the check
    // fails and the message is shown.
    return CheckScreenResolution(screen ? screen->size() : QSize());
}

bool CheckScreenResolution(const QSize &screen)
{
    // Both sides must reach the minimum: 1280 x 600 passes, 1024 x 576 fails.
    if (screen.width() >= 1024 && screen.height() >= 600)
        return true;
    ShowMessageForm(MessageInfo,
                    QStringLiteral("Yazılımın çalışması için ekran çözünürlüğü en az#1024x600 pixel olmalıdır !"));
    return false;
}

void LoadColorAndMenuSettings(const QString &folder)
{
    LoadColorScheme(ReadColorSchemeSetting(folder));
    ApplySystemColors();
    MenuAlign = ReadMenuAlign(folder);
}

void ApplySystemColors()
{
    QPalette palette = QApplication::palette();
    // Only the Active and Inactive groups are set; the Disabled group keeps the application's
    // existing colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, SelectionColor);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
    }
    QApplication::setPalette(palette);
}

void ReadActivePatient(const QString &folder)
{
    ActivePatientId = TIniFile(ResolvePath(folder, QStringLiteral("Hasta.ini")))
                          .ReadString(QStringLiteral("AKTIF_HASTA"), QStringLiteral("Hasta"), QStringLiteral("none"));
}

QString GetReportInvoiceMode()
{
    // The last line folds any value other than "2", such as "" or "3", back into "1".
    QString mode = QStringLiteral("1");
    // A std::exception from opening or reading the table leaves mode at "1".
    try {
        TClientDataSet ayar;
        DataSetOpen(ayar, QStringLiteral("Select A40 From AYAR Where ROWNO = '0'"));
        if (ayar.Active() && !ayar.IsEmpty())
            mode = ayar.FieldByName(QStringLiteral("A40"))->AsString();
    } catch (const std::exception &) {
        // Reports then count every treatment.
    }
    return mode == QLatin1String("2") ? mode : QStringLiteral("1");
}
