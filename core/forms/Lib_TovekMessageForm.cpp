/*
 * Builds a fixed-size message dialog whose type decides which button bar and which picture are
 * visible; every bar, button and picture is built each time, and only visibility differs. The text
 * arrives with "#" for line breaks, is converted by MessageCaption and is laid into a word-wrapped
 * label beside the picture. Each way out (the three buttons, Enter and Esc) goes through answer,
 * which stores 1 or 0 and then accepts or rejects. Answer() is therefore true only after Tamam,
 * Evet or Enter.
 */
#include "Lib_TovekMessageForm.h"

#include "ImagesData.h"
#include "O_ComponentConst.h"
#include "OBitBtn.h"
#include "OTextLabel.h"

#include <QAction>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int ClientWidth = 458;
constexpr int ClientHeight = 194;
constexpr int Border = 8; // the inner panel's margin
constexpr int ButtonBarHeight = 46;
constexpr int PictureWidth = 72;

// The bar under the message that holds the buttons of one type.
class TButtonBar : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), BrushColorCokAcik);
        p.fillRect(0, 0, width(), 1, LineColorAcik);
    }
};

TOBitBtn *button(QWidget *parent, const QString &caption, const QPixmap &picture, QRect geometry)
{
    auto *b = new TOBitBtn(parent);
    b->SetCaption(caption);
    b->SetPicture(picture);
    b->setGeometry(geometry);
    return b;
}

QLabel *picture(QWidget *parent, const QPixmap &pixmap)
{
    auto *l = new QLabel(parent);
    l->setPixmap(pixmap);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, 0, PictureWidth, parent->height());
    l->hide();
    return l;
}

} // namespace

QString TFormLibTovekMessage::MessageCaption(const QString &text)
{
    QString caption = text;
    // For example, "A#B" becomes "A", a line break, then "B".
    caption.replace(QLatin1Char('#'), QLatin1Char('\n'));
    return caption;
}

TFormLibTovekMessage::TFormLibTovekMessage(int type, const QString &text, QWidget *parent)
    : TOForm(5, parent), type_(type)
{
    SetCaption(QStringLiteral("DİKKAT !"));
    SetClientSize(ClientWidth, ClientHeight);
    SetColor(Qt::white);
    const TFormImagesData &images = TFormImagesData::Instance();
    QWidget *client = Client();

    // With these constants, barTop = 194 - 8 - 46 = 140 and barWidth = 458 - 16 = 442, so the bar
    // runs from 140 to 186 and leaves the 8-pixel border below it.
    const int barTop = ClientHeight - Border - ButtonBarHeight;
    const int barWidth = ClientWidth - 2 * Border;
    PanelDikkat = new TButtonBar(client);
    PanelDikkat->setGeometry(Border, barTop, barWidth, ButtonBarHeight);
    // Centred in the bar: (442 - 110) / 2 = 166.
    OBitBtn1 = button(PanelDikkat, QStringLiteral("Tamam"), images.ImageEvet, QRect((barWidth - 110) / 2, 8, 110, 30));
    PanelSoru = new TButtonBar(client);
    PanelSoru->setGeometry(PanelDikkat->geometry());
    // The two buttons sit 12 pixels apart around the bar's centre: Evet from 221 - 6 - 132 = 83 to
    // 215, and Hayır from 227 to 359.
    OBitBtn3 =
        button(PanelSoru, QStringLiteral("Evet#[Enter]"), images.ImageEvet, QRect(barWidth / 2 - 6 - 132, 8, 132, 30));
    OBitBtn4 = button(PanelSoru, QStringLiteral("Hayır#[Esc]"), images.ImageHayir, QRect(barWidth / 2 + 6, 8, 132, 30));

    MesajPanel = new QWidget(client);
    // The panel fills the space between the top border and the bar, with height 140 - 8 = 132; the
    // pictures take its full height.
    MesajPanel->setGeometry(Border, Border, barWidth, barTop - Border);
    Tamam = picture(MesajPanel, images.ImageTamam);
    Soru = picture(MesajPanel, images.ImageSoru);
    Dikkat = picture(MesajPanel, images.ImageDikkat);
    Yasak = picture(MesajPanel, images.ImageYasak);

    Mesaj = new TOTextLabel(MesajPanel);
    Mesaj->setWordWrap(true);
    // The label starts 4 pixels right of the 72-pixel picture column: width 442 - 72 - 16 = 354,
    // height 132 - 12 = 120.
    Mesaj->setGeometry(PictureWidth + 4, 6, MesajPanel->width() - PictureWidth - 16, MesajPanel->height() - 12);
    Mesaj->setText(MessageCaption(text));
    // A message too long for the label is cut after its last whole line, not at its start.
    if (Mesaj->heightForWidth(Mesaj->width()) <= Mesaj->height()) {
        Mesaj->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        const int line = Mesaj->fontMetrics().lineSpacing();
        // Integer division rounds the height down to whole lines; with a line spacing of 16, for
        // example, 120 / 16 = 7 lines, or 112 pixels, so no half line shows at the bottom.
        Mesaj->resize(Mesaj->width(), Mesaj->height() / line * line);
        Mesaj->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    ActionKapat = new QAction(QStringLiteral("Kapat"), this);
    ActionKapat->setShortcut(Qt::Key_Escape);
    ActionEnter = new QAction(this);
    ActionEnter->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    addAction(ActionKapat);
    addAction(ActionEnter);
    // Esc gives 0 and Enter gives 1 for every type, so on a type-1 message Enter acts like Tamam
    // while Esc rejects.
    connect(ActionKapat, &QAction::triggered, this, [this] { answer(0); });
    connect(ActionEnter, &QAction::triggered, this, [this] { answer(1); });
    connect(OBitBtn1, &QAbstractButton::clicked, this, [this] { answer(1); });
    connect(OBitBtn3, &QAbstractButton::clicked, this, [this] { answer(1); });
    connect(OBitBtn4, &QAbstractButton::clicked, this, [this] { answer(0); });

    // Type 2 shows the question bar and picture; types 1, 3 and 4 show the Tamam bar, with type 1
    // showing the information picture and types 3 and 4 the warning picture. Any other type shows
    // neither bar nor picture, leaving only Enter and Esc.
    PanelSoru->setVisible(type == 2);
    Soru->setVisible(type == 2);
    PanelDikkat->setVisible(type == 1 || type == 3 || type == 4);
    Tamam->setVisible(type == 1);
    Dikkat->setVisible(type == 3 || type == 4);
}

void TFormLibTovekMessage::answer(int value)
{
    // answer_ starts at 0, so a dialog closed by any other route keeps Answer() false.
    answer_ = value;
    if (value == 1)
        accept();
    else
        reject();
}
