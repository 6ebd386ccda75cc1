// TOLabel: a single-line, transparent label in the theme font, vertically
// centred, 4 px from the edge it is aligned to.  Its Tag colours it: 4 red,
// 3 green, 5 blue; a label with Tag 1 keeps its own font.
#pragma once
#include <QLabel>

class TOLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TOLabel(QWidget *parent = nullptr);

    int Tag = 0;
    QString LanguageLabel; // kept for the forms' design data; nothing reads it

    void SetCaption(const QString &caption);
    bool TovekAutoSize() const { return autoSize_; }
    // On: the label is as wide as its text + 8 and at least as high as the text.
    void SetTovekAutoSize(bool on);

    // The font and colour the caption is written in.
    QFont DrawingFont() const;
    QColor DrawingColor() const;

    // A layout gives a one-line caption the room the auto size gives it (its
    // width + 8), so that it stays whole however the layout is squeezed.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool tagColors_ = true; // the data text takes no colour from its Tag

  private:
    void applyStyle();
    void fitToText();
    QFontMetrics captionMetrics() const; // of the font the caption is drawn in
    int captionWidth() const;            // the caption with its margins
    QSize withCaptionRoom(QSize hint) const;

    bool autoSize_ = false;
};

// A caption on `parent` with its Tag; layouts keep its text whole.
TOLabel *NewCaption(QWidget *parent, const QString &caption, int tag = 0);
