#pragma once

#include "compare/CompareResult.h"

#include <QList>
#include <QTextCharFormat>
#include <QTextLayout>

#include <vector>

namespace zorvane {

// The highlighted ranges of a text, kept as layers of one look (colour and/or weight) each, with
// the ranges of a layer sorted and merged.
class TextHighlights
{
  public:
    void clear() { m_layers.clear(); }
    // Gives the ranges (clipped to a text of textSize characters) this format, joining the layer
    // of the same format when there is one.
    void add(const QTextCharFormat& format, const std::vector<Highlight>& ranges,
             qsizetype textSize);
    // The formats of the text from..to, as ranges counted from `from`.
    QList<QTextLayout::FormatRange> formats(qsizetype from, qsizetype to) const;
    // The format the highlights give one character (empty when it has none).
    QTextCharFormat formatAt(qsizetype offset) const;

  private:
    struct Layer
    {
        QTextCharFormat format;
        std::vector<Highlight> ranges;
    };

    QList<Layer> m_layers;
};

} // namespace zorvane
