/*
 * Entry points behind a screen's print and template buttons, and the opening of single templates.
 * PrintReport and EditReportTemplates check right 4224, read the screen's list file and hand it to
 * the picker or the manager dialog. Templates are opened through ShowReportDirect or
 * ShowReportDesigner, which copy the blank template in when the named one is missing. Both then
 * pass the template to ShowReportForm, which calls the report engine with the band data.
 */
#include "Lib_TovekReport.h"

#include "Lib_TovekMessage.h"
#include "Lib_TovekReport_FormYazdir.h"
#include "Lib_TovekReport_FormYazdirmaBekle.h"
#include "ReportBandData.h"
#include "ReportBands.h"
#include "ReportTemplates.h"
#include "ReportViewer.h"
#include "Rights.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char NoAccess[] = "Dosyaya ulaşılamıyor#Sunucuya ulaşılamıyor olabilir#Rapor yolunuzu kontrol ediniz";

void openTemplate(const QString &reportFolder, const QString &reportDataFolder, const QString &templateName,
                  const QString &mode)
{
    // If this copy fails, the file is still missing, and ShowReportForm shows the NoAccess warning
    // instead of opening anything.
    const QString path = ReportTemplatePath(reportFolder, templateName);
    if (!QFileInfo::exists(path))
        QFile::copy(BlankTemplatePath(reportDataFolder), path); // never over an existing file
    ShowReportForm(path, reportDataFolder, mode);
}

} // namespace

void InstallReportMessages()
{
    report::SetMessageHandler([](const QString &text) { ShowMessageForm(MessageWarning, text); });
}

void ShowReportForm(const QString &templatePath, const QString &reportDataFolder, const QString &mode)
{
    // The handler is set on every opening, so the engine's messages use the program dialog
    // whichever entry led here.
    InstallReportMessages();
    // isFile also rejects a folder of that name.
    if (!QFileInfo(templatePath).isFile()) {
        ShowMessageForm(MessageWarning, QString::fromUtf8(NoAccess));
        return;
    }
    const TBandFolderData data(reportDataFolder);
    // Unreadable band files only produce a warning; the report still opens.
    if (!data.UnreadableFiles().isEmpty())
        ShowMessageForm(MessageWarning, QStringLiteral("Okunamayan bant dosyaları boş sayılacak:#") +
                                            data.UnreadableFiles().join(QLatin1Char('#')));
    // Any mode other than "Tasarla", "Direct" included, opens the preview.
    report::OpenReport(templatePath, data,
                       mode == QLatin1String(ReportModeDesign) ? report::OpenMode::Design : report::OpenMode::Preview);
}

void ShowReportDirect(const QString &reportFolder, const QString &reportDataFolder, const QString &templateName)
{
    openTemplate(reportFolder, reportDataFolder, templateName, QString::fromLatin1(ReportModeDirect));
}

void ShowReportDesigner(const QString &reportFolder, const QString &reportDataFolder, const QString &templateName)
{
    // The direct path has no such check; here a missing blank template gives this specific warning
    // rather than NoAccess.
    if (!QFileInfo::exists(BlankTemplatePath(reportDataFolder))) {
        ShowMessageForm(MessageWarning, QStringLiteral("Raporlar klasöründeki Blank.ors dosyası bulunamadı !"));
        return;
    }
    openTemplate(reportFolder, reportDataFolder, templateName, QString::fromLatin1(ReportModeDesign));
}

void PrintReport(qint64, const QString &reportFolder, const QString &listFileName, const QString &programFolder)
{
    if (!CheckRight(SessionUserId, QLatin1String(SablonYetkiKodu)))
        return;
    TLib_TovekReport_FormYazdirmaBekle picker(reportFolder, ReportDataFolder(programFolder),
                                              QString::fromLatin1(ReportModeDirect));
    const QString listPath = ReportListPath(reportFolder, listFileName);
    QStringList lines;
    // A missing list file is first created empty, so a new screen reaches the "no template"
    // warning below rather than the access warning.
    const bool created = QFileInfo::exists(listPath) || WriteListFile(listPath, {});
    if (!created || !ReadListFile(listPath, &lines)) {
        ShowMessageForm(
            MessageWarning,
            QStringLiteral(
                "Şablon dosyasına ulaşılamadı !##1. Yazılım açılış ekranında kullanıcı adı şifre ekranının Sağ "
                "üst köşesindeki Ana Ayarlar butonuna tıklayarak \"Resim ve rapor kullanacağım\" seçeneğini "
                "işaretleyiniz.##2. Üstteki seçeneği yaptığınız halde ulaşamıyorsanız \"Rapor Yolu\" yazan "
                "yere ulaşıp ulaşmadığını kontrol ediniz "));
        return;
    }
    if (lines.isEmpty()) {
        ShowMessageForm(MessageWarning,
                        QStringLiteral("Hiç şablon dosyası oluşturulmamış !#Lütfen şablon dosyası oluşturun"));
        return;
    }
    picker.SetLines(lines);
    picker.exec();
}

void EditReportTemplates(qint64, const QString &reportFolder, const QString &listFileName, const QString &programFolder)
{
    if (!CheckEditRight(SessionUserId, QLatin1String(SablonYetkiKodu)))
        return;
    TLib_TovekReport_FormYazdir manager(reportFolder, ReportDataFolder(programFolder), listFileName);
    // A read failure only warns; the manager still opens with whatever ListSave holds.
    if (!ReadListFile(ReportListPath(reportFolder, listFileName), &manager.ListSave))
        ShowMessageForm(MessageWarning, QStringLiteral("Şablonlar dosyasına ulaşılamadı !"));
    manager.exec();
}
