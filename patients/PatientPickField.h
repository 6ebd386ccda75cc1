// A pick field of the patient card: a read-only text with a pick button and,
// where the field can be emptied, a remove button.  A double click on the
// text and Space run the pick; "." runs the remove where the card says so,
// and in some fields any key runs the pick.
#pragma once
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

class TPatientPickField : public QWidget {
    Q_OBJECT
  public:
    enum class Keys { Plain, DotRemoves, AnyKeyPicks };

    // `editName` names the text; `remove` may be empty: no remove button.
    TPatientPickField(const QString &editName, Keys keys, std::function<void()> pick, std::function<void()> remove,
                      QWidget *parent);

    QLineEdit *Edit() const { return edit_; }
    QString Text() const;
    void SetText(const QString &text);
    void Pick() { pick_(); }
    void Remove();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    Keys keys_;
    std::function<void()> pick_, remove_;
    QLineEdit *edit_;
};
