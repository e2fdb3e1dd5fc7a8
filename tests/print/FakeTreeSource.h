/*
 * Lets a test write a tree as nested values and walks it through the node interface.
 * FakeTreeSource hands out the first root, and a node then makes its first child or next sibling
 * on demand, with null as the end of a level. Nodes hold a reference to the vector they stand in,
 * not a copy, so the tree must outlive them.
 */
#pragma once

#include "print/TreeSource.h"

#include <QString>
#include <vector>

namespace zorvane::testing {

// An in-memory tree described by nested values; nodes are views into it.
struct FakeTreeItem
{
    explicit FakeTreeItem(QString text, bool expanded = false, std::vector<FakeTreeItem> items = {})
        : text(std::move(text)), expanded(expanded), children(std::move(items))
    {
    }

    QString text;
    bool expanded;
    // Selected unless a test clears it, unlike list items, which start unselected.
    bool selected = true;
    std::vector<FakeTreeItem> children;
};

class FakeTreeNode : public TreeNode
{
  public:
    FakeTreeNode(const std::vector<FakeTreeItem>& siblings, std::size_t index)
        : m_siblings(siblings), m_index(index)
    {
    }

    static std::unique_ptr<TreeNode> at(const std::vector<FakeTreeItem>& siblings,
                                        std::size_t index)
    {
        // Covers both an empty child list, asked for index 0, and the step past the last sibling.
        if (index >= siblings.size())
            return nullptr;
        return std::make_unique<FakeTreeNode>(siblings, index);
    }

    QString text() const override { return item().text; }
    qsizetype childCount() const override { return static_cast<qsizetype>(item().children.size()); }
    bool isExpanded() const override { return item().expanded; }
    bool isSelected() const override { return item().selected; }
    std::unique_ptr<TreeNode> firstChild() const override { return at(item().children, 0); }
    std::unique_ptr<TreeNode> nextSibling() const override { return at(m_siblings, m_index + 1); }

  private:
    const FakeTreeItem& item() const { return m_siblings[m_index]; }

    const std::vector<FakeTreeItem>& m_siblings;
    std::size_t m_index;
};

struct FakeTreeSource : TreeSource
{
    std::vector<FakeTreeItem> roots;

    std::unique_ptr<TreeNode> firstNode() const override { return FakeTreeNode::at(roots, 0); }
};

} // namespace zorvane::testing
