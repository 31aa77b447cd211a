#pragma once
// A dynamic array that several holders may share: a change made through one holder is seen
// through every other holder of the same array. Plain std::vector fields copy on assignment;
// this handle is used only where two project slots (or a slot and the current data) must see
// one array, and each such field names the sharing where it is declared.

#include <cstddef>
#include <memory>
#include <vector>

namespace records {

template<typename T> class ArrayHandle
{
public:
    using value_type = T;

    // A holder of an empty array of its own. The array is made when the holder is first used
    // (shared, copied or its rows reached): the store and the section lists hold many arrays
    // that stay empty, and these take no memory.
    ArrayHandle() = default;
    ArrayHandle(const ArrayHandle &other)
        : m_rows(other.ensure())
    { }
    ArrayHandle(ArrayHandle &&) noexcept = default;
    ArrayHandle &operator=(const ArrayHandle &other)
    {
        m_rows = other.ensure();
        return *this;
    }
    ArrayHandle &operator=(ArrayHandle &&) noexcept = default;

    // A new holder of the same array (what assigning a dynamic array does).
    ArrayHandle share() const { return *this; }

    // A new, independent array with copies of every row.
    ArrayHandle clone() const
    {
        ArrayHandle copy;
        if (!empty())
            copy.m_rows = std::make_shared<std::vector<T>>(*m_rows);
        return copy;
    }

    // Drops this holder's reference: the holder then has an empty array of its own, while
    // other holders keep theirs.
    void release() { m_rows.reset(); }

    bool sharesWith(const ArrayHandle &other) const { return ensure() == other.ensure(); }

    std::vector<T> &rows() { return *ensure(); }
    const std::vector<T> &rows() const { return *ensure(); }

    std::size_t size() const { return m_rows ? m_rows->size() : 0; }
    bool empty() const { return !m_rows || m_rows->empty(); }
    T &operator[](std::size_t i) { return rows()[i]; }
    const T &operator[](std::size_t i) const { return rows()[i]; }
    auto begin() { return rows().begin(); }
    auto end() { return rows().end(); }
    auto begin() const { return rows().cbegin(); }
    auto end() const { return rows().cend(); }

private:
    // The array, made on first use; every holder that shares it holds the same one.
    const std::shared_ptr<std::vector<T>> &ensure() const
    {
        if (!m_rows)
            m_rows = std::make_shared<std::vector<T>>();
        return m_rows;
    }

    mutable std::shared_ptr<std::vector<T>> m_rows;
};

} // namespace records
