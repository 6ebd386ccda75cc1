// TFormTouchTovekPad: the on-screen keyboard of touch-screen workstations.
// It types into the edit or memo that opened it: the full Turkish Q keyboard
// for texts, a number pad for integers and amounts.  Keys that would make an
// integer or an amount unreadable are ignored.  There is no cancel: what was
// typed stays in the target.
#pragma once
#include "OForms.h"

class QAction;
class QStackedWidget;
class TOBitBtn;

class TFormTouchTovekPad : public TOForm {
    Q_OBJECT
  public:
    explicit TFormTouchTovekPad(QWidget *parent = nullptr);

    QWidget *Target = nullptr;                   // a QLineEdit or a QPlainTextEdit
    QString SourceKind = QStringLiteral("Edit"); // keys type only for "Edit"
    QString Mode = QStringLiteral("String");     // "String", "Integer" or "Float"

    QStackedWidget *PageMenu;
    QWidget *TabString;
    QWidget *TabNumeric;
    QWidget *TabDate;
    TOBitBtn *ButtonCaps;
    QWidget *PanelCapsCizgi; // the Caps indicator line
    TOBitBtn *ButtonOndalik; // the decimal key of the number pad
    QAction *ActionKapat;    // Esc

    bool CapsOn() const { return caps_; }

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    struct TLetterKey {
        TOBitBtn *Button;
        QString Lower, Upper;
    };
    TOBitBtn *addKey(QWidget *page, const QString &caption, bool enabled = true);
    void typeKey(const QString &caption);
    void backspace();
    void setCaps(bool on);
    void layoutKeys();

    bool caps_ = false;
    QList<TLetterKey> letters_;
    QList<QList<std::pair<TOBitBtn *, double>>> stringRows_; // key and its width in key units
    QList<QList<std::pair<TOBitBtn *, double>>> numericRows_;
};

// Where a keypad of `keypad` size opens for a target at `target` (screen
// coordinates): 5 px left of it and just under it; on a screen area at least
// 800 px wide it is kept inside the area's width and goes above the target
// when it would pass the area's height.
QPoint KeypadPosition(const QRect &target, QSize keypad, int areaWidth, int areaHeight);

// Opens the keypad in `mode` with `size` under `target` and waits until it closes.
void OpenTouchKeypad(QWidget *target, const QString &mode, QSize size);
