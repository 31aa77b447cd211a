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
        : rows_(std::make_shared<std::vector<T>>())
    { }

    // A new holder of the same array (what assigning a dynamic array does).
    ArrayHandle share() const { return *this; }

    // A new, independent array with copies of every row.
    ArrayHandle clone() const
    {
        ArrayHandle copy;
        *copy.rows_ = *rows_;
        return copy;
    }

    // Drops this holder's reference: the holder then has an empty array of its own, while
    // other holders keep theirs.
    void release() { rows_ = std::make_shared<std::vector<T>>(); }

    bool sharesWith(const ArrayHandle &other) const { return rows_ == other.rows_; }

    std::vector<T> &rows() { return *rows_; }
    const std::vector<T> &rows() const { return *rows_; }

    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }
    T &operator[](std::size_t i) { return (*rows_)[i]; }
    const T &operator[](std::size_t i) const { return (*rows_)[i]; }
    auto begin() { return rows_->begin(); }
    auto end() { return rows_->end(); }
    auto begin() const { return rows_->cbegin(); }
    auto end() const { return rows_->cend(); }

private:
    std::shared_ptr<std::vector<T>> rows_;
};

} // namespace records
