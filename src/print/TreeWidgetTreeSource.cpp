#include "print/TreeWidgetTreeSource.h"

#include <QTreeWidget>

namespace zorvane {

namespace {

// One item of the widget, with its place among its siblings so that Next needs no search.
class TreeWidgetNode : public TreeNode
{
public:
    TreeWidgetNode(const QTreeWidget& tree, const QTreeWidgetItem* parent, int intIndex)
        : m_tree(tree), m_parent(parent), m_index(intIndex),
          m_item(parent ? parent->child(intIndex) : tree.topLevelItem(intIndex))
    {
    }

    // The sibling at the index, or null past the last one.
    static std::unique_ptr<TreeNode> At(const QTreeWidget& tree, const QTreeWidgetItem* parent,
                                        int intIndex)
    {
        const int intCount = parent ? parent->childCount() : tree.topLevelItemCount();
        if (intIndex >= intCount)
            return nullptr;
        return std::make_unique<TreeWidgetNode>(tree, parent, intIndex);
    }

    QString Text() const override { return m_item->text(0); }
    qsizetype Children() const override { return m_item->childCount(); }
    bool Expanded() const override { return m_item->isExpanded(); }
    bool Selected() const override { return m_item->isSelected(); }
    std::unique_ptr<TreeNode> Child() const override { return At(m_tree, m_item, 0); }
    std::unique_ptr<TreeNode> Next() const override { return At(m_tree, m_parent, m_index + 1); }

private:
    const QTreeWidget& m_tree;
    const QTreeWidgetItem* m_parent;
    int m_index;
    const QTreeWidgetItem* m_item;
};

} // namespace

TreeWidgetTreeSource::TreeWidgetTreeSource(const QTreeWidget& tree) : m_tree(tree) {}

std::unique_ptr<TreeNode> TreeWidgetTreeSource::FirstNode() const
{
    return TreeWidgetNode::At(m_tree, nullptr, 0);
}

} // namespace zorvane
