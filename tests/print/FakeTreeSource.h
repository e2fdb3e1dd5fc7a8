#pragma once

#include "print/TreeSource.h"

#include <QString>
#include <vector>

namespace zorvane::testing {

// An in-memory tree described by nested values; nodes are views into it.
struct FakeTreeItem
{
    explicit FakeTreeItem(QString strText, bool blnExpanded = false,
                          std::vector<FakeTreeItem> items = {})
        : text(std::move(strText)), expanded(blnExpanded), children(std::move(items))
    {
    }

    QString text;
    bool expanded;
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

    static std::unique_ptr<TreeNode> At(const std::vector<FakeTreeItem>& siblings,
                                        std::size_t index)
    {
        if (index >= siblings.size())
            return nullptr;
        return std::make_unique<FakeTreeNode>(siblings, index);
    }

    QString Text() const override { return Item().text; }
    qsizetype Children() const override { return static_cast<qsizetype>(Item().children.size()); }
    bool Expanded() const override { return Item().expanded; }
    bool Selected() const override { return Item().selected; }
    std::unique_ptr<TreeNode> Child() const override { return At(Item().children, 0); }
    std::unique_ptr<TreeNode> Next() const override { return At(m_siblings, m_index + 1); }

private:
    const FakeTreeItem& Item() const { return m_siblings[m_index]; }

    const std::vector<FakeTreeItem>& m_siblings;
    std::size_t m_index;
};

struct FakeTreeSource : TreeSource
{
    std::vector<FakeTreeItem> roots;

    std::unique_ptr<TreeNode> FirstNode() const override { return FakeTreeNode::At(roots, 0); }
};

} // namespace zorvane::testing
