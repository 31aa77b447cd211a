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

    ArrayHandle()
        : m_rows(std::make_shared<std::vector<T>>())
    { }

    // A new holder of the same array (what assigning a dynamic array does).
    ArrayHandle share() const { return *this; }

    // A new, independent array with copies of every row.
    ArrayHandle clone() const
    {
        ArrayHandle copy;
        *copy.m_rows = *m_rows;
        return copy;
    }

    // Drops this holder's reference: the holder then has an empty array of its own, while
    // other holders keep theirs.
    void release() { m_rows = std::make_shared<std::vector<T>>(); }

    bool sharesWith(const ArrayHandle &other) const { return m_rows == other.m_rows; }

    std::vector<T> &rows() { return *m_rows; }
    const std::vector<T> &rows() const { return *m_rows; }

    std::size_t size() const { return m_rows->size(); }
    bool empty() const { return m_rows->empty(); }
    T &operator[](std::size_t i) { return (*m_rows)[i]; }
    const T &operator[](std::size_t i) const { return (*m_rows)[i]; }
    auto begin() { return m_rows->begin(); }
    auto end() { return m_rows->end(); }
    auto begin() const { return m_rows->cbegin(); }
    auto end() const { return m_rows->cend(); }

private:
    std::shared_ptr<std::vector<T>> m_rows;
};

} // namespace records
