// Counts the paint events that the widgets of one window get while a test
// waits: an idle window paints nothing, so a widget that schedules its own
// repaint shows up by name.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QTest>
#include <QWidget>

class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }

    // The paints during `ms` milliseconds of idle event loop.
    int Over(int ms)
    {
        counts_.clear();
        QTest::qWait(ms);
        int total = 0;
        for (int n : counts_)
            total += n;
        return total;
    }
    // "class name: paints" of every widget that painted, for the failure message.
    std::string Painters() const
    {
        QString out;
        for (auto it = counts_.begin(); it != counts_.end(); ++it)
            out += it.key() + QStringLiteral(": ") + QString::number(it.value()) + QLatin1Char('\n');
        return out.toStdString();
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == window_) {
            const QString name = watched->objectName();
            ++counts_[QString::fromLatin1(watched->metaObject()->className()) +
                      (name.isEmpty() ? QString() : QLatin1Char(' ') + name)];
        }
        return false;
    }

  private:
    QWidget *window_;
    QMap<QString, int> counts_;
};
