/*
 * Shows one patient's card read-only from a dataset the caller fills before the dialog starts. The
 * constructor places a photo beside a grid of caption and data-bound text pairs, two pairs per
 * row. Each phone text sits in a stack whose second page is a cover panel. Started chooses the
 * stack page from the user's right, then looks up the doctor's title, loads the photo from the
 * image path and formats the file number. With no patient row, only the phone page choice is made.
 */
#include "Lib_Search_HastaDetayi.h"

#include "DataSets.h"
#include "Database.h"
#include "DateUtils.h"
#include "ODBtext.h"
#include "OEdit.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Oimage.h"
#include "SqlText.h"
#include "Rights.h"
#include "Session.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>

TLib_Search_FormHastaDetayi::TLib_Search_FormHastaDetayi(QWidget *parent)
    : TPickDialog(QStringLiteral("HASTA DETAYI"), 640, 470, parent), DataSet(NewDataSet(QStringLiteral("DataSet"))),
      DataSetDoktor(NewDataSet(QStringLiteral("DataSetDoktor")))
{
    auto *top = new QHBoxLayout;
    HastaResim = new TOimage(Client());
    HastaResim->setObjectName(QStringLiteral("HastaResim"));
    HastaResim->setFixedSize(120, 150);
    HastaResim->SetStretch(true);
    top->addWidget(HastaResim, 0, Qt::AlignTop);

    auto *card = new QWidget(Client());
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    // Puts a plain caption label at the given cell of the card grid.
    const auto caption = [&](const QString &text, int row, int col) {
        auto *label = new TOLabel(card);
        label->SetCaption(text);
        grid->addWidget(label, row, col);
    };
    caption(QStringLiteral("Dosya No"), 0, 0);
    DosyaNo = new TOLabel(card);
    DosyaNo->setObjectName(QStringLiteral("DosyaNo"));
    grid->addWidget(DosyaNo, 0, 1);
    caption(QStringLiteral("Doktoru"), 0, 2);
    EditDoktor = new TOEdit(card);
    EditDoktor->setObjectName(QStringLiteral("EditDoktor"));
    EditDoktor->setReadOnly(true);
    EditDoktor->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(EditDoktor, 0, 3);

    struct Shown {
        const char *caption, *field;
        bool phone;
    };
    // The order here is the order on screen and in Fields; `phone` marks the entries that get a
    // cover.
    static const Shown shown[] = {
        {"Adı", "ADI", false},
        {"Soyadı", "SOYADI", false},
        {"T.C. Kimlik No", "TCNO", false},
        {"Doğum Tarihi", "DOGUMTARIHI", false},
        {"Cinsiyeti", "CINSIYET", false},
        {"Medeni Hali", "MEDENIHALI", false},
        {"Doğum Yeri", "DOGUMIL", false},
        {"Doğum Yeri İlçe", "DOGUMILCE", false},
        {"Mesleği", "MESLEGI", false},
        {"Ev Telefonu", "EVTELEFONU", true},
        {"İş Telefonu", "ISTELEFONU", true},
        {"Cep Telefonu", "CEPTELEFONU", true},
        {"Fax", "FAX", false},
        {"E-Posta", "EMAIL", false},
        {"İlçe", "ILCE", false},
        {"İl", "IL", false},
        {"Adresi", "ADRESI", false},
    };
    QList<TOPanel *> covers;
    int i = 0;
    for (const Shown &s : shown) {
        // Two entries per row, below the doctor row. Entry i goes to row 1 + i/2 with its caption
        // in column 0 or 2 and its text one column to the right. For example, the tenth entry (i =
        // 9) lands in row 5, columns 2 and 3.
        const int row = 1 + i / 2, col = (i % 2) * 2;
        caption(QString::fromUtf8(s.caption), row, col);
        auto *text = new TODBtext(card);
        text->setObjectName(QStringLiteral("DB") + QLatin1String(s.field));
        text->Bind(DataSet, QLatin1String(s.field));
        text->setWordWrap(true);
        Fields << text;
        if (s.phone) {
            // The covering panel stands in the number's place.
            auto *stack = new QStackedWidget(card);
            auto *cover = new TOPanel(stack);

            // Covers are numbered by how many came before, so the three phones get PanelTel1 to
            // PanelTel3 in table order.
            cover->setObjectName(QStringLiteral("PanelTel%1").arg(covers.size() + 1));
            auto *coverText = new TOLabel(cover);
            coverText->SetCaption(QStringLiteral("Telefon Görme Yetkiniz Yok"));
            (new QHBoxLayout(cover))->addWidget(coverText);
            cover->layout()->setContentsMargins(0, 0, 0, 0);
            // Page 0 is the number and page 1 the cover; Started switches between them.
            stack->addWidget(text);
            stack->addWidget(cover);
            // One line high like the other texts; the card's spare height stays below the rows.
            stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            phones_ << stack;
            covers << cover;
            grid->addWidget(stack, row, col + 1);
        } else if (QLatin1String(s.field) == QLatin1String("ADRESI")) {
            // ADRESI starts in column 1 and spans three columns, reaching the grid's right edge.
            grid->addWidget(text, row, col + 1, 1, 3);
        } else {
            grid->addWidget(text, row, col + 1);
        }
        ++i;
    }
    // These at() calls need at least three phone entries in the table.
    PanelTel1 = covers.at(0);
    PanelTel2 = covers.at(1);
    PanelTel3 = covers.at(2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // An empty stretching row after the last one keeps the rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    top->addWidget(card, 1);
    Column()->addLayout(top, 1);
    AddActions(QString());
}

void TLib_Search_FormHastaDetayi::Started()
{
    TPickDialog::Started();
    // The right is checked on every start, before the empty-data return, so the phones are covered
    // even when no patient is loaded.
    const bool maySeePhones = HasRight(SessionUserId, QStringLiteral("1162"));
    for (QStackedWidget *stack : std::as_const(phones_))
        stack->setCurrentIndex(maySeePhones ? 0 : 1);
    if (!DataSet->Active() || DataSet->IsEmpty())
        return;
    const auto text = [this](const char *field) { return DataSet->FieldByName(QLatin1String(field))->AsString(); };
    // An empty or unknown HASTADOKTOR finds no row and leaves the doctor edit empty.
    DataSetOpen(*DataSetDoktor,
                QStringLiteral("Select UNVANI From KARTDOKTOR Where CARI_ID = ") + QuotedSql(text("HASTADOKTOR")));
    EditDoktor->setText(DataSetDoktor->IsEmpty() ? QString()
                                                 : DataSetDoktor->FieldByName(QStringLiteral("UNVANI"))->AsString());
    // The photo is optional: a missing or unreadable file leaves the picture empty.
    HastaResim->SetPicture(QPixmap(
        QDir(SessionImagePath).filePath(text("HASTA_ID") + QStringLiteral("/Resim/Resim") + text("RESIMUZANTI"))));
    // The _FORMAT value of the HASTA_DOSYA_NO_FORMAT row with ROWNO '0' is the prefix passed to
    // FormatDottedCode together with DOSYANO.
    const QString prefix =
        LookupValue(QStringLiteral("Select * From HASTA_DOSYA_NO_FORMAT Where ROWNO = '0'"), QStringLiteral("_FORMAT"));
    DosyaNo->SetCaption(FormatDottedCode(DataSet->FieldByName(QStringLiteral("DOSYANO"))->AsInteger(), prefix, 6));
}
