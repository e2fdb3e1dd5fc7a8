#pragma once

#include <QTreeWidget>

#include <optional>

namespace zorvane {

// A folder list: the folders from the root down to the current one, then the current folder's
// subfolders. Opening an entry (a double click) makes it the current folder; merely highlighting
// one (a single click, the arrow keys) changes nothing. Enter is left to the dialog.
class FolderList : public QTreeWidget
{
    Q_OBJECT
  public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Moves to folder; on failure returns why and leaves the list as it was.
    std::optional<QString> setPath(const QString& folder);
    // The folder an entry stands for.
    static QString folderOf(const QTreeWidgetItem* item);

  Q_SIGNALS:
    void pathChanged(const QString& path);
    // An entry the user opened could not be opened.
    void openFailed(const QString& description);

  protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void open(QTreeWidgetItem* item);

    QString m_path;
};

} // namespace zorvane
