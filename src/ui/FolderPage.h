#pragma once

#include <QObject>
#include <QStringList>

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QStackedWidget;

namespace zorvane {

class CompareController;
class DialogService;
class FolderView;
class SettingsStore;
class StatusBar;
struct Settings;

// The folder compare in the main window: a second page beside the compare area holding the
// FolderView. Two folders (chosen, dropped or from the command line) open it; a file pair
// activated in it opens in the compare area, captioned by its relative path, and "Back to
// Folders" returns to the tree as it was left.
class FolderPage : public QObject
{
    Q_OBJECT
  public:
    struct Parts
    {
        QMainWindow* window;
        QStackedWidget* pages; // the compare area's page first
        Settings& settings;
        SettingsStore& store;
        DialogService& dialogs;
        StatusBar* statusBar;
        CompareController* controller;
    };
    explicit FolderPage(const Parts& parts, QObject* parent = nullptr);

    // Compares the paths as folders when there are two and both are folders; false otherwise.
    bool openIfFolders(const QStringList& paths);
    // File > Compare Folders...: asks for folder 1 and folder 2, then compares them.
    void chooseFolders();
    // Adds "Back to Folders" to the menu.
    void addActionsTo(QMenu& view);

    bool isShown() const;
    void goToDifference(bool forward);
    void reload();
    FolderView* view() const { return m_view; }

  private:
    void compare(const QString& folder1, const QString& folder2);
    void openPair(const QString& path1, const QString& path2, const QString& relative);
    void showFolders();

    Parts m_parts;
    FolderView* m_view;
    QAction* m_back = nullptr;
};

} // namespace zorvane
