#include "foundation/document_memory.h"

#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define FOUNDATION_DOCUMENT_BLOCKS 1
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace foundation {

namespace {

// How much of a source's tree is carved from the blocks, as a multiple of its text's size: less
// than any source's tree takes, so that its last page, whose end is seldom written, is never in a
// huge page. What does not fit goes to the parsing thread's own heap, a page fault at a time (a
// third of an attribute-dense source's tree, a data-sources file's). At four times the text
// nearly every tree was carved whole, and the unwritten ends of the last pages were a tenth of
// the documents of a whole project's load, resident for nothing, for no time saved.
constexpr std::size_t kTreeBudgetPerTextByte = 2;

#if defined(__GLIBC__)
// Free memory at the heap's top is given back to the system only past this much.
constexpr std::size_t kTrimThreshold = std::size_t(512) << 20;
#endif

// What the current thread's scope may still carve; 0 outside a scope.
thread_local std::size_t t_budget = 0;

// Whether parsed sources are carved from the blocks at all. A run on small inputs leaves them
// alone: its documents would write a few kilobytes into a 2 MB huge page, which the system
// zeroes whole at the first write. Set at start-up, before any thread parses.
bool g_blocksInUse = true;

#if defined(FOUNDATION_DOCUMENT_BLOCKS)

// A huge page on x86-64; elsewhere simply a large block.
constexpr std::size_t kBlockSize = std::size_t(2) << 20;
// Pieces of this size or more (the text of a large source) get a mapping of their own.
constexpr std::size_t kOwnMappingSize = kBlockSize / 4;
// Pieces start on a cache line.
constexpr std::size_t kAlignment = 64;
constexpr std::size_t kSystemPage = 4096;
// Emptied blocks kept for the next load (a reload, the next side of a merge) instead of being
// given back and faulted in again: at most this many, 64 MB.
constexpr std::size_t kMaxSpareBlocks = 32;
constexpr std::size_t kNoPiece = ~std::size_t(0);

struct Mapping
{
    std::uintptr_t base = 0;
    std::size_t size = 0;
    std::size_t used = 0; // bytes carved so far
    std::size_t live = 0; // pieces carved from it and not yet freed
    std::size_t last = kNoPiece; // where the piece carved last starts, while it is held
};

struct Blocks
{
    std::mutex lock;
    std::vector<Mapping> mappings; // sorted by base
    std::uintptr_t current = 0; // the block pieces are carved from; 0 for none
    std::vector<std::uintptr_t> spare; // emptied blocks, still mapped
};

Blocks &blocks()
{
    // Never destroyed: documents held by other statics may be freed after it.
    static Blocks *instance = new Blocks;
    return *instance;
}

std::size_t roundUp(std::size_t aValue, std::size_t aUnit)
{
    return (aValue + aUnit - 1) / aUnit * aUnit;
}

// A fresh mapping of at least aSize bytes that starts on a block boundary, so that the system
// can back each 2 MB of it with one huge page at its first write. Null when the system has no
// memory for it.
void *mapAligned(std::size_t aSize)
{
    const std::size_t size = roundUp(aSize, kSystemPage);
    const std::size_t reserve = size + kBlockSize;
    void *raw = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t base = roundUp(start, kBlockSize);
    if (base > start)
        munmap(raw, base - start);
    if (start + reserve > base + size)
        munmap(reinterpret_cast<void *>(base + size), start + reserve - (base + size));
    void *memory = reinterpret_cast<void *>(base);
#if defined(MADV_HUGEPAGE)
    // Where huge pages are off or used up, the pages simply come one at a time.
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

// The first mapping that starts after the address.
std::vector<Mapping>::iterator firstAfter(Blocks &aBlocks, std::uintptr_t aAddress)
{
    return std::upper_bound(
        aBlocks.mappings.begin(), aBlocks.mappings.end(), aAddress,
        [](std::uintptr_t address, const Mapping &mapping) { return address < mapping.base; });
}

std::vector<Mapping>::iterator mappingHolding(Blocks &aBlocks, std::uintptr_t aAddress)
{
    const auto after = firstAfter(aBlocks, aAddress);
    if (after == aBlocks.mappings.begin())
        return aBlocks.mappings.end();
    const auto holding = std::prev(after);
    return aAddress < holding->base + holding->size ? holding : aBlocks.mappings.end();
}

std::vector<Mapping>::iterator addMapping(Blocks &aBlocks, std::uintptr_t aBase, std::size_t aSize)
{
    return aBlocks.mappings.insert(firstAfter(aBlocks, aBase),
                                   Mapping { aBase, aSize, 0, 0, kNoPiece });
}

// A piece carved from the blocks; null when no memory could be mapped.
void *carve(std::size_t aSize)
{
    Blocks &b = blocks();
    const std::size_t size = roundUp(aSize, kAlignment);
    std::lock_guard guard(b.lock);
    std::vector<Mapping>::iterator mapping;
    if (size >= kOwnMappingSize) {
        void *memory = mapAligned(size);
        if (!memory)
            return nullptr;
        mapping
            = addMapping(b, reinterpret_cast<std::uintptr_t>(memory), roundUp(size, kSystemPage));
    } else {
        mapping = b.current ? mappingHolding(b, b.current) : b.mappings.end();
        if (mapping == b.mappings.end() || mapping->used + size > mapping->size) {
            if (!b.spare.empty()) {
                b.current = b.spare.back();
                b.spare.pop_back();
            } else if (void *memory = mapAligned(kBlockSize)) {
                b.current = reinterpret_cast<std::uintptr_t>(memory);
            } else {
                return nullptr;
            }
            mapping = addMapping(b, b.current, kBlockSize);
        }
    }
    void *piece = reinterpret_cast<void *>(mapping->base + mapping->used);
    mapping->last = mapping->used;
    mapping->used += size;
    ++mapping->live;
    return piece;
}

// Frees a carved piece; false when no block holds the pointer.
bool release(void *aPointer)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    const auto holding = mappingHolding(b, reinterpret_cast<std::uintptr_t>(aPointer));
    if (holding == b.mappings.end())
        return false;
    // The piece carved last and freed at once (a source's text read and then found to be held
    // already) gives its room back to the next piece: written, it would stay resident unused
    // for as long as the block's other pieces live.
    if (reinterpret_cast<std::uintptr_t>(aPointer) == holding->base + holding->last) {
        holding->used = holding->last;
        holding->last = kNoPiece;
    }
    if (--holding->live > 0)
        return true;
    if (holding->base == b.current)
        b.current = 0;
    if (holding->size == kBlockSize && b.spare.size() < kMaxSpareBlocks)
        b.spare.push_back(holding->base);
    else
        munmap(reinterpret_cast<void *>(holding->base), holding->size);
    b.mappings.erase(holding);
    return true;
}

// Whether the piece is the only one of a mapping that takes no more pieces, so that the mapping
// can shrink under it.
bool soleInMapping(void *aPointer)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    const auto address = reinterpret_cast<std::uintptr_t>(aPointer);
    const auto holding = mappingHolding(b, address);
    return holding != b.mappings.end() && holding->base == address && holding->live == 1
        && holding->base != b.current;
}

// Gives the system the pages of such a piece's mapping past its first aKeep bytes.
void shrinkSoleMapping(void *aPointer, std::size_t aKeep)
{
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    const auto address = reinterpret_cast<std::uintptr_t>(aPointer);
    const auto holding = mappingHolding(b, address);
    if (holding == b.mappings.end() || holding->base != address || holding->live != 1)
        return;
    const std::size_t kept = roundUp(std::max<std::size_t>(aKeep, 1), kSystemPage);
    if (kept >= holding->size)
        return;
    munmap(reinterpret_cast<void *>(holding->base + kept), holding->size - kept);
    holding->size = kept;
    holding->used = std::min(holding->used, kept);
}

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
// How far the heap's huge-page stretch reaches, as a multiple of what the inputs hold: past the
// heap a merge takes beside its documents (about three bytes per input byte on a data-sources
// file with foreign keys), with room to spare. Beyond the stretch the heap grows a page fault per 4
// KB: a stretch of one size for every run covered a small merge whole but a quarter of a large
// one's heap, whose time then grew faster than its inputs (a 22 MB data-sources file took seven
// times the faults of one half its size).
constexpr std::size_t kHeapStretchPerInputByte = 4;
// The heap's step above the stretch: each growth past it is padded by this much.
constexpr std::size_t kHeapStep = std::size_t(64) << 20;
// The stretch is never smaller than the step, and never more than a gigabyte of address space:
// the heap's settings that keep it are counted in an int.
constexpr std::size_t kLargestHeapStretch = std::size_t(1) << 30;

// Filling the heap one small page at a time costs a page fault per 4 KB, and on a virtual
// machine faults are dear: they were most of the time of a merge of a corpus program. The heap
// is made to grow by a large stretch once, at the start, sized from the inputs, and that stretch
// is marked for huge pages, so that its first write to each 2 MB brings in all of them at once.
// Only what is written becomes resident; a system without huge pages simply ignores the advice.
void adviseHugePagesForHeap(std::size_t aInputBytes)
{
    // Larger than what the heap has left at the start, so that malloc must grow it. Growing it
    // writes the size of what is left just past the probe, before the advice below: that page
    // comes in small, and a 2 MB stretch that holds a small page never gets a huge page at a
    // fault, so all of it then comes a page fault per 4 KB. With a probe of 4 MB that stretch was
    // the next one a run filled (about four hundred faults in a merge of a corpus program); this
    // one leaves it at the far end of the stretch, which no run reaches that its inputs predict.
    const std::size_t wanted = aInputBytes > kLargestHeapStretch / kHeapStretchPerInputByte
        ? kLargestHeapStretch
        : std::max(kHeapStep, roundUp(kHeapStretchPerInputByte * aInputBytes, kBlockSize));
    const std::size_t probeSize = wanted - kBlockSize;
    mallopt(M_TOP_PAD, int(kHeapStep));
    // Freeing the probe must not give the stretch back.
    mallopt(M_TRIM_THRESHOLD, int(std::max(kTrimThreshold, wanted + 2 * kHeapStep)));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void *probe = std::malloc(probeSize);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(probe);
    const std::uintptr_t from = roundUp(before, kBlockSize);
    if (probe == nullptr || after <= from + kBlockSize)
        return;
    madvise(reinterpret_cast<void *>(from), after - from, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
    // The stretch below the first huge page is where the next allocations land: it came in a
    // page fault at a time, two hundred of them in a merge of a corpus file. One call brings it
    // in whole.
    const std::uintptr_t firstPage = before & ~(kSystemPage - 1);
    if (from > firstPage)
        madvise(reinterpret_cast<void *>(firstPage), from - firstPage, MADV_POPULATE_WRITE);
#endif
}
#endif

#endif

#if defined(FOUNDATION_DOCUMENT_BLOCKS)
// The parser's attribute and node records, as a build without compact mode lays them out: a
// header word, whose low byte holds the record's flags, the name and the value, then the links.
// Walking them directly took a third fewer instructions than through the library's calls.
struct AttributeRecord
{
    std::uintptr_t header;
    char *name;
    char *value;
    AttributeRecord *previous; // cyclic: the first one's is the last
    AttributeRecord *next;
};
struct NodeRecord
{
    std::uintptr_t header;
    char *name;
    char *value;
    NodeRecord *parent;
    NodeRecord *firstChild;
    NodeRecord *previousSibling; // cyclic: the first one's is the last
    NodeRecord *nextSibling;
    AttributeRecord *firstAttribute;
};
// The header's flag that says the record's texts may be shared with another record: the parser
// then never writes a new text over the old one where it lies.
constexpr std::uintptr_t kContentsSharedFlag = 64;
// The flags that say a name or a value was allocated on its own (not in the parsed text).
constexpr std::uintptr_t kAllocatedFlags = 16 | 32;
constexpr std::uintptr_t kTypeBits = 15;

NodeRecord *recordOf(const pugi::xml_node &aNode)
{
    return reinterpret_cast<NodeRecord *>(aNode.internal_object());
}

AttributeRecord *recordOf(const pugi::xml_attribute &aAttribute)
{
    return reinterpret_cast<AttributeRecord *>(aAttribute.internal_object());
}

// Whether the records are laid out as NodeRecord and AttributeRecord say and the shared flag
// keeps an edit off a shared text: tried once on a small document of its own.
bool recordLayoutKnown()
{
    static const bool known = [] {
        char text[] = "<r><a x=\"ab\" y=\"ab\">t</a><b/></r>";
        pugi::xml_document document;
        if (!document.load_buffer_inplace(text, sizeof text - 1, pugi::parse_default,
                                          pugi::encoding_utf8))
            return false;
        const pugi::xml_node r = document.first_child();
        const pugi::xml_node a = r.first_child();
        const pugi::xml_node b = a.next_sibling();
        pugi::xml_attribute x = a.first_attribute();
        const pugi::xml_attribute y = x.next_attribute();
        const pugi::xml_node t = a.first_child();
        NodeRecord *hr = recordOf(r);
        NodeRecord *ha = recordOf(a);
        NodeRecord *hb = recordOf(b);
        NodeRecord *ht = recordOf(t);
        AttributeRecord *hx = recordOf(x);
        AttributeRecord *hy = recordOf(y);
        const bool links = recordOf(document)->firstChild == hr && hr->firstChild == ha
            && ha->parent == hr && ha->nextSibling == hb && hb->nextSibling == nullptr
            && hb->previousSibling == ha && ha->firstChild == ht && ht->parent == ha
            && ht->firstChild == nullptr && ha->firstAttribute == hx && hx->next == hy
            && hy->next == nullptr && hx->previous == hy && hb->firstAttribute == nullptr;
        const bool texts = ha->name == a.name() && hb->name == b.name() && hx->name == x.name()
            && hx->value == x.value() && hy->name == y.name() && hy->value == y.value()
            && ht->value == t.value();
        const bool headers = (ha->header & kTypeBits) == pugi::node_element
            && (ht->header & kTypeBits) == pugi::node_pcdata
            && ((ha->header | hx->header | hy->header | ht->header)
                & (kAllocatedFlags | kContentsSharedFlag))
                == 0;
        if (!links || !texts || !headers)
            return false;
        hx->value = hy->value;
        hx->header |= kContentsSharedFlag;
        hy->header |= kContentsSharedFlag;
        if (!x.set_value("b"))
            return false;
        return std::strcmp(x.value(), "b") == 0 && std::strcmp(y.value(), "ab") == 0;
    }();
    return known;
}

// The distinct texts of a document, each once with its NUL, in the order first met.
class TextPool
{
public:
    // aEnd: the end of the buffer the texts lie in, which holds each text's NUL.
    explicit TextPool(const char *aEnd)
        : m_end(aEnd)
        , m_slots(1024)
        , m_mask(m_slots.size() - 1)
    { }

    // Where the NUL-ended text lies in the pool. Asked for every name and value of a document,
    // nearly all of them repeats of a few texts of less than eight bytes: such a text is read as
    // one word, which is all its slot needs to tell it apart; longer ones are read on.
    std::uint32_t offsetOf(const char *aText)
    {
        std::uint64_t word;
        const std::size_t length = readWord(aText, word);
        if (length < 8)
            return find(aText, length, word, 0, word);
        return offsetOfLong(aText, word);
    }
    const std::vector<char> &bytes() const { return m_bytes; }

private:
    struct Slot
    {
        std::uint64_t head = 0; // the text's first eight bytes, zeros past its end
        std::uint64_t second = 0; // the eight after them
        std::uint32_t offset = 0;
        std::uint32_t length = kEmpty;
        std::uint32_t hash = 0;
    };
    static constexpr std::uint32_t kEmpty = ~std::uint32_t(0);

    // Up to eight bytes of the text from aFrom into aWord, as a word read from memory holds
    // them, zeros past the text's end; returns how many there are before the NUL. A word is read
    // at once where eight bytes lie before the buffer's end, a byte at a time nearer to it.
    std::size_t readWord(const char *aFrom, std::uint64_t &aWord) const
    {
        if constexpr (std::endian::native == std::endian::little) {
            if (m_end - aFrom >= 8) {
                std::memcpy(&aWord, aFrom, 8);
                // The lowest byte that is zero, the NUL, sets the lowest bit here.
                const std::uint64_t zeros
                    = (aWord - 0x0101010101010101ull) & ~aWord & 0x8080808080808080ull;
                if (zeros == 0)
                    return 8;
                const std::size_t count = std::size_t(std::countr_zero(zeros)) / 8;
                aWord &= (std::uint64_t(1) << (8 * count)) - 1;
                return count;
            }
        }
        unsigned char bytes[8] = {};
        std::size_t count = 0;
        while (count < 8 && aFrom[count] != 0) {
            bytes[count] = static_cast<unsigned char>(aFrom[count]);
            ++count;
        }
        std::memcpy(&aWord, bytes, 8);
        return count;
    }

    // The text's slot, or a new one: aHead and aSecond hold its first sixteen bytes (zeros past
    // its end), aKey sums up all of them. A text of less than eight bytes is its head, and its
    // own key.
    std::uint32_t find(const char *aText, std::size_t aLength, std::uint64_t aHead,
                       std::uint64_t aSecond, std::uint64_t aKey)
    {
        const auto hash = std::uint32_t((aKey * 0x9E3779B97F4A7C15ull) >> 32);
        const std::size_t mask = m_mask;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            // An empty slot's length is no text's.
            if (slot.head == aHead && slot.second == aSecond && slot.length == aLength
                && (aLength < 16
                    || (slot.hash == hash
                        && std::memcmp(m_bytes.data() + slot.offset + 16, aText + 16, aLength - 16)
                            == 0)))
                return slot.offset;
            if (slot.length == kEmpty)
                return insert(slot, aText, aLength, aHead, aSecond, hash);
        }
    }

    // A text of eight bytes or more, whose first eight are aHead.
    [[gnu::noinline]] std::uint32_t offsetOfLong(const char *aText, std::uint64_t aHead)
    {
        std::uint64_t second = 0;
        std::uint64_t key = aHead;
        std::size_t length = 8;
        for (;;) {
            std::uint64_t word;
            const std::size_t count = readWord(aText + length, word);
            if (length == 8)
                second = word;
            key = (key ^ word) * 0xC2B2AE3D27D4EB4Full + length;
            length += count;
            if (count < 8)
                break;
        }
        return find(aText, length, aHead, second, key);
    }

    [[gnu::noinline]] std::uint32_t insert(Slot &aSlot, const char *aText, std::size_t aLength,
                                           std::uint64_t aHead, std::uint64_t aSecond,
                                           std::uint32_t aHash)
    {
        const auto offset = std::uint32_t(m_bytes.size());
        aSlot = { aHead, aSecond, offset, std::uint32_t(aLength), aHash };
        m_bytes.resize(m_bytes.size() + aLength + 1);
        std::memcpy(m_bytes.data() + offset, aText, aLength + 1);
        // At most half full: a probe ends soon at an empty slot.
        if (2 * ++m_count > m_slots.size())
            grow();
        return offset;
    }

    void grow()
    {
        std::vector<Slot> old(2 * m_slots.size());
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        const std::size_t mask = m_mask;
        for (const Slot &slot : old) {
            if (slot.length == kEmpty)
                continue;
            std::size_t i = slot.hash & mask;
            while (m_slots[i].length != kEmpty)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    const char *m_end;
    std::vector<Slot> m_slots;
    std::size_t m_mask; // the slots' number less one, a power of two
    std::vector<char> m_bytes;
    std::size_t m_count = 0;
};
#endif

} // namespace

DocumentMemoryScope::DocumentMemoryScope(std::size_t aTextBytes)
    : m_previousBudget(t_budget)
{
    t_budget = aTextBytes + kTreeBudgetPerTextByte * aTextBytes;
}

DocumentMemoryScope::~DocumentMemoryScope()
{
    t_budget = m_previousBudget;
}

void *AllocateDocumentMemory(std::size_t aSize)
{
#if defined(FOUNDATION_DOCUMENT_BLOCKS)
    if (g_blocksInUse && aSize <= t_budget) {
        if (void *piece = carve(aSize)) {
            t_budget -= aSize;
            return piece;
        }
    }
#endif
    return std::malloc(aSize);
}

void FreeDocumentMemory(void *aPointer)
{
    if (!aPointer)
        return;
#if defined(FOUNDATION_DOCUMENT_BLOCKS)
    if (release(aPointer))
        return;
#endif
    std::free(aPointer);
}

void UseDocumentMemory()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        pugi::set_memory_management_functions(AllocateDocumentMemory, FreeDocumentMemory);
    });
}

