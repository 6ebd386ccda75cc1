/*
 * An on-screen keyboard dialog that types straight into a QLineEdit or QPlainTextEdit target. The
 * constructor builds every key once, on two pages of a stacked widget: the letter keyboard and the
 * number pad. It records each page's rows as pairs of a key and its width in units, and layoutKeys
 * spreads those rows over the page each time the dialog is shown or resized. Pressed keys go to
 * typeKey, backspace or setCaps, Enter accepts and the Esc shortcut rejects. Mode picks the page
 * in showEvent, and for Integer and Float typeKey drops any key whose result the readers refuse.
 * OpenTouchKeypad places the dialog near the target and runs it modally.
 */
#include "TouchTovekPad.h"

#include "FieldText.h"
#include "OBitBtn.h"
#include "Session.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace {

// Gap in pixels between neighbouring keys, across and down. The row height and the unit width each
// add one gap, so the last key of a row and the last row end flush with the page edge.
constexpr int KeyGap = 2;

// Any widget other than the two edit kinds gives an empty string, so typing on it appends to
// nothing.
QString targetText(const QWidget *target)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(target))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(target))
        return memo->toPlainText();
    return {};
}

// Widgets of any other kind are left untouched.
void setTargetText(QWidget *target, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(target)) {
        memo->setPlainText(text);
        // Puts the caret after the text just written, so it sits where the next key's text will
        // land.
        memo->moveCursor(QTextCursor::End);
    }
}

// Rows of keys, each laid over the page's width by its units.
void layoutRows(QWidget *page, const QList<QList<std::pair<TOBitBtn *, double>>> &rows)
{
    if (rows.isEmpty())
        return;
    // Example: a page 198 px high with 5 rows gives (198 + 2) / 5 = 40. Each key is 38 px tall,
    // and the last row spans 160 to 198.
    const int rowHeight = (page->height() + KeyGap) / int(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        double units = 0;
        for (const auto &key : rows[r])
            units += key.second;
        // Pixels per width unit. The first letter row has twelve keys of 1 plus the back key of
        // 1.5, which is 13.5 units. On an 798 px page that gives 800 / 13.5, about 59.3 px per
        // unit.
        const double unit = (page->width() + KeyGap) / units;
        double x = 0;
        for (const auto &[button, width] : rows[r]) {
            // x runs in doubles and is rounded only at each key edge, so rounding errors do not
            // add up along the row. A key's width is the next edge minus its own edge minus the
            // gap.
            const int left = int(std::lround(x));
            x += width * unit;
            button->setGeometry(left, r * rowHeight, int(std::lround(x)) - left - KeyGap, rowHeight - KeyGap);
        }
    }
}

} // namespace

// Example: a target at (100, 200) of 150x24 with a 400x200 keypad on a 1024x768 area opens at (95,
// 221). A target at y 700 gives y 721, and 921 passes 768, so it becomes 721 - 200 - 24 = 497,
// just above the target. Areas narrower than 800 px get no correction at all.
QPoint KeypadPosition(const QRect &target, QSize keypad, int areaWidth, int areaHeight)
{
    int x = target.left() - 5;
    int y = target.top() + target.height() - 3;
    if (areaWidth >= 800) {
        if (x + keypad.width() > areaWidth)
            x = areaWidth - keypad.width();
        if (y + keypad.height() > areaHeight)
            y = y - keypad.height() - target.height();
    }
    return {x, y};
}

