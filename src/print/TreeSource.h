#pragma once

#include "print/TreeNode.h"

#include <memory>

namespace zorvane {

// A tree to print.
class TreeSource
{
  public:
    virtual ~TreeSource() = default;

    // The first node of the tree's node collection, or null when the tree has no nodes.
    virtual std::unique_ptr<TreeNode> firstNode() const = 0;
};

} // namespace zorvane
