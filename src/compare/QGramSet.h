#pragma once

#include "compare/HugePageAllocator.h"
#include "compare/QGrams.h"

#include <QStringView>

#include <cstdint>

namespace zorvane {

// The kept q-grams of a whole text, as a bitset of their hashes. It answers "certainly absent"
// or "maybe present": a pattern with a kept q-gram outside the set cannot occur in the text.
// Hash collisions only ever make it answer "maybe".
class QGramSet
{
  public:
    // Sized for the kept q-grams of a text of the given length (four bits for each).
    explicit QGramSet(qsizetype textLength);

    // Adds the kept q-grams that start at positions [from, to) of the text; true when at least
    // one of them was not in the set before. The text must hold kQ - 1 characters beyond to.
    bool addRange(QStringView strText, qsizetype from, qsizetype to);

    // False when the pattern certainly does not occur in the text the set was built from.
    // Patterns shorter than kQ are always "maybe".
    bool mayContain(QStringView strPattern) const;

  private:
    LargeVector<uint64_t> m_bits;
    int m_shift = 0;
};

} // namespace zorvane
