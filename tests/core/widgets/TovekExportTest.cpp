// The grid export dialog: file names and the workbook it writes, read back.
#include "DataSets.h"
#include "MessageCapture.h"
#include "NextModal.h"
#include "OBitBtn.h"
#include "PatientRows.h"
#include "TovekExport.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// One member of the workbook (a zip file), read with unzip.
QString member(const QString &book, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), book, name});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0) << name.toStdString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The cells of the first sheet: reference -> what it holds, a shared
// string as "s:" + the text, a number as "n:" + its value and format code.
QMap<QString, QString> readSheet(const QString &book)
{
    QStringList strings;
    QXmlStreamReader shared(member(book, "xl/sharedStrings.xml"));
    while (shared.readNextStartElement() || !shared.atEnd())
        if (shared.isStartElement() && shared.name() == QLatin1String("t"))
            strings << shared.readElementText();

    QMap<QString, QString> formatCodes; // numFmtId -> code
    QStringList cellFormats;            // xf index -> numFmtId
    QXmlStreamReader styles(member(book, "xl/styles.xml"));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
            formatCodes.insert(styles.attributes().value("numFmtId").toString(),
                               styles.attributes().value("formatCode").toString());
        if (styles.name() == QLatin1String("cellXfs"))
            inCellXfs = styles.isStartElement();
        if (inCellXfs && styles.isStartElement() && styles.name() == QLatin1String("xf"))
            cellFormats << styles.attributes().value("numFmtId").toString();
    }

    QMap<QString, QString> cells;
    QXmlStreamReader sheet(member(book, "xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != QLatin1String("c"))
            continue;
        const QString ref = sheet.attributes().value("r").toString();
        const bool isString = sheet.attributes().value("t") == QLatin1String("s");
        const int style = sheet.attributes().value("s").toInt();
        QString value;
        while (sheet.readNextStartElement())
            if (sheet.name() == QLatin1String("v"))
                value = sheet.readElementText();
            else
                sheet.skipCurrentElement();
        if (isString)
            cells.insert(ref, "s:" + strings.value(value.toInt()));
        else
            cells.insert(ref, "n:" + value + " " + formatCodes.value(cellFormats.value(style)));
    }
    return cells;
}

class TovekExportDb : public PatientRows {
  protected:
    // The dialog over the patients, its file dialog answered with `name`.
    void exportAs(const QString &name)
    {
        TForm_TovekExport form;
        form.DataSet->CopyPacketFrom(*Patients);
        form.SetColumns({TExportColumn{"ADI", "Adı Soyadı", 140}, TExportColumn{"BAKIYE", "Bakiye", 80},
                         TExportColumn{}, TExportColumn{"DOGUMTARIHI", "Doğum", 80}, TExportColumn{"YAS", "Yaş", 40},
                         TExportColumn{"YUZEY", "Yüzey", 40}});
        ActOnNextModal([name](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            // What the user types into the name box (selectFile leaves a focused box alone).
            auto *box = dialog->findChild<QLineEdit *>("fileNameEdit");
            ASSERT_NE(box, nullptr);
            box->setText(name);
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
        });
        form.OBitBtn4Click();
    }

    QTemporaryDir dir;
    MessageCapture messages;
};

} // namespace

TEST(TovekExport, EnsureFileExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"liste", "liste.XLS"},
        {"liste.xls", "liste.xls"},
        {"LISTE.XLS", "LISTE.XLS"},
        {"liste.Xls", "liste.Xls"},
        {"a.xls.yedek", "a.xls.yedek"},
        {"liste.xl", "liste.xl.XLS"},
        {"/tmp/rapor.xlsx", "/tmp/rapor.xlsx"},
    };
    for (const auto &[name, result] : cases)
        EXPECT_EQ(EnsureFileExtension(name, "XLS"), result) << name;
    EXPECT_EQ(EnsureFileExtension("liste", "XLSX"), "liste.XLSX");
    EXPECT_EQ(EnsureFileExtension("liste.xls", "XLSX"), "liste.xls.XLSX");
}

TEST_F(TovekExportDb, WritesTheRowsAsAWorkbook)
{
    exportAs(dir.filePath("liste"));
    const QString book = dir.filePath("liste.XLSX");
    ASSERT_TRUE(QFile::exists(book));
    EXPECT_TRUE(messages.messages.isEmpty());
    const QMap<QString, QString> cells = readSheet(book);
    EXPECT_EQ(cells.value("A1"), "s:Adı Soyadı");
    EXPECT_EQ(cells.value("B1"), "s:Bakiye");
    EXPECT_FALSE(cells.contains("C1")); // an empty column keeps its place
    EXPECT_EQ(cells.value("D1"), "s:Doğum");
    EXPECT_EQ(cells.value("A2"), "s:AYŞE YILMAZ");
    EXPECT_EQ(cells.value("B2"), "n:1234.5 0.00");
    EXPECT_EQ(cells.value("D2"), "s:06.05.1984");
    EXPECT_EQ(cells.value("E2"), "n:40 0.00");
    EXPECT_EQ(cells.value("F2"), "s:3"); // a code stays text
    EXPECT_EQ(cells.value("B3"), "n:0 0.00");
    EXPECT_FALSE(cells.contains("D3")); // null date, null integer: empty cells
    EXPECT_FALSE(cells.contains("E3"));
    EXPECT_EQ(cells.value("A4"), "s:ZEYNEP ŞAHİN");
    EXPECT_EQ(cells.value("B4"), "n:-80.25 0.00");
    EXPECT_FALSE(cells.contains("C2"));
    EXPECT_FALSE(cells.contains("A5"));

    // The same name again overwrites without asking.
    Patients->First();
    Patients->Edit();
    Patients->FieldByName("ADI")->SetAsString("VELİ");
    Patients->Post();
    exportAs(book);
    EXPECT_EQ(readSheet(book).value("A2"), "s:VELİ");
}

TEST_F(TovekExportDb, CancelPdfAndFailures)
{
    exportAs(QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A folder that is not there: the writer's error reaches the user.
    const QString missing = dir.filePath("yok/liste");
    exportAs(missing);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].type, MessageWarning);
    EXPECT_TRUE(messages.messages[0].text.startsWith("Excel dosyası yazılamadı: " + missing + ".XLSX#"))
        << messages.messages[0].text.toStdString();

    TForm_TovekExport form;
    QTest::mouseClick(form.OBitBtnPdf, Qt::LeftButton); // no function
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    form.show();
    form.ActionKapat->trigger();
    EXPECT_FALSE(form.isVisible());
}
