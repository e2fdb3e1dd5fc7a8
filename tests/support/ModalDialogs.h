#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace detail {

inline void pollForModalDialog(std::function<void(QDialog&)> action, QPointer<QWidget> before,
                               int attemptsLeft)
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog != before) {
        action(*dialog);
        return;
    }
    if (attemptsLeft == 0) {
        ADD_FAILURE() << "no modal dialog came up";
        return;
    }
    QTimer::singleShot(10, [action = std::move(action), before, attemptsLeft]() mutable {
        pollForModalDialog(std::move(action), before, attemptsLeft - 1);
    });
}

} // namespace detail

// Drives a dialog that is about to run modally (exec()): as soon as a modal dialog other than
// the present one is up, action runs on it from inside its event loop. action must end that
// dialog. Fails the test if none comes up within about five seconds.
inline void onNextModalDialog(std::function<void(QDialog&)> action)
{
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [action = std::move(action), before]() mutable {
        detail::pollForModalDialog(std::move(action), before, 500);
    });
}

// The child of a window with the given object name and type; fails the test when missing.
template <typename Control> Control* findControl(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}
