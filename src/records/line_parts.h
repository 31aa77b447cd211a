#pragma once
// The section parts of a merge line. A line fills the part of its own section (Result lines also
// keep their row's ids in the task part) and leaves the other thirty-odd parts empty, so the
// line holds one pointer to a block of the parts it has, instead of a slot for every part.
//
// Lines are copied many times on their way (aligned, taken into the Result, saved in the store),
// and most copies never change a part: copies of a line share its block until one of them
// writes a part, and then that line gets a block of its own, which still shares every part but
// the one written (copies behave as deep copies, as for any other field of a line). A Result
// line that only notes its row's ids in the task part thus keeps the side line's logic part.
// A part that was never written reads as a default record.
// Every write goes through a handle's edit() or assignment; a reference obtained from edit() or
// operator* is good until this line's parts are next written or the line is copied.

#include "records/merge_sub_records.h"

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <tuple>
#include <utility>

namespace records {

enum class LinePartKind : std::uint8_t {
    Task,
    TaskProp,
    DataView,
    Logic,
    Event,
    IODevice,
    DBTable,
    Sort,
    SQL,
    Expr,
    Range,
    Form,
    FormItem,
    FormItem_Selected,
    FormProperty,
    FormTag,
    Argument,
    DS,
    DSProperty,
    DSColumn,
    DSIndex,
    DSForeignKey,
    CompItem,
    Model,
    Help,
    Right,
    Menu,
    MenuProperty,
    CRR,
    Folder,
    Alias,
    Relationship,
    Prog,
    ProjProps,
    Extras,
    TaskSides,
};

// The record type of each kind, in the order of LinePartKind.
using LinePartTypes = std::tuple<
    TMrgTask, TMrgTaskProp, TMrgDataView, TMrgDataView, TMrgEvent, TMrgIODevice, TMrgDBTable,
    TMrgSort, TMrgSQL, TMrgExpr, TMrgRange, TMrgForm, TMrgFormItem, TMrgFormItem_Selected,
    TMrgFormProperty, TMrgFormTag, TMrgArgument, TMrgDataSources, TMrgDataSourcesProperty,
    TMrgDataSourcesColumn, TMrgDataSourcesIndex, TMrgDataSourcesForeignKey, TCompItemRec, TMrgModel,
    TMrgHelp, TMrgRight, TMrgMenu, TMrgMenuProperty, TMrgCRR, TMrgFolder, TMrgAlias,
    TDataRepositoryRelationship, TMrgProg, TMrgProjProps, TMrgLineExtras, TMrgTaskSides>;

template<LinePartKind K>
using LinePartType = std::tuple_element_t<static_cast<std::size_t>(K), LinePartTypes>;

namespace line_parts_detail {

// Every part is allocated behind a small header that counts the lines' blocks holding it, so a
// block copied for one write shares every part it does not write.
struct alignas(8) PartHeader
{
    std::atomic<int> holders { 1 };
};
static_assert(sizeof(PartHeader) == 8);

inline PartHeader *headerOf(void *aPart)
{
    return reinterpret_cast<PartHeader *>(static_cast<char *>(aPart) - sizeof(PartHeader));
}

template<typename T> T *newPart(const T &aValue)
{
    static_assert(alignof(T) <= alignof(PartHeader));
    void *memory = ::operator new(sizeof(PartHeader) + sizeof(T));
    new (memory) PartHeader;
    return new (static_cast<char *>(memory) + sizeof(PartHeader)) T(aValue);
}

// Copying, destroying and comparing a part whose type is known only by its kind.
struct PartOps
{
    void *(*copy)(const void *);
    void (*destroy)(void *);
    bool (*equal)(const void *, const void *);
};

template<typename T> constexpr PartOps opsOf()
{
    return { [](const void *p) -> void * { return newPart(*static_cast<const T *>(p)); },
             [](void *p) {
                 static_cast<T *>(p)->~T();
                 PartHeader *header = headerOf(p);
                 header->~PartHeader();
                 ::operator delete(header);
             },
             [](const void *a, const void *b) {
                 // A record that cannot be compared is never taken for another.
                 if constexpr (std::equality_comparable<T>)
                     return *static_cast<const T *>(a) == *static_cast<const T *>(b);
                 else
                     return a == b;
             } };
}

template<std::size_t... I>
constexpr std::array<PartOps, sizeof...(I)> opsTable(std::index_sequence<I...>)
{
    return { opsOf<std::tuple_element_t<I, LinePartTypes>>()... };
}

inline constexpr auto kOps = opsTable(std::make_index_sequence<std::tuple_size_v<LinePartTypes>>());

} // namespace line_parts_detail

// The parts a line holds: a shared, copy-on-write block of (kind, part) entries, whose parts
// are shared, copy-on-write, between blocks too.
class LineParts
{
public:
    LineParts() = default;
    LineParts(const LineParts &other) noexcept
        : m_block(other.m_block)
    {
        retain();
    }
    LineParts(LineParts &&other) noexcept
        : m_block(std::exchange(other.m_block, nullptr))
    { }
    ~LineParts() { release(); }
    LineParts &operator=(const LineParts &other) noexcept
    {
        if (m_block != other.m_block) {
            other.retain();
            release();
            m_block = other.m_block;
        }
        return *this;
    }
    LineParts &operator=(LineParts &&other) noexcept
    {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }

