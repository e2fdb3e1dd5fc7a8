#pragma once

#include "app/Settings.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QAction;

namespace zorvane {

// The compare methods the user chooses from: one checkable action per method, all in one
// exclusive group, so that the toolbar buttons and the View menu's entries are the same choice.
// A method joins by one more entry in the list it is built from.
class CompareMethodActions : public QObject
{
    Q_OBJECT
  public:
    struct Method
    {
        CompareMethod method;
        QString key;     // the toolbar button's key and the action's object name
        QString text;    // what the menu shows and a screen reader says for the button
        QString toolTip; // what the button describes
        QKeySequence shortcut;
    };

    // Actions for the methods, in the order given, owned by parent.
    CompareMethodActions(const QList<Method>& methods, QObject* parent);

    const QList<QAction*>& actions() const { return m_actions; }
    // The method an action chooses; none for an action that is not one of these.
    std::optional<CompareMethod> methodOf(const QAction* action) const;
    // Checks the method's action without triggering it.
    void check(CompareMethod method);

  private:
    QList<Method> m_methods;
    QList<QAction*> m_actions;
};

} // namespace zorvane
