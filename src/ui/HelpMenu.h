#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QMainWindow;
class QMenuBar;

namespace zorvane {

// The Help menu: Keyboard Shortcuts, a table of every shortcut of the window, and About Zorvane,
// which names the version, the licence and where the README and the manual page are.
class HelpMenu : public QObject
{
    Q_OBJECT
  public:
    // One row of the shortcut table.
    struct Shortcut
    {
        QString menu;    // where the command is, e.g. "View", or "Text pane"
        QString command; // as the menu names it, without its mnemonic
        QString keys;    // every key sequence of it, as the platform writes them

        friend bool operator==(const Shortcut&, const Shortcut&) = default;
    };

    // Adds the menu at the end of the window's menu bar.
    explicit HelpMenu(QMainWindow* window);

    // Every shortcut of the menus on the bar, in menu order, then the keys the text panes take.
    static QList<Shortcut> shortcutsOf(const QMenuBar& bar);
    static QString aboutText();

  private:
    void showShortcuts();
    void showAbout();

    QMainWindow* m_window;
};

} // namespace zorvane
