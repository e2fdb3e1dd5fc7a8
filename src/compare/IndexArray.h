#pragma once

#include "compare/HugePageAllocator.h"

#include "compare/Sizes.h"

#include <cstdint>
#include <limits>

namespace zorvane {

// An array of text offsets or line indices, each -1 or between 0 and a limit given up front: 32
// bits an element when the limit allows, else 64 (texts of 2^31 units or more), so that the usual
// texts touch half the memory. Which of the two it holds is fixed at assign() or reserve().
class IndexArray
{
  public:
    // True when values up to limit need 64 bits.
    static bool needsWide(qsizetype limit) { return limit >= std::numeric_limits<int32_t>::max(); }

    // count elements of the given value.
    void assign(size_t count, qsizetype limit, qsizetype value)
    {
        m_wide = needsWide(limit);
        clearOther();
        if (m_wide)
            m_wideValues.assign(count, value);
        else
            m_narrowValues.assign(count, int32_t(value));
    }

    // Room for count elements to come, none yet; only the memory used is ever touched.
    void reserve(size_t count, qsizetype limit)
    {
        m_wide = needsWide(limit);
        clearOther();
        if (m_wide)
            m_wideValues.reserve(count);
        else
            m_narrowValues.reserve(count);
    }

    [[gnu::always_inline]] inline void push_back(qsizetype value)
    {
        if (m_wide)
            m_wideValues.push_back(value);
        else
            m_narrowValues.push_back(int32_t(value));
    }

    size_t size() const { return m_wide ? m_wideValues.size() : m_narrowValues.size(); }

    qsizetype operator[](size_t i) const
    {
        return m_wide ? m_wideValues[i] : qsizetype(m_narrowValues[i]);
    }

    void set(size_t i, qsizetype value)
    {
        if (m_wide)
            m_wideValues[i] = value;
        else
            m_narrowValues[i] = int32_t(value);
    }

    // Where element i lies, for a prefetch.
    const void* address(size_t i) const
    {
        return m_wide ? static_cast<const void*>(&m_wideValues[i])
                      : static_cast<const void*>(&m_narrowValues[i]);
    }

  private:
    void clearOther()
    {
        if (m_wide)
            LargeVector<int32_t>().swap(m_narrowValues);
        else
            LargeVector<qsizetype>().swap(m_wideValues);
    }

    bool m_wide = false;
    LargeVector<int32_t> m_narrowValues;
    LargeVector<qsizetype> m_wideValues;
};

} // namespace zorvane
