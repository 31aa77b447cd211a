#pragma once
// A text field of a large table whose values are few and repeat from row to row (a property's
// name, its value): the row keeps the number of its text in a list of distinct texts that the
// process holds once each, four bytes where a QString takes twenty-four. A Models file holds a
// property row per property of every model, hundreds of thousands of them, with a few dozen
// distinct names and values.
//
// The list keeps every text to the end of the program: it is meant for fields of large tables
// whose texts mostly repeat across rows and files. A free text on such a row (a control's
// caption, a task's name or SQL) is kept as well, so a window session holds the distinct texts of
// every project it has loaded until it ends. Numbers are handed out under a lock; a number is
// read back without one, from blocks that never move once made.

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

namespace records {

namespace pooled_text_detail {

class Pool
{
public:
    static Pool &instance()
    {
        // Never destroyed: a row read while the program's statics are torn down still finds its
        // text.
        static Pool *const pool = new Pool;
        return *pool;
    }

    // The number of aText, added to the list when new; 0 is the empty text.
    std::uint32_t numberOf(const QString &aText)
    {
        if (aText.isEmpty())
            return 0;
        // A reader sets the same few texts over and over, mostly as the very same shared
        // QString: each thread remembers the texts it set last by where their characters lie,
        // and asks the list only for others. The remembered copy keeps those characters where
        // they are, so that no other text can come to lie there; a text whose characters the
        // QString does not own (raw data, literals) is always asked for.
        if (!aText.data_ptr().isMutable())
            return lookUp(aText);
        struct Recent
        {
            QString text;
            std::uint32_t number = 0;
        };
        thread_local std::array<Recent, 64> recent;
        const auto place = reinterpret_cast<std::uintptr_t>(aText.constData());
        Recent &slot = recent[(place >> 4) % recent.size()];
        if (slot.text.constData() == aText.constData() && slot.text.size() == aText.size())
            return slot.number;
        const std::uint32_t number = lookUp(aText);
        slot.text = aText;
        slot.number = number;
        return number;
    }

    const QString &text(std::uint32_t aNumber) const
    {
        static const QString empty;
        if (aNumber == 0)
            return empty;
        const std::size_t block = blockOf(aNumber);
        const QString *texts = m_blocks[block].load(std::memory_order_acquire);
        return texts[aNumber - blockStart(block)];
    }

private:
    // The blocks double in size: the first holds kFirstBlockTexts, the second as many, each
    // later one as many as all before it. A run that keeps a few dozen texts (most do) makes a
    // block of a few dozen, and one that keeps millions still needs only a handful of blocks.
    static constexpr std::size_t kFirstBlockTexts = 64;
    static constexpr int kFirstBlockBits = std::bit_width(kFirstBlockTexts) - 1;
    static constexpr std::uint32_t kMostTexts = 1u << 24;
    static constexpr std::size_t kBlocks = std::bit_width(kMostTexts - 1) - kFirstBlockBits + 1;

    static std::size_t blockOf(std::uint32_t aNumber)
    {
        return aNumber < kFirstBlockTexts ? 0 : std::bit_width(aNumber) - kFirstBlockBits;
    }
    static std::size_t blockStart(std::size_t aBlock)
    {
        return aBlock == 0 ? 0 : kFirstBlockTexts << (aBlock - 1);
    }
    static std::size_t blockSize(std::size_t aBlock)
    {
        return aBlock == 0 ? kFirstBlockTexts : blockStart(aBlock);
    }

    Pool() = default;

    std::uint32_t lookUp(const QString &aText)
    {
        std::lock_guard guard(m_lock);
        if (const auto found = m_numbers.constFind(aText); found != m_numbers.cend())
            return *found;
        const std::uint32_t number = m_count;
        if (number >= kMostTexts)
            qFatal("records::PooledText: more than %u distinct texts", kMostTexts - 1);
        const std::size_t block = blockOf(number);
        QString *texts = m_blocks[block].load(std::memory_order_relaxed);
        if (!texts) {
            // Blocks are made as they are needed and kept to the end of the program (the list
            // is never destroyed), so that a text read through its number never moves. A
            // block is raw room: each text is made in its slot as it comes, so the part of a
            // large block not reached yet is never written, and its pages never brought in.
            texts = static_cast<QString *>(::operator new(sizeof(QString) * blockSize(block)));
            m_blocks[block].store(texts, std::memory_order_release);
        }
        // A QString that only points at its characters (raw data) would leave the list with
        // characters that may change or go: the list keeps a copy of its own.
        const QString kept
            = aText.data_ptr().isMutable() ? aText : QString(aText.constData(), aText.size());
        new (texts + (number - blockStart(block))) QString(kept);
        m_numbers.insert(kept, number);
        ++m_count;
        return number;
    }

    std::mutex m_lock;
    QHash<QString, std::uint32_t> m_numbers;
    // Number 0 is the empty text, never stored.
    std::uint32_t m_count = 1;
    std::array<std::atomic<QString *>, kBlocks> m_blocks {};
};

} // namespace pooled_text_detail

class PooledText
{
public:
    PooledText() = default;
    PooledText(const QString &aText)
        : m_number(pooled_text_detail::Pool::instance().numberOf(aText))
    { }
    PooledText &operator=(const QString &aText)
    {
        m_number = pooled_text_detail::Pool::instance().numberOf(aText);
        return *this;
    }

    const QString &text() const { return pooled_text_detail::Pool::instance().text(m_number); }
    operator const QString &() const { return text(); }
    bool isEmpty() const { return m_number == 0; }

    // Equal texts have one number.
    friend bool operator==(PooledText aA, PooledText aB) { return aA.m_number == aB.m_number; }
    friend bool operator==(PooledText aA, const QString &aB) { return aA.text() == aB; }
    friend bool operator==(PooledText aA, QLatin1StringView aB) { return aA.text() == aB; }
    friend bool operator==(PooledText aA, QStringView aB) { return aA.text() == aB; }

private:
    std::uint32_t m_number = 0;
};

} // namespace records