void UseLoadingHeapSettings(std::size_t aInputBytes)
{
    const bool largeInputs = aInputBytes >= kHugePageInputBytes;
    g_blocksInUse = largeInputs;
#if defined(__GLIBC__)
    // Left to itself the heap gives freed memory back as soon as 128 KB of it lie at the top,
    // and a thread's own heap shrinks as soon as it can; large arrays get mappings of their own
    // that are unmapped when they grow. Each load would then fault all of it in again.
    mallopt(M_TRIM_THRESHOLD, int(kTrimThreshold));
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // The threshold cannot be set above 32 MB: a larger block (a big program's line array, the
    // text of a large input) would still get a mapping of its own, and every copy of it would
    // fault each of its pages in afresh, which made a run on inputs past that size grow faster
    // than the inputs. Without mappings the main heap keeps such blocks for reuse; a thread's
    // heap still maps a block too large for it.
    mallopt(M_MMAP_MAX, 0);
    // One heap for every thread: memory that the load and the merge freed on the main thread is
    // then what the writer's thread takes for the merged text and its check, instead of a heap
    // of its own that adds all of it again to the run's peak.
    mallopt(M_ARENA_MAX, 1);
#if defined(FOUNDATION_DOCUMENT_BLOCKS) && defined(MADV_HUGEPAGE)
    // A small merge touches a few hundred pages of heap: a huge page zeroed whole at each first
    // write, and the stretch brought in ahead, cost it more than all its own faults.
    if (largeInputs)
        adviseHugePagesForHeap(aInputBytes);
#endif
#endif
}

