// TOimage: a picture that tells in its hint whether the left button is held
// on it ("Okey" while held, "Not" after release).
#pragma once
#include <QLabel>

class TOimage : public QLabel {
    Q_OBJECT
  public:
    explicit TOimage(QWidget *parent = nullptr);

    const QString &Hint() const { return hint_; }
    void SetPicture(const QPixmap &picture) { setPixmap(picture); }
    // The picture fills the control.
    void SetStretch(bool on) { setScaledContents(on); }
    void SetCenter(bool on) { setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop); }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    QString hint_;
};

class QLineEdit;

// The eye beside a password box: shows `edit`'s text while the left button
// is held on it.
TOimage *NewPasswordEye(QWidget *parent, QLineEdit *edit);
