#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

namespace zorvane {

// A node of a tree to print, with the ways to its first child and its next sibling.
class TreeNode
{
  public:
    virtual ~TreeNode() = default;

    virtual QString text() const = 0;
    virtual qsizetype childCount() const = 0;
    // True when the node's children are shown.
    virtual bool isExpanded() const = 0;
    virtual bool isSelected() const = 0;
    // The first child, or null.
    virtual std::unique_ptr<TreeNode> firstChild() const = 0;
    // The next sibling, or null.
    virtual std::unique_ptr<TreeNode> nextSibling() const = 0;
};

} // namespace zorvane
