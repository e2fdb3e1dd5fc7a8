/*
 * Shows a folder compare as a tree that fills while the compare runs. reload() empties the model
 * and starts the runner; takeBatch() then adds rows and verdicts, and finish() settles the states,
 * opens the folders with differences and restores the current row. The tree shows the filter, not
 * the model, so its indexes are mapped to the source before an entry is looked up, and viewIndex()
 * goes the other way. The finished comparison is kept in m_last, which is null while a compare
 * runs; summary() and activate() depend on it.
 */
#include "ui/FolderView.h"

#include "compare/FileNameBytes.h"
#include "ui/FolderFilterModel.h"
#include "ui/FolderTreeModel.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zorvane {

namespace {

// Folders and patterns go through the same conversion, so both reach the compare as file name
// bytes.
std::string pathBytes(const QString& path)
{
    const QByteArray bytes = encodeFileName(path);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// A file pair that can be opened in the compare view: a file (or a link to one) on both sides.
bool isOpenablePair(const FolderEntry& entry)
{
    return entry.sides[0].type == EntryType::Regular && entry.sides[1].type == EntryType::Regular;
}

// Wider than a difference in contents: an unreadable or uncompared file counts too. Folder pairs
// are passed over because the entries under them are visited on their own.
bool isDifferingFile(const FolderEntry& entry)
{
    return entry.state != EntryState::Identical && entry.state != EntryState::Pending &&
           !entry.isFolderPair();
}

} // namespace

FolderView::FolderView(QWidget* parent)
    : QWidget(parent), m_model(new FolderTreeModel(this)), m_filter(new FolderFilterModel(this)),
      m_runner(new FolderCompareRunner(this)), m_tree(new QTreeView(this))
{
    setObjectName(QStringLiteral("fraFolders"));
    m_filter->setSourceModel(m_model);
    m_tree->setObjectName(QStringLiteral("tvwFolders"));
    m_tree->setAccessibleName(QStringLiteral("Folder comparison"));
    m_tree->setModel(m_filter);
    // Lets the tree measure one row instead of each, which matters with very many rows; it
    // requires that rows be equally high.
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->header()->setStretchLastSection(false);
    m_tree->setColumnWidth(FolderTreeModel::Name, 280);
    m_tree->setColumnWidth(FolderTreeModel::State, 150);

    auto* captions = new QHBoxLayout;
    for (int side = 0; side < 2; ++side) {
        auto* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("lblFolder") + QString::number(side + 1));
        caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_captions[size_t(side)] = caption;
        captions->addWidget(caption, 1);
    }
    m_showIdentical = new QCheckBox(QStringLiteral("Show &identical"), this);
    m_showIdentical->setObjectName(QStringLiteral("chkShowIdentical"));
    // Matches the filter's own starting value, and comes before the connection so that no toggle
    // is announced.
    m_showIdentical->setChecked(true);
    captions->addWidget(m_showIdentical);
    connect(m_showIdentical, &QCheckBox::toggled, this, [this](bool show) {
        m_filter->setShowIdentical(show);
        Q_EMIT showIdenticalToggled(show);
    });

    m_progress = new QWidget(this);
    auto* progress = new QHBoxLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    m_progressBar = new QProgressBar(m_progress);
    // An empty range makes the bar show activity without a percentage, since the total is unknown
    // during the walk.
    m_progressBar->setRange(0, 0);
    m_progressBar->setAccessibleName(QStringLiteral("Folder compare progress"));
    m_progressLabel = new QLabel(m_progress);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_progress);
    m_cancel->setObjectName(QStringLiteral("cmdCancelFolders"));
    progress->addWidget(m_progressBar, 1);
    progress->addWidget(m_progressLabel);
    progress->addWidget(m_cancel);
    m_progress->hide();
    connect(m_cancel, &QPushButton::clicked, this, &FolderView::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(captions);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_progress);

    // The runner sends these from its timer on the UI thread, so the model can be changed in the
    // slots without a lock.
    connect(m_runner, &FolderCompareRunner::batchReady, this, &FolderView::takeBatch);
    connect(m_runner, &FolderCompareRunner::finished, this, &FolderView::finish);
    connect(m_tree, &QTreeView::activated, this, &FolderView::activate);
}

FolderView::~FolderView() = default;

