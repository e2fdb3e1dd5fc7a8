#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace zorvane {

// The q-grams (runs of kQ UTF-16 code units) of a text, kept as a bitset of their hashes. It
// answers "certainly absent" or "maybe present": a pattern with a q-gram outside the set cannot
// occur in the text. Hash collisions only ever make it answer "maybe".
class QGramSet
{
public:
    static constexpr qsizetype kQ = 8;

    // Sized for the q-grams of a text of the given length (about half a byte per character).
    explicit QGramSet(qsizetype textLength);

    // Adds the q-grams that start at positions [from, to) of the text; true when at least one of
    // them was not in the set before. The text must hold kQ - 1 characters beyond to.
    bool addRange(QStringView strText, qsizetype from, qsizetype to);

    // False when the pattern certainly does not occur in the text the set was built from.
    // Patterns shorter than kQ are always "maybe".
    bool mayContain(QStringView strPattern) const;

private:
    uint64_t bucketOf(const char16_t* gram) const;

    std::vector<uint64_t> m_bits;
    int m_shift = 0;
};

} // namespace zorvane
