// TOCombo: the flat white drop-down list of the program (no free text), with
// its own drop button and arrow.  Enter moves the focus on.  It shows 26 rows
// when dropped down, 12 with Tag 100.
#pragma once
#include <QComboBox>

// Where a dropped-down list of `list` size opens for a box at `box` (screen
// coordinates) on a screen whose free area is `screen`: right under the box
// and as wide as it at least, above the box when it would pass the bottom,
// cut to the roomier side when it fits on neither, moved left when it would
// pass the right edge.
QRect ListGeometry(const QRect &box, QSize list, const QRect &screen);
// True when a list at `list` stands at its box: right under it (or right
// above it), starting within the box's width.
bool ListPlacedAtBox(const QRect &list, const QRect &box);

class TOCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit TOCombo(QWidget *parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag);
    // The list opens under the box, wherever the window system put the form.
    void showPopup() override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    virtual QColor textColor() const;

  private:
    int tag_ = 0;
};