TFormTouchTovekPad::TFormTouchTovekPad(QWidget *parent) : TOForm(3, parent)
{
    SetCaption(QStringLiteral("Touchpad"));
    PageMenu = new QStackedWidget(Client());
    TabString = new QWidget;
    TabNumeric = new QWidget;
    TabDate = new QWidget;
    PageMenu->addWidget(TabString);
    PageMenu->addWidget(TabNumeric);
    PageMenu->addWidget(TabDate);

    // The full keyboard: digits, the three letter rows, the space row.
    QList<std::pair<TOBitBtn *, double>> row;
    // The first row holds twelve one-unit keys and the wider back key at its end.
    for (const QString &c : QStringList{"@", "?", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
        row.append({addKey(TabString, c), 1});
    TOBitBtn *back = addKey(TabString, QStringLiteral("<<----"));
    row.append({back, 1.5});
    stringRows_.append(row);

    // Lower and upper strings are paired by index in letters_, so each row must have the same
    // length in both arrays. Dotted and dotless i pair as ı/I and i/İ.
    const QString lower[3] = {QStringLiteral("qwertyuıopğü"), QStringLiteral("asdfghjklşi"),
                              QStringLiteral("zxcvbnmöç")};
    const QString upper[3] = {QStringLiteral("QWERTYUIOPĞÜ"), QStringLiteral("ASDFGHJKLŞİ"),
                              QStringLiteral("ZXCVBNMÖÇ")};
    ButtonCaps = nullptr;
    for (int r = 0; r < 3; ++r) {
        row.clear();
        // Only the Caps lead key is enabled. Tab and Shift are created disabled, so the connection
        // loop gives them nothing to do.
        TOBitBtn *lead = addKey(TabString,
                                r == 0   ? QStringLiteral("Tab")
                                : r == 1 ? QStringLiteral("Caps")
                                         : QStringLiteral("Shift"),
                                r == 1);
        if (r == 1)
            ButtonCaps = lead;
        row.append({lead, 1.5});
        for (int i = 0; i < lower[r].size(); ++i) {
            TOBitBtn *b = addKey(TabString, lower[r].at(i));
            letters_.append({b, lower[r].at(i), upper[r].at(i)});
            row.append({b, 1});
        }
        // The middle row gets one extra key after its letters, and the bottom row gets three
        // punctuation keys.
        if (r == 1)
            row.append({addKey(TabString, QStringLiteral("?")), 1});
        if (r == 2)
            for (const QString &c : QStringList{".", ",", "*"})
                row.append({addKey(TabString, c), 1});
        stringRows_.append(row);
    }
    TOBitBtn *enter = addKey(TabString, QStringLiteral("Enter"));
    // Esc and both Ctrl keys are disabled. The space bar takes 7.5 units, the same as the five
    // one-and-a-half-unit keys of the other rows put together.
    stringRows_.append({{addKey(TabString, QStringLiteral("Esc"), false), 1.5},
                        {addKey(TabString, QStringLiteral("Ctrl"), false), 1.5},
                        {addKey(TabString, QStringLiteral(" ")), 7.5},
                        {addKey(TabString, QStringLiteral("Ctrl"), false), 1.5},
                        {enter, 1.5}});
    // The Caps indicator is a child of the Caps key, so its geometry is in that button's
    // coordinates. setCaps sizes and shows it.
    PanelCapsCizgi = new QWidget(ButtonCaps);
    PanelCapsCizgi->setAutoFillBackground(true);
    QPalette pal = PanelCapsCizgi->palette();
    pal.setColor(QPalette::Window, LineColorCokKoyu);
    PanelCapsCizgi->setPalette(pal);

    // The number pad.
    const QStringList pad = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int r = 0; r < 3; ++r)
        numericRows_.append({{addKey(TabNumeric, pad[r * 3]), 1},
                             {addKey(TabNumeric, pad[r * 3 + 1]), 1},
                             {addKey(TabNumeric, pad[r * 3 + 2]), 1}});
    // ButtonOndalik is kept because showEvent sets its caption: "," in Float mode, empty
    // otherwise. An empty caption makes its press append nothing.
    ButtonOndalik = addKey(TabNumeric, QStringLiteral(","));
    numericRows_.append({{addKey(TabNumeric, QStringLiteral("Esc"), false), 1},
                         {addKey(TabNumeric, QStringLiteral("0")), 1},
                         {ButtonOndalik, 1}});
    TOBitBtn *numericBack = addKey(TabNumeric, QStringLiteral("<<----"));
    TOBitBtn *numericEnter = addKey(TabNumeric, QStringLiteral("Enter"));
    numericRows_.append({{numericBack, 1.5}, {numericEnter, 1.5}});

    // Keys type on mouse down; Enter closes on its click.
    for (TOBitBtn *b : findChildren<TOBitBtn *>()) {
        if (b == ButtonCaps) {
            connect(b, &QAbstractButton::pressed, this, [this] { setCaps(!caps_); });
        } else if (b == back || b == numericBack) {
            connect(b, &QAbstractButton::pressed, this, &TFormTouchTovekPad::backspace);
        } else if (b == enter || b == numericEnter) {
            connect(b, &QAbstractButton::clicked, this, &QDialog::accept);
        } else if (b->isEnabled()) {
            // The caption is read at press time, so a letter key types its current case after Caps
            // has swapped the captions.
            connect(b, &QAbstractButton::pressed, this, [this, b] { typeKey(b->Caption()); });
        }
    }
    // Esc rejects the dialog, but typing has already gone into the target, so closing this way
    // undoes nothing.
    ActionKapat = new QAction(QStringLiteral("Kapat"), this);
    ActionKapat->setShortcut(Qt::Key_Escape);
    addAction(ActionKapat);
    connect(ActionKapat, &QAction::triggered, this, &QDialog::reject);

    resize(TouchKeypadWidth, TouchKeypadHeight);
}

TOBitBtn *TFormTouchTovekPad::addKey(QWidget *page, const QString &caption, bool enabled)
{
    auto *b = new TOBitBtn(page);
    b->SetCaption(caption);
    b->SetTovekButtonStyle(Tovek_BsToolMenu);
    b->setEnabled(enabled);
    return b;
}

// The caption is appended to the end of the whole text, not at the caret. Nothing happens unless
// SourceKind is "Edit" and a target is set. In Integer and Float mode the whole new text must pass
// ReadTrInteger or ReadTrNumber, otherwise the key is dropped and the target keeps its text.
// String mode takes every key.
void TFormTouchTovekPad::typeKey(const QString &caption)
{
    if (SourceKind != QLatin1String("Edit") || !Target)
        return;
    const QString text = targetText(Target) + caption;
    double number;
    qint64 whole;
    if (Mode == QLatin1String("Integer") && !ReadTrInteger(text, &whole))
        return;
    if (Mode == QLatin1String("Float") && !ReadTrNumber(text, &number))
        return;
    setTargetText(Target, text);
}

// Removes the last character in every mode and without checking SourceKind. An empty text is left
// as it is.
void TFormTouchTovekPad::backspace()
{
    if (!Target)
        return;
    const QString text = targetText(Target);
    if (!text.isEmpty())
        setTargetText(Target, text.chopped(1));
}

// Besides switching the letter captions, sets the Caps indicator to a 1 px line near the key's
// bottom when on, and to zero height and hidden when off. layoutKeys calls it again after a resize
// because the line follows the key's size.
void TFormTouchTovekPad::setCaps(bool on)
{
    caps_ = on;
    ButtonCaps->SetTovekButtonStyle(on ? Tovek_BsTabOn : Tovek_BsTabOff);
    PanelCapsCizgi->setGeometry(2, ButtonCaps->height() - 3, ButtonCaps->width() - 6, on ? 1 : 0);
    PanelCapsCizgi->setVisible(on);
    for (const TLetterKey &key : std::as_const(letters_))
        key.Button->SetCaption(on ? key.Upper : key.Lower);
}

void TFormTouchTovekPad::showEvent(QShowEvent *event)
{
    // Each showing starts in lower case. Any Mode other than "String" shows the number pad.
    setCaps(false);
    if (Mode == QLatin1String("String")) {
        PageMenu->setCurrentWidget(TabString);
    } else {
        PageMenu->setCurrentWidget(TabNumeric);
        ButtonOndalik->SetCaption(Mode == QLatin1String("Float") ? QStringLiteral(",") : QString());
    }
    layoutKeys();
    TOForm::showEvent(event);
}

// Lays out again after the base handler has run, so the client area already has its new size.
void TFormTouchTovekPad::resizeEvent(QResizeEvent *event)
{
    TOForm::resizeEvent(event);
    layoutKeys();
}

// Both pages take the client area's full size before their rows are spread. The Caps refresh only
// runs once the Caps key exists.
void TFormTouchTovekPad::layoutKeys()
{
    PageMenu->setGeometry(Client()->rect());
    TabString->resize(PageMenu->size());
    TabNumeric->resize(PageMenu->size());
    layoutRows(TabString, stringRows_);
    layoutRows(TabNumeric, numericRows_);
    if (ButtonCaps)
        setCaps(caps_);
}

// The dialog lives on the stack with the target's window as parent, and exec blocks until Enter or
// Esc. Mode and Target are set before exec, so showEvent and typeKey see them. The position comes
// from the target's top-left corner in screen coordinates.
void OpenTouchKeypad(QWidget *target, const QString &mode, QSize size)
{
    TFormTouchTovekPad pad(target->window());
    pad.Mode = mode;
    pad.resize(size);
    pad.SourceKind = QStringLiteral("Edit");
    pad.Target = target;
    pad.move(KeypadPosition(QRect(target->mapToGlobal(QPoint(0, 0)), target->size()), size, ScreenAreaWidth,
                            ScreenAreaHeight));
    pad.exec();
}
