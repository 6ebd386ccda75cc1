// The print-template layer: what a printing screen calls after writing its
// band files (ReportBands.h).  Templates live under report folder +
// "Raporlar", each screen's list of them under "Raporlar/Sablon"; the report
// engine fills a template with the band files of program folder + "Report".
#pragma once
#include <QString>

// The right that guards printing (entry) and the template manager (edit).
inline constexpr char SablonYetkiKodu[] = "4224";

// Modes of the pending opening of a template.
inline constexpr char ReportModeDirect[] = "Direct";
inline constexpr char ReportModeDesign[] = "Tasarla";

// The report engine's entry: `templatePath` filled with the band files of
// `reportDataFolder`, previewed (and printed) for "Direct", opened in the
// designer for "Tasarla".  Returns when its window closes.
void ShowReportForm(const QString &templatePath, const QString &reportDataFolder, const QString &mode);

// Opens a template of the report folder for printing, creating it from
// "Blank.ors" of the report-data folder when it does not exist yet.
void ShowReportDirect(const QString &reportFolder, const QString &reportDataFolder, const QString &templateName);
// As ShowReportDirect for the designer; needs "Blank.ors".
void ShowReportDesigner(const QString &reportFolder, const QString &reportDataFolder, const QString &templateName);

// The print button of a screen: after the entry right on 4224, the screen's
// template (chosen when it has several) printed.
void PrintReport(qint64 appHandle, const QString &reportFolder, const QString &listFileName,
                 const QString &programFolder);
// The template button of a screen: after the edit right on 4224, the template manager.
void EditReportTemplates(qint64 appHandle, const QString &reportFolder, const QString &listFileName,
                         const QString &programFolder);

// Shows the engine's messages through the program's message dialog.
void InstallReportMessages();
