// Printing and the template manager with a user's rights on the test database.
#include "ClinicDatabase.h"
#include "Lib_TovekReport.h"
#include "Lib_TovekReport_FormYazdir.h"
#include "Lib_TovekReport_FormYeniSablon.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OEdit.h"
#include "ReportTemplates.h"
#include "Session.h"
#include "SqlText.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>

namespace {

// The exact message shown when no template is listed; several tests compare against it whole.
const char NoTemplates[] = "Hiç şablon dosyası oluşturulmamış !#Lütfen şablon dosyası oluşturun";

// Fixture on the clinic database. It clears every user right, makes user 7 the session user with
// the template right, and lays out a program folder holding Blank.ors and a report folder with
// Raporlar/Sablon inside a temporary directory.
class PrintTemplates : public ClinicDatabaseTest {
  protected:
    void SetUp() override
    {
        Exec("DELETE FROM KULLANICIYETKILERI");
        SessionUserId = QStringLiteral("7");
        // Grant allows reading, adding, editing and deleting; one test narrows this afterwards.
        Grant(SessionUserId, QLatin1String(SablonYetkiKodu));
        program = dir.path() + QStringLiteral("/program");
        reports = dir.path() + QStringLiteral("/rapor");
        QDir().mkpath(program + QStringLiteral("/Report/Raporlar"));
        QDir().mkpath(reports + QStringLiteral("/Raporlar/Sablon"));
        // Blank.ors comes from the source tree's data folder; one test deletes it to reach the
        // missing-blank message.
        QFile::copy(QStringLiteral(TOVEK_SOURCE_DIR "/data/Report/Raporlar/Blank.ors"),
                    program + QStringLiteral("/Report/Raporlar/Blank.ors"));
    }
    // Puts the session user back to "0" so that code run after this fixture does not act as user
    // 7.
    void TearDown() override { SessionUserId = QStringLiteral("0"); }
    // Path of the list file for the "Makbuz.Txt" report inside the report folder.
    QString list() const { return ReportListPath(reports, QStringLiteral("Makbuz.Txt")); }
    QStringList listLines() const
    {
        QStringList lines;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(ReadListFile(list(), &lines));
        return lines;
    }
    QTemporaryDir dir;
    QString program, reports;
};

TEST_F(PrintTemplates, MissingListFileIsCreatedEmptyAndThenReported)
{
    MessageCapture messages;
    // With no list file, PrintReport creates it empty and then shows the no-templates message
    // exactly once.
    PrintReport(0, reports, QStringLiteral("Makbuz.Txt"), program);
    EXPECT_TRUE(QFile::exists(list()));
    EXPECT_TRUE(listLines().isEmpty());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, QString::fromUtf8(NoTemplates));
}

TEST_F(PrintTemplates, UnreachableReportFolderGivesTheFolderAdvice)
{
    MessageCapture messages;
    // The report folder does not exist; the single message is checked only at its start and its
    // end.
    PrintReport(0, dir.path() + QStringLiteral("/yok"), QStringLiteral("Makbuz.Txt"), program);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Şablon dosyasına ulaşılamadı !##1. ")));
    EXPECT_TRUE(messages.messages[0].text.endsWith(
        QStringLiteral("\"Rapor Yolu\" yazan yere ulaşıp ulaşmadığını kontrol ediniz ")));
}

TEST_F(PrintTemplates, ASingleTemplateOpensWithoutAChoiceMadeFromTheBlankTemplate)
{
    // The list holds the 1-based number of the active template on its first line, then one
    // template file name per line.
    ASSERT_TRUE(WriteListFile(list(), {QStringLiteral("1"), QStringLiteral("makbuz.ors")}));
    MessageCapture messages;
    QString previewed;
    // The first modal is checked by its title and queues a handler for the next modal, which
    // records that window's class name and closes it so PrintReport can return.
    ActOnNextModal([&](QWidget *picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("ŞABLON SEÇİMİ"));
        ActOnNextModal([&](QWidget *preview) {
            previewed = preview->metaObject()->className();
            preview->close();
        });
    });
    PrintReport(0, reports, QStringLiteral("Makbuz.Txt"), program);
    EXPECT_EQ(previewed, QStringLiteral("QPrintPreviewDialog"));
    // makbuz.ors did not exist before; printing created it in the report folder.
    EXPECT_TRUE(QFile::exists(ReportTemplatePath(reports, QStringLiteral("makbuz.ors"))));
    // The blank template names the data band, which this print did not write.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("DATABAND verisi yok")));
}

TEST_F(PrintTemplates, EntryRightPrintsButOnlyTheEditRightOpensTheManager)
{
    // Takes away only the edit right (DUZELTME). Printing still gets past the rights check to the
    // no-templates message, while EditReportTemplates returns with another message.
    Exec(QStringLiteral("UPDATE KULLANICIYETKILERI SET DUZELTME = 'False' WHERE KULLANICIID = %1")
             .arg(QuotedSql(SessionUserId)));
    MessageCapture messages;
    PrintReport(0, reports, QStringLiteral("Makbuz.Txt"), program);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, QString::fromUtf8(NoTemplates)); // got past the right
    messages.messages.clear();
    EditReportTemplates(0, reports, QStringLiteral("Makbuz.Txt"), program); // would block if the manager opened
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_NE(messages.messages[0].text, QString::fromUtf8(NoTemplates));

    // With no rights at all, printing stops at a message other than the no-templates one.
    Exec("DELETE FROM KULLANICIYETKILERI");
    messages.messages.clear();
    PrintReport(0, reports, QStringLiteral("Makbuz.Txt"), program);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_NE(messages.messages[0].text, QString::fromUtf8(NoTemplates));
}

