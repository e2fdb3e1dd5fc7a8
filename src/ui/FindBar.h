#pragma once

#include "ui/TextSearch.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace zorvane {

class TextPane;

// A bar for finding text in one pane: the text to find, a case-sensitive toggle, next and
// previous (Enter / Shift+Enter in the field, F3 / Shift+F3 anywhere in the window while the bar
// or a menu holds the actions), and a status that says when the search wrapped or found nothing.
// Typing searches as you type from where the last match began. Esc or the close button hides the
// bar and gives the focus back to the pane.
class FindBar : public QWidget
{
    Q_OBJECT
  public:
    explicit FindBar(QWidget* parent = nullptr);

    // The pane to search: the window passes the focused one.
    void setPane(TextPane* pane);
    TextPane* pane() const { return m_pane; }

    // Shows the bar with its field focused and its text selected; a selection within one line of
    // the pane becomes the text to find.
    void open();

    // F3 and Shift+F3; the window may put them in a menu so that they work while the bar is hidden.
    QAction* findNextAction() const { return m_nextAction; }
    QAction* findPreviousAction() const { return m_previousAction; }

    QString statusText() const;

  public Q_SLOTS:
    void findNext();
    void findPrevious();
    void close();

  Q_SIGNALS:
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void find(SearchDirection direction, bool fromMatchStart);
    void showStatus(const SearchMatch& match);
    Qt::CaseSensitivity caseSensitivity() const;

    QPointer<TextPane> m_pane;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_caseSensitive = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_nextAction = nullptr;
    QAction* m_previousAction = nullptr;
};

} // namespace zorvane
