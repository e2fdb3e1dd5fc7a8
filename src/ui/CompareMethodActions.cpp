/*
 * Builds one checkable action per compare method and maps between the two by position: entry i of
 * m_methods belongs to action i of m_actions, so neither list may change without the other.
 */
#include "ui/CompareMethodActions.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>

namespace zorvane {

CompareMethodActions::CompareMethodActions(const QList<Method>& methods, QObject* parent)
    : QObject(parent), m_methods(methods)
{
    auto* group = new QActionGroup(parent);
    group->setExclusive(true);
    for (const Method& method : methods) {
        auto* action =
            new QAction(QIcon(QStringLiteral(":/icons/") + method.key + QStringLiteral(".svg")),
                        method.text, parent);
        action->setObjectName(method.key);
        action->setToolTip(method.toolTip);
        action->setStatusTip(method.toolTip);
        action->setShortcut(method.shortcut);
        action->setCheckable(true);
        group->addAction(action);
        m_actions.append(action);
    }
}

std::optional<CompareMethod> CompareMethodActions::methodOf(const QAction* action) const
{
    const qsizetype index = m_actions.indexOf(action);
    if (index < 0)
        return std::nullopt;
    return m_methods[index].method;
}

void CompareMethodActions::check(CompareMethod method)
{
    for (qsizetype i = 0; i < m_methods.size(); ++i)
        if (m_methods[i].method == method) {
            // The exclusive group unchecks the previous action by itself. setChecked emits toggled
            // but not triggered, so slots on triggered do not run.
            m_actions[i]->setChecked(true);
            return;
        }
}

} // namespace zorvane