TEST_F(PrintTemplates, ManagerAddsNamesChoosesTheActiveOneAndDeletes)
{
    TLib_TovekReport_FormYazdir manager(reports, program + QStringLiteral("/Report"), QStringLiteral("Makbuz.Txt"));
    MessageCapture messages;
    // Queues a handler that types `name` into the new-template dialog and triggers its F2 action
    // to accept it.
    auto typeName = [](const QString &name) {
        ActOnNextModal([name](QWidget *w) {
            auto *dialog = qobject_cast<TLib_TovekReport_FormYeniSablon *>(w);
            ASSERT_TRUE(dialog);
            dialog->Sablon->setText(name);
            dialog->F2->trigger();
        });
    };
    typeName(QStringLiteral("rapor.eski"));
    manager.F1Execute();
    typeName(QStringLiteral("/ikinci"));
    manager.F1Execute();
    // "rapor.eski" loses its extension for .ors and "/ikinci" loses its slash; the first line
    // stays "1", so the first template added remains active.
    EXPECT_EQ(listLines(), (QStringList{"1", "rapor.ors", "ikinci.ors"}));
    EXPECT_EQ(manager.List->count(), 2);

    // Row 1 is the second entry, and F8 makes it active, so the stored number becomes "2".
    manager.List->setCurrentRow(1);
    manager.F8Execute();
    EXPECT_EQ(listLines(), (QStringList{"2", "rapor.ors", "ikinci.ors"}));

    // A ready file comes in under a new name; a name in use keeps the dialog open.
    const QString ready = dir.path() + QStringLiteral("/hazir.ors");
    QFile::copy(QStringLiteral(TOVEK_SOURCE_DIR "/data/Report/Raporlar/Liste.ors"), ready);
    typeName(QStringLiteral("liste"));
    // AddTemplateFile asks for a name (answered "liste") and copies the ready file in as
    // liste.ors.
    manager.AddTemplateFile(ready);
    EXPECT_TRUE(QFile::exists(ReportTemplatePath(reports, QStringLiteral("liste.ors"))));
    // The dialog proposes the file's base name "hazir". "liste" is already listed, so F2 shows the
    // in-use message and leaves the dialog open until Esc, and the list keeps 4 lines: the number
    // plus three names.
    ActOnNextModal([](QWidget *w) {
        auto *dialog = qobject_cast<TLib_TovekReport_FormYeniSablon *>(w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Sablon->text(), QStringLiteral("hazir"));
        dialog->Sablon->setText(QStringLiteral("liste"));
        dialog->F2->trigger(); // in use: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        dialog->Esc->trigger();
    });
    manager.AddTemplateFile(ready);
    ASSERT_FALSE(messages.messages.isEmpty());
    EXPECT_EQ(messages.messages.last().text,
              QStringLiteral("Böyle bir dosya başka bir menüde zaten kullanılmış !#Lütfen farklı bir isim kullanınız"));
    EXPECT_EQ(listLines().size(), 4);

    // The captured confirmation answers no, so F9 on row 0 deletes nothing. Answering yes on row 2
    // then removes liste.ors and its line, and the active number stays "2".
    messages.answer = false;
    manager.List->setCurrentRow(0);
    manager.F9Execute();
    EXPECT_EQ(listLines().size(), 4);
    messages.answer = true;
    manager.List->setCurrentRow(2);
    manager.F9Execute();
    EXPECT_FALSE(QFile::exists(ReportTemplatePath(reports, QStringLiteral("liste.ors"))));
    EXPECT_EQ(listLines(), (QStringList{"2", "rapor.ors", "ikinci.ors"}));
}

TEST_F(PrintTemplates, DesignerNeedsTheBlankTemplateAndBrokenTemplatesAreReported)
{
    MessageCapture messages;
    // Without Blank.ors the designer reports it missing and creates no template file.
    QFile::remove(program + QStringLiteral("/Report/Raporlar/Blank.ors"));
    ShowReportDesigner(reports, program + QStringLiteral("/Report"), QStringLiteral("yeni.ors"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Raporlar klasöründeki Blank.ors dosyası bulunamadı !"));
    EXPECT_FALSE(QFile::exists(ReportTemplatePath(reports, QStringLiteral("yeni.ors"))));

    // Printing still goes to the engine, which cannot reach the template.
    ShowReportDirect(reports, program + QStringLiteral("/Report"), QStringLiteral("yeni.ors"));
    EXPECT_EQ(messages.messages.last().text,
              QStringLiteral("Dosyaya ulaşılamıyor#Sunucuya ulaşılamıyor olabilir#Rapor yolunuzu kontrol ediniz"));

    QFile broken(ReportTemplatePath(reports, QStringLiteral("bozuk.ors")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A header and a detail band without the closing "end" line that a complete template ends
    // with; the report must say the template was cut short.
    broken.write("TOVEKREPORT 1\nband kind=detail\n");
    broken.close();
    ShowReportDirect(reports, program + QStringLiteral("/Report"), QStringLiteral("bozuk.ors"));
    EXPECT_TRUE(messages.messages.last().text.contains(QStringLiteral("yarıda kesilmiş")));
}

} // namespace