    // The part of a kind, or null when the line has none.
    const void *find(LinePartKind aKind) const
    {
        if (!m_block)
            return nullptr;
        const Entry *entries = entriesOf(m_block);
        for (std::uint8_t i = 0; i < m_block->count; ++i)
            if (entries[i].kind == aKind)
                return entries[i].part;
        return nullptr;
    }

    // The part of a kind for writing: made on first use. A block shared with copies of the line
    // is copied first (its parts stay shared), and then the part itself if another block holds
    // it, so that only this line sees the write.
    template<LinePartKind K> LinePartType<K> &edit()
    {
        own();
        if (Entry *entry = findEntry(K)) {
            if (line_parts_detail::headerOf(entry->part)->holders.load(std::memory_order_acquire)
                != 1) {
                void *copy = copyPart(*entry);
                dropPart(*entry);
                entry->part = copy;
            }
            return *static_cast<LinePartType<K> *>(entry->part);
        }
        auto *part = line_parts_detail::newPart(LinePartType<K>());
        add(K, part);
        return *part;
    }

    // Drops the part of a kind (it reads as a default record again).
    void clear(LinePartKind aKind)
    {
        if (!find(aKind))
            return;
        own();
        Entry *entries = entriesOf(m_block);
        for (std::uint8_t i = 0; i < m_block->count; ++i) {
            if (entries[i].kind != aKind)
                continue;
            dropPart(entries[i]);
            entries[i] = entries[m_block->count - 1];
            --m_block->count;
            break;
        }
        if (m_block->count == 0) {
            freeBlock(m_block);
            m_block = nullptr;
        }
    }

    // Wherever this line and aOther hold equal records of one kind, this line lets its own go
    // and holds aOther's: the three sides of an unchanged item then keep one record between
    // them. What either line reads is unchanged.
    void shareEqualParts(const LineParts &aOther)
    {
        if (!m_block || !aOther.m_block || m_block == aOther.m_block)
            return;
        for (std::uint8_t i = 0; i < m_block->count; ++i) {
            const Entry mine = entriesOf(static_cast<const Block *>(m_block))[i];
            const Entry theirs { mine.kind, const_cast<void *>(aOther.find(mine.kind)) };
            if (!theirs.part || theirs.part == mine.part
                || !line_parts_detail::kOps[static_cast<std::size_t>(mine.kind)].equal(mine.part,
                                                                                       theirs.part))
                continue;
            own(); // keeps the order of the entries
            Entry &entry = entriesOf(m_block)[i];
            holdPart(theirs);
            dropPart(entry);
            entry.part = theirs.part;
        }
    }

    // How many lines share this line's block (0 without a block); for tests.
    int sharedBy() const { return m_block ? m_block->owners.load(std::memory_order_acquire) : 0; }
    // How many blocks hold the part of a kind (0 when the line has none); for tests.
    int partHeldBy(LinePartKind aKind) const
    {
        const void *part = find(aKind);
        return part ? line_parts_detail::headerOf(const_cast<void *>(part))
                          ->holders.load(std::memory_order_acquire)
                    : 0;
    }

private:
    struct Entry
    {
        LinePartKind kind;
        void *part;
    };
    struct Block
    {
        std::atomic<int> owners { 1 };
        std::uint8_t count = 0;
        std::uint8_t capacity = 0;
    };
    static_assert(sizeof(Block) % alignof(Entry) == 0);

    static Entry *entriesOf(Block *aBlock) { return reinterpret_cast<Entry *>(aBlock + 1); }
    static const Entry *entriesOf(const Block *aBlock)
    {
        return reinterpret_cast<const Entry *>(aBlock + 1);
    }
    static Block *newBlock(std::uint8_t aCapacity)
    {
        void *memory = ::operator new(sizeof(Block) + aCapacity * sizeof(Entry));
        Block *block = new (memory) Block;
        block->capacity = aCapacity;
        return block;
    }
    static void freeBlock(Block *aBlock)
    {
        aBlock->~Block();
        ::operator delete(aBlock);
    }
    static void *copyPart(const Entry &aEntry)
    {
        return line_parts_detail::kOps[static_cast<std::size_t>(aEntry.kind)].copy(aEntry.part);
    }
    static void holdPart(const Entry &aEntry)
    {
        line_parts_detail::headerOf(aEntry.part)->holders.fetch_add(1, std::memory_order_relaxed);
    }
    // Lets a block's hold on a part go; the last holder destroys it.
    static void dropPart(const Entry &aEntry)
    {
        if (line_parts_detail::headerOf(aEntry.part)
                ->holders.fetch_sub(1, std::memory_order_acq_rel)
            == 1)
            line_parts_detail::kOps[static_cast<std::size_t>(aEntry.kind)].destroy(aEntry.part);
    }