void FolderView::compare(const QString& folder1, const QString& folder2,
                         const QStringList& excluded)
{
    m_folders = {folder1, folder2};
    m_excluded = excluded;
    m_keptPath.clear();
    reload();
}

void FolderView::reload()
{
    if (!hasFolders())
        return;
    // Must be read before the model is cleared, which drops the current row. If no row is current,
    // as when one reload soon follows another, the path noted earlier stays.
    if (const QModelIndex current = m_filter->mapToSource(m_tree->currentIndex());
        current.isValid())
        m_keptPath = decodeFileName(m_model->entry(size_t(FolderTreeModel::entryOf(current))).path);
    m_model->clear();
    // From here until finish() there is no summary and no pair can be opened.
    m_last.reset();
    m_decided = 0;
    // The path is put in last, so a "%1" within a folder's name is not taken for a marker.
    for (int side = 0; side < 2; ++side)
        m_captions[size_t(side)]->setText(
            QStringLiteral("Folder %1: %2")
                .arg(side + 1)
                .arg(QDir::toNativeSeparators(m_folders[size_t(side)])));
    FolderCompareOptions options;
    std::vector<std::string> patterns;
    for (const QString& pattern : m_excluded)
        patterns.push_back(pathBytes(pattern));
    options.excluded = ExcludePatterns(std::move(patterns));
    options.intoOneSided = true;
    // start() first ends a compare still running and discards what it had not delivered, so no
    // entry of the old walk reaches the emptied model.
    m_runner->start({pathBytes(m_folders[0]), pathBytes(m_folders[1])}, std::move(options));
    m_progressLabel->setText(progressText());
    m_progress->show();
    Q_EMIT message(QStringLiteral("Comparing folders..."));
}

void FolderView::cancel()
{
    // This only asks the compare to stop. The progress row stays until the runner reports the end
    // and finish() shows the partial result.
    m_runner->cancel();
}

bool FolderView::isComparing() const
{
    return m_runner->isRunning();
}

void FolderView::setShowIdentical(bool show)
{
    // Going through the box keeps it and the filter in agreement. Setting the value it already has
    // sends no signal.
    m_showIdentical->setChecked(show);
}

QString FolderView::progressText() const
{
    // The roots are not counted: 11 entries held read as 10 listed. The test keeps an empty model
    // from wrapping below zero.
    return QStringLiteral("%1 entries listed, %2 files compared")
        .arg(qulonglong(m_model->entryCount() > 0 ? m_model->entryCount() - 1 : 0))
        .arg(qulonglong(m_decided));
}

void FolderView::takeBatch(const FolderCompareRunner::Batch& batch)
{
    // Rows go in before verdicts, because the model ignores a verdict for an entry it does not
    // hold yet.
    for (const auto& [index, entry] : batch.found)
        m_model->addEntry(index, entry);
    for (const FolderCompareRunner::Verdict& verdict : batch.decided)
        m_model->setState(verdict.index, verdict.state, verdict.errors);
    m_decided += batch.decided.size();
    m_progressLabel->setText(progressText());
}

void FolderView::finish(std::shared_ptr<const FolderComparison> comparison)
{
    m_last = std::move(comparison);
    // The states must be settled before the folders are expanded, as that step picks them by
    // state.
    m_model->settle(m_last->entries);
    m_progress->hide();
    expandDifferences();
    // Back to the row in focus before a reload, else the first row.
    QModelIndex focus = m_filter->index(0, 0);
    // Looked up by path, since a new walk may number the entries differently. If the row is gone
    // or hidden by the filter, the first row is used.
    for (size_t k = 1; k < m_model->entryCount() && !m_keptPath.isEmpty(); ++k)
        if (decodeFileName(m_model->entry(k).path) == m_keptPath && viewIndex(k).isValid())
            focus = viewIndex(k);
    m_tree->setCurrentIndex(focus);
    // Done once at the end rather than with each batch; the name and state columns keep their
    // widths.
    for (int column = FolderTreeModel::Size1; column < FolderTreeModel::ColumnCount; ++column)
        m_tree->resizeColumnToContents(column);
    Q_EMIT message(summary());
}

