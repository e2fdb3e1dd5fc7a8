#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zorvane {

// A table of entries indexed from 0 to its highest index. Writing entry k makes k the highest
// index: entries below k are kept, entries above it dropped, new entries take T's default.
template <typename T> class IndexedTable
{
  public:
    IndexedTable(const char* name, qsizetype highestIndex)
        : m_name(name), m_entries(static_cast<std::size_t>(highestIndex + 1))
    {
    }

    qsizetype highestIndex() const { return static_cast<qsizetype>(m_entries.size()) - 1; }

    const T& at(qsizetype index) const
    {
        if (index < 0 || index > highestIndex())
            throw std::out_of_range(describe(index));
        return m_entries[static_cast<std::size_t>(index)];
    }

    void assign(qsizetype index, T value)
    {
        if (index < 0)
            throw std::out_of_range(describe(index));
        m_entries.resize(static_cast<std::size_t>(index) + 1);
        m_entries.back() = std::move(value);
    }

  private:
    std::string describe(qsizetype index) const
    {
        return std::string(m_name) + ": index " + std::to_string(index) + " is out of range 0 to " +
               std::to_string(highestIndex());
    }

    const char* m_name;
    std::vector<T> m_entries;
};

} // namespace zorvane
