/*
 * Builds the about box. Bold name labels and separate colon labels sit in fixed columns. The
 * version and clinic-code value labels are filled at each show from VersionText and the session's
 * clinic customer code. Below them come the maker site's host name and a support line. A filter on
 * the picture, the panel, the site label, the values and the two names turns a left-button release
 * into opening the maker's site. Escape or the Tamam button closes the form. VersionText must be
 * set before the form is shown; SettingsVersion and Folder are not read here.
 */
#include "KelvarisHakkinda.h"

#include "MainIcons.h"
#include "OBitBtn.h"
#include "OLabel.h"
#include "OPanel.h"
#include "Oimage.h"
#include "Session.h"
#include "WebPages.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QUrl>

namespace {

TOLabel *label(QWidget *parent, const QString &caption, QRect geometry, bool bold = false)
{
    auto *l = new TOLabel(parent);
    l->SetCaption(caption);
    l->setGeometry(geometry);
    if (bold) {
        l->Tag = 1; // keeps the bold font below
        l->setFont(ComponentFont(QFont::Bold));
    }
    return l;
}

} // namespace

QString ClinicCodeShown(const QString &customerCode)
{
    // mid(5, 7) takes up to seven characters from index 5. For example, "ABCDE1234567XY" gives
    // "1234567", "ABCDE12" gives "12", and a code of five or fewer characters gives an empty text.
    return customerCode.mid(5, 7);
}

TFormKelvarisHakkinda::TFormKelvarisHakkinda(QWidget *parent) : TOForm(5, parent)
{
    SetCaption(QStringLiteral("KELVARIS HAKKINDA"));
    SetClientSize(360, 228);
    QWidget *c = Client();

    OPanel2 = new TOPanel(c);
    OPanel2->SetTovekBrushStyle(Tovek_brsPanelBeyaz);
    OPanel2->SetTovekBorderStyle(Tovek_bsClient);
    OPanel2->setGeometry(8, 8, 344, 176);

    Image = new TOimage(OPanel2);
    Image->setGeometry(12, 8, 320, 72);
    // The logo is requested at the image's own 320 by 72 size.
    Image->SetPicture(KelvarisLogo(QSize(320, 72)));
    Image->setCursor(Qt::PointingHandCursor);

    // The names and their colons in columns of their own: blanks line the
    // colons up only in a font whose letters are all as wide as a blank.
    Label1 = label(OPanel2, QStringLiteral("Klinik Kodu"), QRect(40, 90, 92, 18), true);
    label(OPanel2, QStringLiteral(":"), QRect(132, 90, 12, 18), true);
    LabelPacket = label(OPanel2, QString(), QRect(144, 90, 176, 18));
    Label2 = label(OPanel2, QStringLiteral("Versiyon"), QRect(40, 110, 92, 18), true);
    label(OPanel2, QStringLiteral(":"), QRect(132, 110, 12, 18), true);
    Yazilim = label(OPanel2, QString(), QRect(144, 110, 176, 18));
    // Only the host part of the maker's site address is shown.
    Label4 = label(OPanel2, QUrl(MakerPageAddress(TMakerPage::Site)).host(), QRect(12, 136, 320, 16));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->Tag = 5;
    Label5 = label(OPanel2, QStringLiteral("Destek Hattı: 0 850 000 00 00"), QRect(12, 154, 320, 16));
    Label5->setAlignment(Qt::AlignCenter);

    auto *close = new QAction(QStringLiteral("Tamam"), this);
    close->setShortcut(Qt::Key_Escape);
    addAction(close);
    connect(close, &QAction::triggered, this, &QDialog::accept);
    auto *button = new TOBitBtn(c);
    button->SetAction(close);
    button->setGeometry(252, 192, 100, 28);

    // These seven widgets get the click filter and the hand cursor; Label5 and the colon labels
    // are not in the list.
    for (QWidget *w : std::initializer_list<QWidget *>{Image, OPanel2, Label4, LabelPacket, Yazilim, Label1, Label2}) {
        w->installEventFilter(this);
        w->setCursor(Qt::PointingHandCursor);
    }
}

void TFormKelvarisHakkinda::showEvent(QShowEvent *event)
{
    // The values are filled before the base show handling runs, so they are set on every showing,
    // not only the first.
    FormShow();
    TOForm::showEvent(event);
}

void TFormKelvarisHakkinda::FormShow()
{
    Yazilim->SetCaption(VersionText);
    LabelPacket->SetCaption(ClinicCodeShown(ClinicCustomerCode));
}

bool TFormKelvarisHakkinda::eventFilter(QObject *watched, QEvent *event)
{
    // Any left-button release on a filtered widget opens the site and is consumed; all other
    // events go on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        OpenMakerPage(TMakerPage::Site);
        return true;
    }
    return TOForm::eventFilter(watched, event);
}