std::size_t InputFileBytes(int argc, const char *const argv[], int aCount)
{
    std::size_t total = 0;
    for (int i = 1; i < argc && i <= aCount; ++i) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::is_regular_file(argv[i], error)
            ? std::filesystem::file_size(argv[i], error)
            : 0;
        if (!error)
            total += std::size_t(bytes);
    }
    return total;
}

void ReleaseSpareDocumentMemory()
{
#if defined(FOUNDATION_DOCUMENT_BLOCKS)
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    for (const std::uintptr_t block : b.spare)
        munmap(reinterpret_cast<void *>(block), kBlockSize);
    b.spare.clear();
#endif
}

std::size_t CompactParsedText(pugi::xml_document &aDocument, char *aText, std::size_t aBytes)
{
#if defined(FOUNDATION_DOCUMENT_BLOCKS)
    // Offsets into the pool are 32 bits wide.
    if (!aText || aBytes == 0 || aBytes >= std::size_t(0xffffffffu) || !soleInMapping(aText)
        || !recordLayoutKnown())
        return aBytes;
    TextPool pool(aText + aBytes);
    // The records point at the texts' places at the text's front, where the pool goes once
    // every text has been read from where the parser left it.
    const auto moveText = [&](char *&aField) {
        if (reinterpret_cast<std::uintptr_t>(aField) - reinterpret_cast<std::uintptr_t>(aText)
            >= aBytes)
            return false;
        aField = aText + pool.offsetOf(aField);
        return true;
    };
    const auto move = [&](auto *aRecord) {
        const bool name = moveText(aRecord->name);
        if (moveText(aRecord->value) || name)
            aRecord->header |= kContentsSharedFlag;
    };
    NodeRecord *const root = recordOf(aDocument);
    NodeRecord *node = root->firstChild;
    while (node) {
        move(node);
        for (AttributeRecord *a = node->firstAttribute; a; a = a->next)
            move(a);
        if (node->firstChild) {
            node = node->firstChild;
            continue;
        }
        while (node != root && !node->nextSibling)
            node = node->parent;
        node = node == root ? nullptr : node->nextSibling;
    }
    const std::vector<char> &kept = pool.bytes();
    if (!kept.empty())
        std::memcpy(aText, kept.data(), kept.size());
    shrinkSoleMapping(aText, kept.size());
    return kept.size();
#else
    (void)aDocument;
    (void)aText;
    return aBytes;
#endif
}

DocumentMemoryFigures CurrentDocumentMemory()
{
    DocumentMemoryFigures figures;
#if defined(FOUNDATION_DOCUMENT_BLOCKS)
    Blocks &b = blocks();
    std::lock_guard guard(b.lock);
    figures.blocks = b.mappings.size();
    for (const Mapping &mapping : b.mappings) {
        figures.mappedBytes += mapping.size;
        figures.carvedPieces += mapping.live;
    }
    figures.spareBlocks = b.spare.size();
#endif
    return figures;
}

} // namespace foundation
