/*
 * Hashes and compares single lines under given whitespace and case options. When the options
 * overlook nothing, both work on the raw bytes; otherwise both draw units from the same Reader,
 * which drops or folds what the options overlook. Lines that compare equal therefore hash equal,
 * which a hash table of lines relies on, so a change to what one of them overlooks has to reach
 * the other.
 */
#pragma once

#include "compare/AlignOptions.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zorvane {

// A line's text as the aligned compare's options see it: hashing and equality that overlook what
// the options overlook. Letters are folded for ignoreCase in ASCII and, for UTF-16 text, in
// Latin-1 as well. Unit: char8_t (ASCII, UTF-8 or Latin-1 bytes) or char16_t.
template <typename Unit> class LineKey
{
  public:
    using View = std::basic_string_view<Unit>;

    explicit LineKey(const AlignOptions& options)
        : m_options(options),
          m_exact(options.whitespace == WhitespaceRule::Exact && !options.ignoreCase)
    {
    }

    uint64_t hash(View line) const { return m_exact ? hashExact(line) : hashNormal(line); }

    bool equal(View a, View b) const
    {
        if (m_exact)
            return a.size() == b.size() &&
                   std::memcmp(a.data(), b.data(), a.size() * sizeof(Unit)) == 0;
        // Lines of different raw lengths can be equal here, so the readers run in step; one that
        // ends first gives -1 against a unit, and the lines differ.
        Reader x(a, m_options), y(b, m_options);
        for (;;) {
            const int32_t u = x.next();
            if (u != y.next())
                return false;
            if (u < 0)
                return true;
        }
    }

    // True for a line that holds nothing (only spaces, when spaces are overlooked).
    bool isBlank(View line) const
    {
        if (m_options.whitespace == WhitespaceRule::Exact)
            return line.empty();
        for (const Unit unit : line)
            if (!isSpace(unit))
                return false;
        return true;
    }

    static bool isSpace(Unit unit)
    {
        return unit == Unit(' ') || unit == Unit('\t') || unit == Unit('\r') ||
               unit == Unit('\v') || unit == Unit('\f');
    }

  private:
    // The units the options see, one at a time; -1 at the end.
    class Reader
    {
      public:
        Reader(View line, const AlignOptions& options) : m_line(line), m_options(options) {}

        int32_t next()
        {
            while (m_at < m_line.size()) {
                const Unit unit = m_line[m_at++];
                if (!isSpace(unit))
                    return fold(unit);
                if (m_options.whitespace == WhitespaceRule::Exact)
                    return int32_t(unit);
                if (m_options.whitespace == WhitespaceRule::IgnoreAll)
                    continue;
                // A run of spaces counts as one ' ', or as nothing when it reaches the end of the
                // line: "a \t b " reads as a, ' ', b, then -1. A leading run still gives its ' '.
                while (m_at < m_line.size() && isSpace(m_line[m_at]))
                    ++m_at;
                if (m_at < m_line.size())
                    return ' ';
            }
            return -1;
        }

      private:
        int32_t fold(Unit unit) const
        {
            const auto code = int32_t(unit);
            if (!m_options.ignoreCase)
                return code;
            if (code >= 'A' && code <= 'Z')
                return code + 32;
            // Latin-1 capitals lie 32 below their small letters, as 0xC9 and 0xE9; 0xD7 is the
            // multiplication sign. Bytes are left alone, since one in this range may belong to a
            // UTF-8 sequence.
            if (sizeof(Unit) > 1 && code >= 0xC0 && code <= 0xDE && code != 0xD7)
                return code + 32;
            return code;
        }

        View m_line;
        const AlignOptions& m_options;
        size_t m_at = 0;
    };

    static uint64_t mix(uint64_t h, uint64_t word)
    {
        h ^= word;
        h *= 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }

    static uint64_t hashExact(View line)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
        size_t left = line.size() * sizeof(Unit);
        uint64_t h = 0x84222325CBF29CE4ull ^ left;
        for (; left >= 8; left -= 8, bytes += 8) {
            uint64_t word;
            std::memcpy(&word, bytes, 8);
            h = mix(h, word);
        }
        // At most 7 bytes remain, so the zeroed word holds them all: 5 char16_t units are 10
        // bytes, one full word and a tail of 2.
        uint64_t tail = 0;
        std::memcpy(&tail, bytes, left);
        return mix(h, tail ^ (uint64_t(left) << 56));
    }

    uint64_t hashNormal(View line) const
    {
        // The raw length stays out of this hash, because equal lines may differ in it.
        Reader reader(line, m_options);
        uint64_t h = 0x84222325CBF29CE4ull;
        for (int32_t unit; (unit = reader.next()) >= 0;)
            h = mix(h, uint64_t(unit));
        return h;
    }

    AlignOptions m_options;
    bool m_exact;
};

} // namespace zorvane
