/*
 * Walks a QTreeWidget one node at a time: firstNode gives a node for the first top-level item, and
 * a node makes its first child or next sibling when asked. All of them come from at, which turns
 * an index past the end into the null that ends a walk. Nodes point to the widget's items and do
 * not own them.
 */
#include "print/TreeWidgetTreeSource.h"

#include <QTreeWidget>

namespace zorvane {

namespace {

// One item of the widget, with its place among its siblings so that Next needs no search.
class TreeWidgetNode : public TreeNode
{
  public:
    // A null parent stands for the top level. The index must be in range, which at checks first.
    TreeWidgetNode(const QTreeWidget& tree, const QTreeWidgetItem* parent, int index)
        : m_tree(tree), m_parent(parent), m_index(index),
          m_item(parent ? parent->child(index) : tree.topLevelItem(index))
    {
    }

    // The sibling at the index, or null past the last one.
    static std::unique_ptr<TreeNode> at(const QTreeWidget& tree, const QTreeWidgetItem* parent,
                                        int index)
    {
        const int count = parent ? parent->childCount() : tree.topLevelItemCount();
        if (index >= count)
            return nullptr;
        return std::make_unique<TreeWidgetNode>(tree, parent, index);
    }

    QString text() const override { return m_item->text(0); }
    qsizetype childCount() const override { return m_item->childCount(); }
    bool isExpanded() const override { return m_item->isExpanded(); }
    bool isSelected() const override { return m_item->isSelected(); }
    std::unique_ptr<TreeNode> firstChild() const override { return at(m_tree, m_item, 0); }
    std::unique_ptr<TreeNode> nextSibling() const override
    {
        return at(m_tree, m_parent, m_index + 1);
    }

  private:
    const QTreeWidget& m_tree;
    const QTreeWidgetItem* m_parent;
    // Fixed when the node is made: adding or removing earlier siblings during a walk would make
    // nextSibling repeat or skip an item.
    int m_index;
    const QTreeWidgetItem* m_item;
};

} // namespace

TreeWidgetTreeSource::TreeWidgetTreeSource(const QTreeWidget& tree) : m_tree(tree) {}

std::unique_ptr<TreeNode> TreeWidgetTreeSource::firstNode() const
{
    return TreeWidgetNode::at(m_tree, nullptr, 0);
}

} // namespace zorvane