    Entry *findEntry(LinePartKind aKind)
    {
        Entry *entries = entriesOf(m_block);
        for (std::uint8_t i = 0; i < m_block->count; ++i)
            if (entries[i].kind == aKind)
                return &entries[i];
        return nullptr;
    }

    // Gives this line a block of its own (an empty one when it has none); the parts of a copied
    // block are held by both blocks.
    void own()
    {
        if (!m_block) {
            m_block = newBlock(1);
            return;
        }
        if (m_block->owners.load(std::memory_order_acquire) == 1)
            return;
        Block *copy = newBlock(m_block->capacity);
        const Entry *from = entriesOf(static_cast<const Block *>(m_block));
        Entry *to = entriesOf(copy);
        for (std::uint8_t i = 0; i < m_block->count; ++i) {
            holdPart(from[i]);
            to[i] = from[i];
        }
        copy->count = m_block->count;
        release();
        m_block = copy;
    }

    // Appends a part to this line's own block, growing the block when it is full.
    void add(LinePartKind aKind, void *aPart)
    {
        if (m_block->count == m_block->capacity) {
            Block *grown = newBlock(static_cast<std::uint8_t>(m_block->capacity * 2));
            Entry *to = entriesOf(grown);
            const Entry *from = entriesOf(static_cast<const Block *>(m_block));
            for (std::uint8_t i = 0; i < m_block->count; ++i)
                to[i] = from[i];
            grown->count = m_block->count;
            freeBlock(m_block);
            m_block = grown;
        }
        entriesOf(m_block)[m_block->count++] = { aKind, aPart };
    }

    void retain() const
    {
        if (m_block)
            m_block->owners.fetch_add(1, std::memory_order_relaxed);
    }
    void release()
    {
        if (m_block && m_block->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            const Entry *entries = entriesOf(static_cast<const Block *>(m_block));
            for (std::uint8_t i = 0; i < m_block->count; ++i)
                dropPart(entries[i]);
            freeBlock(m_block);
        }
        m_block = nullptr;
    }

    Block *m_block = nullptr;
};

// Reading one part of a line: an absent part reads as a default record, and reading never
// allocates.
template<LinePartKind K> class ConstLinePart
{
public:
    using Type = LinePartType<K>;

    explicit ConstLinePart(const LineParts &aParts)
        : m_parts(&aParts)
    { }

    const Type &operator*() const
    {
        const void *part = m_parts->find(K);
        return part ? *static_cast<const Type *>(part) : kEmpty;
    }
    const Type *operator->() const { return &**this; }
    bool isAllocated() const { return m_parts->find(K) != nullptr; }

private:
    static inline const Type kEmpty {};
    const LineParts *m_parts;
};

// Reading and writing one part of a line. Assigning a handle assigns the part's value (an
// absent part clears the target), never the handle itself.
template<LinePartKind K> class LinePart
{
public:
    using Type = LinePartType<K>;

    explicit LinePart(LineParts &aParts)
        : m_parts(&aParts)
    { }
    LinePart(const LinePart &) = default;

    operator ConstLinePart<K>() const { return ConstLinePart<K>(*m_parts); }
    const Type &operator*() const { return *ConstLinePart<K>(*m_parts); }
    const Type *operator->() const { return &**this; }
    bool isAllocated() const { return m_parts->find(K) != nullptr; }

    Type &edit() { return m_parts->template edit<K>(); }
    void clear() { m_parts->clear(K); }

    LinePart &operator=(const Type &aValue)
    {
        // The value may be this very part: editing may copy a shared block, but the value stays
        // where it is until the other holders let it go, so it is read after the edit.
        if (!m_parts->find(K) || &**this != &aValue)
            edit() = aValue;
        return *this;
    }
    LinePart &operator=(const ConstLinePart<K> &aOther)
    {
        if (!aOther.isAllocated())
            clear();
        else
            *this = *aOther;
        return *this;
    }
    LinePart &operator=(const LinePart &aOther)
    {
        return *this = static_cast<ConstLinePart<K>>(aOther);
    }

private:
    LineParts *m_parts;
};

} // namespace records