QString FolderView::summary() const
{
    if (!m_last)
        return {};
    std::array<qsizetype, 5> counts{}; // identical, different, only 1, only 2, other
    for (size_t k = 1; k < m_last->entries.size(); ++k) {
        const FolderEntry& entry = m_last->entries[k];
        // A folder pair with three differing files adds 3 to the different count, not 4. An
        // identical folder pair is counted like a file: with two identical files in it, it adds 3.
        if (entry.isFolderPair() && entry.state == EntryState::Different)
            continue; // a folder holding differences: its rows count them
        switch (entry.state) {
        case EntryState::Identical:
            ++counts[0];
            break;
        case EntryState::Different:
            ++counts[1];
            break;
        case EntryState::OnlyIn1:
            ++counts[2];
            break;
        case EntryState::OnlyIn2:
            ++counts[3];
            break;
        // Takes the remaining states, among them entries still pending when the compare was
        // cancelled.
        default:
            ++counts[4];
            break;
        }
    }
    QString text = m_last->cancelled ? QStringLiteral("Folder compare cancelled: ") : QString();
    text += QStringLiteral("%1 identical, %2 different, %3 only in folder 1, %4 only in folder 2")
                .arg(counts[0])
                .arg(counts[1])
                .arg(counts[2])
                .arg(counts[3]);
    if (counts[4] > 0)
        text += QStringLiteral(", %1 other").arg(counts[4]);
    if (m_last->leftOut > 0)
        text += QStringLiteral("; %1 left out by the patterns").arg(m_last->leftOut);
    return text + QLatin1Char('.');
}

// Invalid for the roots and for a row the filter hides, so callers that need a visible row test
// the result.
QModelIndex FolderView::viewIndex(size_t entry) const
{
    return m_filter->mapFromSource(m_model->indexOfEntry(entry));
}

// Opens every folder that holds a difference, so that the differences show at once.
void FolderView::expandDifferences()
{
    // Keeps the tree from repainting after each folder it opens.
    m_tree->setUpdatesEnabled(false);
    for (size_t k = 1; k < m_model->entryCount(); ++k) {
        const FolderEntry& entry = m_model->entry(k);
        if (entry.isFolderPair() && entry.state == EntryState::Different)
            m_tree->expand(viewIndex(k));
    }
    m_tree->setUpdatesEnabled(true);
}

void FolderView::activate(const QModelIndex& index)
{
    const qsizetype entryIndex = FolderTreeModel::entryOf(m_filter->mapToSource(index));
    // Neither the invalid index (-1) nor the roots (0) can be opened, and the full paths below
    // need the finished comparison.
    if (entryIndex <= 0 || !m_last)
        return;
    const FolderEntry& entry = m_model->entry(size_t(entryIndex));
    if (!isOpenablePair(entry)) {
        // Activating a folder gives no message, as the tree itself may open or close it then.
        if (entry.sides[0].type != EntryType::Folder && entry.sides[1].type != EntryType::Folder)
            Q_EMIT message(QStringLiteral("Only a file on both sides can be opened: ") +
                           FolderTreeModel::stateText(entry) + QLatin1Char('.'));
        return;
    }
    Q_EMIT pairActivated(decodeFileName(m_last->sidePath(0, entry)),
                         decodeFileName(m_last->sidePath(1, entry)), decodeFileName(entry.path));
}

bool FolderView::goToDifference(bool forward)
{
    const qsizetype count = qsizetype(m_model->entryCount());
    qsizetype at = FolderTreeModel::entryOf(m_filter->mapToSource(m_tree->currentIndex()));
    // With no current row the search starts just outside the list: among 5 entries, forward begins
    // at 1 and backward at 4. Entry 0 is not visited either way.
    if (at <= 0)
        at = forward ? 0 : count;
    for (qsizetype k = at + (forward ? 1 : -1); k > 0 && k < count; k += forward ? 1 : -1) {
        if (!isDifferingFile(m_model->entry(size_t(k))) || !viewIndex(size_t(k)).isValid())
            continue;
        const QModelIndex target = viewIndex(size_t(k));
        // scrollTo() also opens collapsed folders above the row, so a difference deep in the tree
        // comes into view.
        m_tree->scrollTo(target);
        m_tree->setCurrentIndex(target);
        Q_EMIT message(decodeFileName(m_model->entry(size_t(k)).path) + QStringLiteral(": ") +
                       FolderTreeModel::stateText(m_model->entry(size_t(k))));
        return true;
    }
    // The search does not wrap round; the current row stays where it was and the caller tells the
    // user.
    return false;
}

} // namespace zorvane
