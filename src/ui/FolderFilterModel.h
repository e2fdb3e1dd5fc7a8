#pragma once

#include <QSortFilterProxyModel>

namespace zorvane {

// The folder tree with its identical rows hidden or shown ("Show identical"). A folder holding a
// difference is never identical, so hiding identical rows never hides one.
class FolderFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
  public:
    explicit FolderFilterModel(QObject* parent = nullptr);

    bool showsIdentical() const { return m_showIdentical; }
    void setShowIdentical(bool show);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    bool m_showIdentical = true;
};

} // namespace zorvane
