#pragma once

#include "compare/FolderCompare.h"
#include "ui/FolderCompareRunner.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace zorvane {

class FolderFilterModel;
class FolderTreeModel;

// The folder compare: two folders' union as a tree (state, sizes and times of both sides),
// filled while the compare runs off the UI thread, with progress and Cancel below it. Enter or a
// double-click on a file row asks for that pair to be opened (pairActivated).
class FolderView : public QWidget
{
    Q_OBJECT
  public:
    explicit FolderView(QWidget* parent = nullptr);
    ~FolderView() override;

    // Compares the two folders, leaving out names matching the patterns.
    void compare(const QString& folder1, const QString& folder2, const QStringList& excluded);
    // Walks the same folders again, keeping the row in focus where it still is.
    void reload();
    void cancel();
    bool isComparing() const;
    bool hasFolders() const { return !m_folders[0].isEmpty(); }

    void setShowIdentical(bool show);
    void setExcluded(const QStringList& patterns) { m_excluded = patterns; }

    // Selects the next (or previous) differing file from the current row, opening the folders
    // on the way; false when there is none further.
    bool goToDifference(bool forward);

    QTreeView* tree() const { return m_tree; }
    // The counts of the last compare, as the status bar shows them.
    QString summary() const;

  Q_SIGNALS:
    // A file pair chosen: both paths, and the pair's path relative to the folders.
    void pairActivated(const QString& path1, const QString& path2, const QString& relative);
    void showIdenticalToggled(bool show);
    // A status message: progress, counts, or why a row cannot be opened.
    void message(const QString& text);

  private:
    void takeBatch(const FolderCompareRunner::Batch& batch);
    void finish(std::shared_ptr<const FolderComparison> comparison);
    void activate(const QModelIndex& index);
    void expandDifferences();
    QString progressText() const;
    QModelIndex viewIndex(size_t entry) const;

    FolderTreeModel* m_model;
    FolderFilterModel* m_filter;
    FolderCompareRunner* m_runner;
    QTreeView* m_tree;
    std::array<QLabel*, 2> m_captions;
    QCheckBox* m_showIdentical;
    QWidget* m_progress;
    QProgressBar* m_progressBar;
    QLabel* m_progressLabel;
    QPushButton* m_cancel;
    std::array<QString, 2> m_folders;
    QStringList m_excluded;
    std::shared_ptr<const FolderComparison> m_last;
    size_t m_decided = 0;
    QString m_keptPath; // the row in focus before a reload
};

} // namespace zorvane
