// Every case folder of data/cases holds a template, its data and the
// expected results: the laid-out pages as text, and for some the first page
// as an image and the PDF's text.  TOVEK_UPDATE_GOLDEN=1 rewrites them.
#include "OrsFormat.h"
#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportRender.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// A fixed date keeps date text in the expected files the same on every run.
const QDate Today(2024, 5, 17);

QString casesDir()
{
    // TOVEK_SOURCE_DIR points into the source tree, so updated expected files are written there.
    return QStringLiteral(TOVEK_SOURCE_DIR "/tests/platform/report/data/cases");
}

bool updating()
{
    // Only presence is checked, so TOVEK_UPDATE_GOLDEN=0 also rewrites the files.
    return qEnvironmentVariableIsSet("TOVEK_UPDATE_GOLDEN");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as empty, so an absent expected file fails the comparison instead of
    // erroring.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed ASSERT here returns only from writeFile; the test goes on and then compares against
    // the old file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// data.json: {"TABLE": {"columns": [...], "rows": [[...], ...]}}; numbers are
// numbers, "@date:yyyy-mm-dd" a date, "@image:file" the bytes of a file of the case.
MemoryData loadData(const QString &folder)
{
    MemoryData data;
    const QJsonObject tables = QJsonDocument::fromJson(readFile(folder + QStringLiteral("/data.json"))).object();
    // QJsonObject iterates its keys in sorted order, so tables are added alphabetically.
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        QStringList columns;
        for (const auto c : it.value()[QStringLiteral("columns")].toArray())
            columns << c.toString();
        auto table = std::make_unique<MemoryTable>(columns);
        for (const auto row : it.value()[QStringLiteral("rows")].toArray()) {
            std::vector<QVariant> cells;
            for (const auto cell : row.toArray()) {
                // A value that is neither a number nor a string, such as true or null, becomes
                // empty text.
                const QString text = cell.toString();
                // The number check comes first because toString of a JSON number is empty. An
                // unparsable "@date:" value gives an invalid QDate.
                if (cell.isDouble())
                    cells.emplace_back(cell.toDouble());
                else if (text.startsWith(QLatin1String("@date:")))
                    cells.emplace_back(QDate::fromString(text.mid(6), Qt::ISODate));
                else if (text.startsWith(QLatin1String("@image:")))
                    cells.emplace_back(readFile(folder + QLatin1Char('/') + text.mid(7)));
                else
                    cells.emplace_back(text);
            }
            table->AddRow(std::move(cells));
        }
        data.Add(it.key(), std::move(table));
    }
    return data;
}

const char *kindName(ElementKind k)
{
    static const char *names[] = {"text", "field", "picture", "line", "box"};
    // The table is indexed by the enum's integer value, so its order must match the order of
    // ElementKind.
    return names[int(k)];
}

// Writes one "page N" line per page and one line per item as "kind x,y wxh", with the quoted text
// and the image size when present, then one line per layout problem.
QString dumpLayout(const Layout &layout)
{
    QString out;
    for (size_t p = 0; p < layout.Pages.size(); ++p) {
        out += QStringLiteral("page %1\n").arg(p + 1);
        for (const LayoutItem &i : layout.Pages[p].Items) {
            out += QStringLiteral("  %1 %2,%3 %4x%5")
                       .arg(QLatin1String(kindName(i.Source->Kind)))
                       .arg(i.Rect.x())
                       .arg(i.Rect.y())
                       .arg(i.Rect.width())
                       .arg(i.Rect.height());
            // Only text elements go through PageText with the page number, the page count and the
            // fixed date; fields keep their laid-out text.
            const QString text = i.Source->Kind == ElementKind::Text
                                     ? PageText(i.Text, int(p) + 1, int(layout.Pages.size()), Today)
                                     : i.Text;
            if (!text.isEmpty())
                out += QStringLiteral(" \"%1\"").arg(text);
            if (!i.Image.isEmpty())
                out += QStringLiteral(" image %1 bytes").arg(i.Image.size());
            out += QLatin1Char('\n');
        }
    }
    for (const QString &p : layout.Problems)
        out += QStringLiteral("problem %1\n").arg(p);
    return out;
}

// Share of pixels whose colour differs by more than a small step.
double differingShare(const QImage &a, const QImage &b)
{
    // Images of different sizes count as wholly different.
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The summed difference of the three channels must exceed 60 to count; alpha is
            // ignored.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 60)
                ++differing;
        }
    return double(differing) / (double(a.width()) * a.height());
}

class GoldenCase : public ::testing::TestWithParam<QString> {};

TEST_P(GoldenCase, LayoutImageAndPdfMatchTheStoredResults)
{
    const QString folder = casesDir() + QLatin1Char('/') + GetParam();
    const Document doc = LoadOrsFile(folder + QStringLiteral("/template.ors"));
    // The file form holds the whole model.
    EXPECT_EQ(ReadOrs(WriteOrs(doc)), doc);
    const MemoryData data = loadData(folder);
    const Layout layout = LayOut(std::make_shared<const Document>(doc), data);

    const QString layoutText = dumpLayout(layout);
    const QString expectedLayout = folder + QStringLiteral("/expected-layout.txt");
    // When updating, the file is written before the comparison, so the comparison passes.
    if (updating())
        writeFile(expectedLayout, layoutText.toUtf8());
    EXPECT_EQ(layoutText.toStdString(), readFile(expectedLayout).toStdString());

    const QImage page = RenderPageImage(layout, 0, 60, Today);
    const QString expectedImage = folder + QStringLiteral("/expected-page1.png");
    if (updating())
        page.save(expectedImage);
    const QImage stored(expectedImage);
    // Without a stored image the test stops here and the PDF checks are skipped.
    ASSERT_FALSE(stored.isNull()) << "no stored image for " << GetParam().toStdString();
    // Both images are converted to RGB32 so pixel() reads them the same way; up to 1% of pixels
    // may differ.
    EXPECT_LT(differingShare(page.convertToFormat(QImage::Format_RGB32), stored.convertToFormat(QImage::Format_RGB32)),
              0.01);

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("rapor.pdf"));
    QString error;
    ASSERT_TRUE(WritePdf(layout, pdf, &error, Today)) << error.toStdString();
    const QByteArray bytes = readFile(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counting "/Type /Page" followed by a newline, a return or a blank leaves out "/Type /Pages";
    // the count must equal the number of laid-out pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
              qsizetype(layout.Pages.size()));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the test ends here.
    if (pdftotext.isEmpty())
        return; // the layout text above stands for the PDF's text
    QProcess extract;
    extract.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The process may take up to 20 seconds before the test fails.
    ASSERT_TRUE(extract.waitForFinished(20000));
    const QString expectedPdf = folder + QStringLiteral("/expected-pdf.txt");
    const QByteArray text = extract.readAllStandardOutput();
    if (updating())
        writeFile(expectedPdf, text);
    EXPECT_EQ(text.toStdString(), readFile(expectedPdf).toStdString());
}

QStringList caseNames()
{
    // Every subfolder of the cases folder is one case, taken in name order.
    return QDir(casesDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(caseNames()), [](const auto &info) {
    // Hyphens become underscores because gtest parameter names allow only letters, digits and
    // underscores.
    return QString(info.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
});

} // namespace
