// TOForm: the borderless, self-drawn base form of every screen.  It draws
// its own frame rings, the gradient title band with the caption and the
// close/minimise zones, and for module forms and the main window a side
// strip on the side of the main menu.  Its Tag, fixed at construction,
// chooses one of nine layouts:
//   0 report and query forms      5 dialogs, pick dialogs, editors
//   1 large module forms          6 the main window
//   2 login, failure and waits    7 saving cursor and other wait forms
//   3 touch keypad and calendar   8 (title with a close zone only)
//   4 module main forms
// A form puts its controls into Client(), the area inside the frame, and
// sizes itself with SetClientSize.
#pragma once
#include <QDialog>

class QTimer;

inline constexpr int MenuWidth = 192;     // width of the unfolded main menu
inline constexpr int MenuStripWidth = 26; // folding strip of the main window, side strip of module forms

// Menu.ini [MENU] Align of `folder`: "Left" or "Right", "Left" when missing or unreadable.
QString ReadMenuAlign(const QString &folder);

class TOForm : public QDialog {
    Q_OBJECT
  public:
    explicit TOForm(int tag, QWidget *parent = nullptr);
    ~TOForm() override;

    int Tag() const { return tag_; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    QColor Color() const;
    void SetColor(const QColor &color);

    // The designed content area inside the frame; children go here.
    QWidget *Client() const { return client_; }
    // The form's size for a designed content of w x h.
    void SetClientSize(int w, int h);
    // The form's size for a designed outer size of w x h (frame included).
    void SetFormSize(int w, int h)
    {
        SetClientSize(w - LeftStripWidth() - RightStripWidth(), h - TopStripHeight() - BottomStripHeight());
    }

    // The frame: ring width, title band, extra bottom band, side strip and
    // the four strips around the content.
    static constexpr int FrameBorder = 6;
    int TitleHeight() const { return titleHeight_; }
    int BottomBand() const { return bottomBand_; }
    int SideStripWidth() const { return sideStripWidth_; }
    int TopStripHeight() const { return top_; }
    int BottomStripHeight() const { return bottom_; }
    int LeftStripWidth() const { return left_; }
    int RightStripWidth() const { return right_; }
    int ZoneSize() const { return titleHeight_ - 5; }
    bool MenuOnLeft() const { return menuLeft_; } // the side of the strip of a Tag 4 form

    // Title zones in form coordinates; empty when the form has none.
    QRect CloseZone() const;
    QRect SecondZone() const; // minimise, or the main window's menu to the right
    QRect ThirdZone() const;  // the main window's menu to the left

    // Places the form in the screen area by its Tag.  Forms that change
    // their own size call it again to stay centred.
    void PlaceInScreenArea();
    void FoldAway();
    void FoldToStrip();
    void Unfold();

    const QString &StatusText() const { return statusText_; }
    void SetStatusText(const QString &text);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void layoutClient();
    bool hasTitleZones() const;
    bool showsCaption() const;
    void titleMouseDown(QPoint pos);
    bool sideStripClicked(int x) const;
    void toggleFold();
    void setMenuAlign(const QString &align);
    void drawFrame(QPainter &p) const;
    void drawTitle(QPainter &p) const;
    void drawHotZones(QPainter &p) const;
    void drawCaption(QPainter &p) const;

    int tag_;
    bool menuLeft_ = true;
    int titleHeight_ = 24;
    int bottomBand_ = 0;
    int sideStripWidth_ = 0;
    int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
    QWidget *client_;
    QTimer *dockTimer_;
    bool dragging_ = false;
    QPoint dragPoint_; // mouse-down point in the title
    QString statusText_;
};
