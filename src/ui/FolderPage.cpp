/*
 * Ties the folder view to the main window: it feeds the view folders and stored settings, and
 * sends its messages to the status bar. Both ways in, openIfFolders() and chooseFolders(), end in
 * compare(), which shows the page and starts the view. An activated pair comes back through
 * openPair(), which switches to the compare area and enables the way back.
 */
#include "ui/FolderPage.h"

#include "app/FolderCompareSettings.h"
#include "app/Settings.h"
#include "compare/FileNameBytes.h"
#include "compare/FolderReport.h"
#include "ui/CompareController.h"
#include "ui/DialogService.h"
#include "ui/FolderView.h"
#include "ui/ProgramTitle.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTreeView>

namespace zorvane {

FolderPage::FolderPage(const Parts& parts, QObject* parent)
    : QObject(parent), m_parts(parts), m_view(new FolderView(parts.pages))
{
    m_parts.pages->addWidget(m_view);
    // Set before the toggle is connected below, so that loading the setting does not write it
    // straight back to the store.
    m_view->setShowIdentical(FolderCompareSettings::load(m_parts.store).showIdentical);
    connect(m_view, &FolderView::message, m_parts.statusBar, &StatusBar::setMessage);
    connect(m_view, &FolderView::pairActivated, this, &FolderPage::openPair);
    connect(m_view, &FolderView::showIdenticalToggled, this, [this](bool show) {
        if (!FolderCompareSettings::saveShowIdentical(m_parts.store, show))
            m_parts.statusBar->setMessage(QStringLiteral("The setting could not be saved."));
    });
}

void FolderPage::addActionsTo(QMenu& view)
{
    m_back = view.addAction(QStringLiteral("&Back to Folders"), this, &FolderPage::showFolders);
    m_back->setObjectName(QStringLiteral("mnuViewBackToFolders"));
    m_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // Stays disabled until openPair() has opened a pair, as there is nothing to go back from
    // before that.
    m_back->setEnabled(false);
}

bool FolderPage::openIfFolders(const QStringList& paths)
{
    if (paths.size() != 2)
        return false;
    // By their bytes, so that a name that is not UTF-8 is found as it is.
    std::array<std::string, 2> bytes;
    for (size_t side = 0; side < 2; ++side)
        bytes[side] = encodeFileName(paths[qsizetype(side)]).toStdString();
    // Nothing has changed yet at this point, so after false the caller can treat the paths as
    // something else.
    if (!bothFolders(bytes))
        return false;
    compare(paths[0], paths[1]);
    return true;
}

void FolderPage::chooseFolders()
{
    const std::optional<QString> first = m_parts.dialogs.getExistingFolder(
        m_parts.window, QStringLiteral("Select Folder #1"), m_parts.settings.defaultDirectory1);
    // Giving up in either dialog leaves the page and its last compare as they were.
    if (!first)
        return;
    const std::optional<QString> second = m_parts.dialogs.getExistingFolder(
        m_parts.window, QStringLiteral("Select Folder #2"), m_parts.settings.defaultDirectory2);
    if (second)
        compare(*first, *second);
}

bool FolderPage::isShown() const
{
    return m_parts.pages->currentWidget() == m_view;
}

void FolderPage::goToDifference(bool forward)
{
    if (!m_view->goToDifference(forward))
        m_parts.statusBar->setMessage(forward ? QStringLiteral("No more differing files below.")
                                              : QStringLiteral("No more differing files above."));
}

void FolderPage::reload()
{
    // The patterns are read again, so a change to them since the last compare takes effect here.
    m_view->setExcluded(FolderCompareSettings::load(m_parts.store).excluded);
    m_view->reload();
}

void FolderPage::compare(const QString& folder1, const QString& folder2)
{
    showFolders();
    m_view->compare(folder1, folder2, FolderCompareSettings::load(m_parts.store).excluded);
}

void FolderPage::showFolders()
{
    m_parts.pages->setCurrentWidget(m_view);
    m_parts.window->setWindowTitle(ProgramTitle);
    m_view->tree()->setFocus();
    // During a compare summary() is empty and would replace the progress message with nothing.
    if (!m_view->isComparing())
        m_parts.statusBar->setMessage(m_view->summary());
}

// The pair opens in the compare area by the selected method, each side captioned with the name
// of its folder and the pair's path under it.
void FolderPage::openPair(const QString& path1, const QString& path2, const QString& relative)
{
    std::array<QString, 2> captions;
    const QStringList paths{path1, path2};
    for (size_t side = 0; side < 2; ++side) {
        // Each path must end in a slash and the relative path. For "/a/left/src/x.c" and
        // "src/x.c", 7 + 1 characters are cut, leaving "/a/left", and the caption becomes
        // "left/src/x.c".
        const QString folder = paths[qsizetype(side)].chopped(relative.size() + 1);
        captions[side] = QDir(folder).dirName() + QLatin1Char('/') + relative;
    }
    m_parts.pages->setCurrentIndex(0);
    // The action is null when addActionsTo() has not been called.
    if (m_back)
        m_back->setEnabled(true);
    m_parts.controller->openFromCommandLine(paths, captions);
}

} // namespace zorvane
