#pragma once

#include <QStringView>

#include "compare/HugePageAllocator.h"

#include <cstdint>

namespace zorvane {

// The q-grams (runs of kQ UTF-16 code units) of a text, kept as a bitset of their hashes. It
// answers "certainly absent" or "maybe present": a pattern with a q-gram outside the set cannot
// occur in the text. Hash collisions only ever make it answer "maybe".
//
// Only one q-gram in kSampling is kept, chosen by its content (its hash), never by its position:
// a q-gram that is kept is kept wherever it occurs, so both answers stay sound, while the memory
// touched shrinks by that factor.
class QGramSet
{
public:
    static constexpr qsizetype kQ = 16;
    static constexpr uint64_t kSampling = 4;

    // Sized for the kept q-grams of a text of the given length (four bits for each).
    explicit QGramSet(qsizetype textLength);

    // Adds the kept q-grams that start at positions [from, to) of the text; true when at least
    // one of them was not in the set before. The text must hold kQ - 1 characters beyond to.
    bool addRange(QStringView strText, qsizetype from, qsizetype to);

    // False when the pattern certainly does not occur in the text the set was built from.
    // Patterns shorter than kQ are always "maybe".
    bool mayContain(QStringView strPattern) const;

private:
    static uint64_t Hash(const char16_t* gram);

    // Calls visit(bucket) for the kept q-grams starting in [from, to) until it returns false;
    // false when it did.
    template <typename Visit>
    bool forEachKeptBucket(const char16_t* text, qsizetype from, qsizetype to, Visit visit) const;

    LargeVector<uint64_t> m_bits;
    int m_shift = 0;
};

} // namespace zorvane
