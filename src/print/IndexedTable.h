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
    IndexedTable(const char* szName, qsizetype intHighestIndex)
        : m_name(szName), m_entries(static_cast<std::size_t>(intHighestIndex + 1))
    {
    }

    qsizetype HighestIndex() const { return static_cast<qsizetype>(m_entries.size()) - 1; }

    const T& At(qsizetype intIndex) const
    {
        if (intIndex < 0 || intIndex > HighestIndex())
            throw std::out_of_range(Describe(intIndex));
        return m_entries[static_cast<std::size_t>(intIndex)];
    }

    void Assign(qsizetype intIndex, T newValue)
    {
        if (intIndex < 0)
            throw std::out_of_range(Describe(intIndex));
        m_entries.resize(static_cast<std::size_t>(intIndex) + 1);
        m_entries.back() = std::move(newValue);
    }

private:
    std::string Describe(qsizetype intIndex) const
    {
        return std::string(m_name) + ": index " + std::to_string(intIndex) +
               " is out of range 0 to " + std::to_string(HighestIndex());
    }

    const char* m_name;
    std::vector<T> m_entries;
};

} // namespace zorvane
