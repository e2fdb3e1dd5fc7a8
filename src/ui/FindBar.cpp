/*
 * Builds a row of search controls and turns typing, Enter, the two step actions and the case box
 * into searches of the current pane. These paths meet in find(), which asks the pane to search and
 * passes the match to showStatus(). The pane is held by a guarded pointer that turns null when the
 * pane is destroyed, so the methods that use it test it first. The bar keeps no match of its own:
 * the pane's selection marks where the next search starts.
 */
#include "ui/FindBar.h"

#include "ui/TextPane.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zorvane {

namespace {

// The button takes its text, tooltip and click from the action, so button, shortcut and menu entry
// stay in step.
QToolButton* buttonFor(QAction* action, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    return button;
}

} // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(tr("Find"));

    auto* label = new QLabel(tr("F&ind:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setAccessibleName(tr("Text to find"));
    m_text->setClearButtonEnabled(true);
    label->setBuddy(m_text);

    m_caseSensitive = new QCheckBox(tr("Match &case"), this);
    m_caseSensitive->setObjectName(QStringLiteral("findCaseSensitive"));

    m_nextAction = new QAction(tr("Find &Next"), this);
    m_nextAction->setObjectName(QStringLiteral("findNextAction"));
    m_nextAction->setShortcut(QKeySequence::FindNext);
    m_nextAction->setToolTip(tr("Find the next match (F3)"));
    m_previousAction = new QAction(tr("Find &Previous"), this);
    m_previousAction->setObjectName(QStringLiteral("findPreviousAction"));
    m_previousAction->setShortcut(QKeySequence::FindPrevious);
    m_previousAction->setToolTip(tr("Find the previous match (Shift+F3)"));
    auto* closeAction = new QAction(tr("Close"), this);
    closeAction->setShortcut(Qt::Key_Escape);
    // This context limits Esc to the time when the focus is in the bar, leaving the key free for
    // the rest of the window.
    closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    closeAction->setToolTip(tr("Close the find bar (Esc)"));
    addAction(m_nextAction);
    addAction(m_previousAction);
    // A shortcut acts through the widgets its action is added to. On its button alone, Esc would
    // not work from the text field.
    addAction(closeAction);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("findStatus"));
    // Keeps room for the wrap message, so that the field does not shrink when it appears.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(tr("Search wrapped")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(buttonFor(m_previousAction, QStringLiteral("findPrevious"), this));
    layout->addWidget(buttonFor(m_nextAction, QStringLiteral("findNext"), this));
    layout->addWidget(m_caseSensitive);
    layout->addWidget(m_status);
    layout->addWidget(buttonFor(closeAction, QStringLiteral("findClose"), this));

    connect(m_nextAction, &QAction::triggered, this, &FindBar::findNext);
    connect(m_previousAction, &QAction::triggered, this, &FindBar::findPrevious);
    connect(closeAction, &QAction::triggered, this, &FindBar::close);
    m_text->installEventFilter(this);
    // textEdited reports the user's edits but not setText(), so filling the field in open() starts
    // no search.
    connect(m_text, &QLineEdit::textEdited, this, [this] { find(SearchDirection::Forward, true); });
    connect(m_caseSensitive, &QCheckBox::toggled, this,
            [this] { find(SearchDirection::Forward, true); });
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            // The key is used up here, so neither the field nor a parent widget acts on it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::setPane(TextPane* pane)
{
    m_pane = pane;
    // The old status spoke of a search in the previous pane.
    m_status->clear();
}

void FindBar::open()
{
    if (m_pane && m_pane->selLength() > 0 &&
        m_pane->lineAt(m_pane->selStart()) ==
            m_pane->lineAt(m_pane->selStart() + m_pane->selLength()))
        m_text->setText(m_pane->selectedText());
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void FindBar::close()
{
    // Works without a pane too: the bar hides and closed() is still sent.
    hide();
    if (m_pane)
        m_pane->setFocus(Qt::OtherFocusReason);
    Q_EMIT closed();
}

void FindBar::findNext()
{
    find(SearchDirection::Forward, false);
}

void FindBar::findPrevious()
{
    find(SearchDirection::Backward, false);
}

Qt::CaseSensitivity FindBar::caseSensitivity() const
{
    return m_caseSensitive->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void FindBar::find(SearchDirection direction, bool fromMatchStart)
{
    if (m_text->text().isEmpty() || !m_pane) {
        // With nothing to look for, a step from a hidden bar opens it so that the user can type.
        // open() may fill the field from the selection, but the search waits for the next step.
        // Erasing the text in a visible bar just clears the status.
        m_status->clear();
        if (!isVisible())
            open();
        return;
    }
    // While typing, the match grows in place; stepping moves past it.
    const SearchMatch match =
        fromMatchStart
            ? m_pane->find(m_text->text(), caseSensitivity(), direction, m_pane->selStart())
            : m_pane->findNext(m_text->text(), caseSensitivity(), direction);
    showStatus(match);
}

void FindBar::showStatus(const SearchMatch& match)
{
    if (!match.found())
        m_status->setText(tr("Not found"));
    else if (match.wrapped)
        m_status->setText(tr("Search wrapped"));
    else
        m_status->clear();
}

QString FindBar::statusText() const
{
    return m_status->text();
}

} // namespace zorvane
