#pragma once

#include "print/TreeSource.h"

class QTreeWidget;

namespace zorvane {

// A QTreeWidget as a tree to print: its first top-level item is the first node, a node's text is
// its first column, and Expanded and Selected follow the widget.
class TreeWidgetTreeSource : public TreeSource
{
  public:
    // The widget must outlive the source and the nodes taken from it.
    explicit TreeWidgetTreeSource(const QTreeWidget& tree);

    std::unique_ptr<TreeNode> firstNode() const override;

  private:
    const QTreeWidget& m_tree;
};

} // namespace zorvane
