// What the program's two single-line edits (TOEdit, TODBEdit) share: the
// flat white look in the theme font, Enter moving the focus on, the filter of
// typed characters, the date button beside date fields and the click that
// opens the touch keypad or calendar on touch-screen workstations.
#pragma once
#include <QLineEdit>
#include <QPointer>

class TOimage;

// The edit mask of date fields and the text it shows while empty.
inline const QString DateEditMask = QStringLiteral("99.99.9999");
inline const QString EmptyDateMaskText = QStringLiteral("  .  .    ");

class TMaskEditBase : public QLineEdit {
    Q_OBJECT
  public:
    ~TMaskEditBase() override;

    int Tag = 0;

    // The small white button with the date picture at the edit's right end,
    // in the edit's parent; nullptr until first shown.
    QWidget *DateButton() const { return dateButton_; }

  signals:
    void DblClick();

  protected:
    TMaskEditBase(int borderWidth, QWidget *parent);

    void setDateButtonShown(bool on);
    virtual void dateButtonClicked() = 0;
    // A click on a touch-screen workstation.
    virtual void touched() = 0;
    // Whether a typed character may pass: always for keys that type nothing
    // and for backspace, else when `allowed` holds it.  A refused key beeps.
    static bool passes(const QKeyEvent *event, const QString &allowed);
    static bool isEnter(const QKeyEvent *event);

    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void placeDateButton();

    bool dateButtonWanted_ = false;
    QPointer<QWidget> dateButton_;
};
