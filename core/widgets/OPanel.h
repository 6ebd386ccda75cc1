// TOPanel: the container of almost every control.  It paints itself in the
// theme colours with one of eleven fills (solid, five gradients, white, a
// black bevel, an edit field, a form header, a column header) and one of
// eleven borders, two of which make it a tab header.  Clicking it puts the
// focus into the first plain line edit it holds.
#pragma once
#include "O_ComponentConst.h"

#include <QWidget>

// Step k of a panel gradient towards white: each part c + (255 - c) * k / divisor,
// rounded and capped at 255.
QColor PanelGradientColor(const QColor &base, int k, double divisor);

class TOPanel : public QWidget {
    Q_OBJECT
  public:
    explicit TOPanel(QWidget *parent = nullptr);

    TTovekBrushColor TovekBrushColor() const { return brushColorKind_; }
    void SetTovekBrushColor(TTovekBrushColor kind);
    TTovekBrushStyle TovekBrushStyle() const { return brushStyle_; }
    void SetTovekBrushStyle(TTovekBrushStyle style);
    TTovekLineColor TovekBorderColor() const { return borderColorKind_; }
    void SetTovekBorderColor(TTovekLineColor kind);
    TTovekBorderStyle TovekBorderStyle() const { return borderStyle_; }
    void SetTovekBorderStyle(TTovekBorderStyle style);
    TTovekPanelAvatar TovekPanelAvatar() const { return avatar_; }
    void SetTovekPanelAvatar(TTovekPanelAvatar avatar);

    const QString &Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    // Tag 1: the panel keeps its own colour (Color) as its brush.
    int Tag() const { return tag_; }
    void SetTag(int tag);
    // The panel's own designed colour, the brush of Tag 1 and of Tovek_bcOzgun.
    QColor Color() const { return ownColor_; }
    void SetColor(const QColor &color);

    // What the style gives: the colours painted with and the gradient strength (100, 120 or 160).
    QColor BrushColor() const { return brushColor_; }
    QColor BorderColor() const { return borderColor_; }
    int GradientStrength() const { return strength_; }

  signals:
    // The panel's resize notification; it also follows every paint, so
    // that a handler laying out the panel's children runs once it shows.
    void Resized();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void applyStyle();
    void paintFill(QPainter &p);
    void paintBorder(QPainter &p) const;
    void drawCaption(QPainter &p, int x, int y, const QColor &color) const;
    int captionTop() const;

    TTovekBrushColor brushColorKind_ = Tovek_bcNormal;
    TTovekBrushStyle brushStyle_ = Tovek_brsNormal;
    TTovekLineColor borderColorKind_ = Tovek_lcNormal;
    TTovekBorderStyle borderStyle_ = Tovek_bsNone;
    TTovekPanelAvatar avatar_ = Tovek_paNone;
    QString caption_;
    int tag_ = 0;
    QColor ownColor_ = QColor(0xF0, 0xF0, 0xF0);
    QColor brushColor_;
    QColor borderColor_;
    int strength_ = 100;
};
