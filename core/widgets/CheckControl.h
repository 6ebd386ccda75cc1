// What the program's check boxes and radio buttons share: a checkable,
// owner-drawn button in the theme font whose width follows its caption, the
// box and dot drawings and the caption's place.
#pragma once
#include <QAbstractButton>

class TCheckControl : public QAbstractButton {
    Q_OBJECT
  public:
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    QString LanguageLabel; // kept for the forms' design data; nothing reads it

    QSize sizeHint() const override;

  protected:
    // `weight` is the caption's weight; `takesFocus` whether Tab reaches it.
    // The control is as wide as its caption + `captionExtra`, or
    // `blankWidth` when that is not 0 and the caption is blank.
    TCheckControl(QWidget *parent, QFont::Weight weight, bool takesFocus, int captionExtra, int blankWidth = 0);

    int fittedWidth() const;
    void fitWidth();
    int captionWidth() const { return fontMetrics().horizontalAdvance(text()); }
    QColor captionColor() const;
    // The caption at `x`, vertically centred.
    void drawCaption(QPainter &p, int x) const;
    // The dotted focus frame from x1 to x2 around the caption.
    void drawFocusFrame(QPainter &p, int x1, int x2) const;
    void fillOwnColor(QPainter &p) const;

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    int captionExtra_;
    int blankWidth_;
};

// The 13 x 13 box of the check boxes, centred in a control `height` high, with its tick when checked.
void DrawCheckBoxMark(QPainter &p, int height, bool checked);
// The tick box of the data grid at (x, y): as DrawCheckBoxMark, greyed for a value that cannot be ticked.
void DrawCheckBoxAt(QPainter &p, int x, int y, bool checked, bool greyed);

struct TRadioColors {
    QColor Outer, Inner, Fill, Dot;
};
// The 11 x 11 box of the radio buttons, centred in a control `height` high, with its dot when checked.
void DrawRadioMark(QPainter &p, int height, bool checked, const TRadioColors &colors);
