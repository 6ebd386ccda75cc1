// TOBitBtn: the push button of every form.  It never takes the focus (keys
// reach it through its action's shortcut), draws its own gradient in one of
// eight styles, a picture and a caption with two special forms ("Toplu/
// Kullanıcı Seç" on two lines, "Kaydet#F2" with the key at the right edge),
// a pressed look while the left button is held, and toggles "X" for the
// tooth buttons whose hint begins with "Check".
#pragma once
#include "O_ComponentConst.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPixmap>
#include <QPointer>

class QAction;
class QFontMetrics;

// One piece of a caption and the top-left corner of its text cell.
struct TCaptionPiece {
    QString Text;
    QPoint Pos;
    bool operator==(const TCaptionPiece &) const = default;
};

// Where the caption's pieces go on a button of `size` with a picture
// `pictureWidth` wide; `pressed` moves everything 1 px right and down.
QList<TCaptionPiece> BitBtnCaptionLayout(const QString &caption, QSize size, int pictureWidth, const QFontMetrics &fm,
                                         bool pressed);

// Step k of a button gradient of extent `extent`: each part
// c + (255 - c) * k / (extent * 1.2), capped at 247 so it never turns white.
QColor BitBtnGradientColor(const QColor &base, int k, int extent);

class TOBitBtn : public QAbstractButton {
    Q_OBJECT
  public:
    explicit TOBitBtn(QWidget *parent = nullptr);

    // The caption, the enabled and visible state follow the action; a
    // click executes it.
    void SetAction(QAction *action);
    QAction *Action() const { return action_; }

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    const QPixmap &Picture() const { return picture_; }
    void SetPicture(const QPixmap &picture);
    TTovekButtonStyle TovekButtonStyle() const { return style_; }
    void SetTovekButtonStyle(TTovekButtonStyle style);
    TTovekLineColor TovekLineColor() const { return lineColorKind_; }
    void SetTovekLineColor(TTovekLineColor kind);
    TTovekBrushColor TovekBrushColor() const { return brushColorKind_; }
    void SetTovekBrushColor(TTovekBrushColor kind);
    // The button's own colour, the gradient base for Tovek_bcOzgun; the
    // parent's colour until one is set.
    QColor Color() const;
    void SetColor(const QColor &color);
    QString TovekLanguageLabel; // kept for the forms' design data; nothing reads it
    // The caption's colour; the theme's font colour until one is set.
    QColor FontColor() const { return fontColor_.isValid() ? fontColor_ : ComponentFontColor; }
    void SetFontColor(const QColor &color);

    const QString &Hint() const { return hint_; }
    void SetHint(const QString &hint);
    void SetShowHint(bool show);

    // The colours the button paints with, as computed from its style.
    QColor BrushColor() const;
    QColor LineColor() const { return lineColor_; }

    QSize sizeHint() const override;

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

  private:
    void applyStyle();
    void paintBackground(QPainter &p, bool pressed) const;
    void paintContent(QPainter &p, bool pressed) const;
    void syncFromAction();

    QPointer<QAction> action_;
    QPixmap picture_;
    TTovekButtonStyle style_ = Tovek_BsToolMenu;
    TTovekLineColor lineColorKind_ = Tovek_lcNormal;
    TTovekBrushColor brushColorKind_ = Tovek_bcNormal;
    QColor brushColor_;
    QColor lineColor_;
    QColor ownColor_;
    QColor fontColor_;
    QString hint_;
    bool showHint_ = false;
};

class QBoxLayout;

// The button rows of the forms: the action `name` ("ActionX") of `form` with
// `key`, answering its shortcut, and its button "ButtonX" of `width` x
// `height` on `parent` at the end of `row`.
TOBitBtn *AddActionButton(QWidget *form, QWidget *parent, QBoxLayout *row, const QString &caption, const char *name,
                          const QKeySequence &key, int width = 120, int height = 32);
// The same, for forms that keep the action.
inline QAction *AddFormAction(QWidget *form, QWidget *parent, QBoxLayout *row, const QString &caption, const char *name,
                              const QKeySequence &key, int width = 120, int height = 32)
{
    return AddActionButton(form, parent, row, caption, name, key, width, height)->Action();
}
