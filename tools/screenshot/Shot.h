// What one shot shows, as the shot builders describe it.
#pragma once
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;

using Widgets = std::vector<std::unique_ptr<QWidget>>;

struct TShot {
    TShot() = default;
    TShot(QWidget *subject) : Subject(subject) {} // NOLINT: a form alone converts to its shot

    QWidget *Subject = nullptr;    // what NAME.png shows
    QComboBox *OpenList = nullptr; // a list to drop down before the shot
    // A form that the program opens modal: Launch opens it the program's way,
    // and the shot is of the first modal window that IsSubject takes, once
    // Prepare has set it up (Prepare may name a list to drop down).
    std::function<void()> Launch;
    std::function<bool(QWidget *)> IsSubject;
    std::function<QComboBox *(QWidget *)> Prepare;
};

using Builder = std::function<TShot(Widgets &)>;

// The shot of the `Form` that `launch` opens, after `prepare`.
template <class Form>
TShot LaunchedShot(std::function<void()> launch, std::function<QComboBox *(Form &)> prepare = nullptr)
{
    TShot shot;
    shot.Launch = std::move(launch);
    shot.IsSubject = [](QWidget *w) { return dynamic_cast<Form *>(w) != nullptr; };
    shot.Prepare = [prepare = std::move(prepare)](QWidget *w) {
        return prepare ? prepare(*dynamic_cast<Form *>(w)) : nullptr;
    };
    return shot;
}
