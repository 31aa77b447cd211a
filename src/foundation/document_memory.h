#pragma once
// Memory for the parsed source documents.
//
// A loaded project keeps every parsed document alive, and the parser asks for its memory in
// pages of 32 KB, written front to back as it parses. Taken from the general heap, each fresh
// 4 KB of it costs a page fault when first written: on the largest projects those faults cost
// more than the parse itself. While a source is parsed under a DocumentMemoryScope, its text
// and the part of its tree that is certain to be filled are carved from 2 MB blocks that the
// system can back with one huge page each, so one fault stands for 512. The tree's last pages,
// whose ends are often never written, still come from the general heap, where an unwritten
// end costs no memory: a huge page is resident whole, unwritten ends and all. An emptied block is
// kept for the next load (up to 64 MB of them) or given back to the system.

#include <cstddef>

namespace pugi {
class xml_document;
}

namespace foundation {

// Makes the XML parser take its memory through AllocateDocumentMemory and FreeDocumentMemory.
// Called before sources are parsed; calling it again does nothing. Memory the parser took from
// the general heap before it was called is still freed there.
void UseDocumentMemory();

// While it lives, the parser's requests on this thread are for one source of aTextBytes bytes:
// its text and the first pages of its tree (as many as its text's size twice over holds; the
// sources' trees take 2.4 to 4.6 times their text) are carved from the blocks.
class DocumentMemoryScope
{
public:
    explicit DocumentMemoryScope(std::size_t aTextBytes);
    ~DocumentMemoryScope();
    DocumentMemoryScope(const DocumentMemoryScope &) = delete;
    DocumentMemoryScope &operator=(const DocumentMemoryScope &) = delete;

private:
    std::size_t m_previousBudget;
};

// The parser's allocation and deallocation functions. Outside a scope, and past the scope's
// budget, requests go to the general heap. A pointer that no block holds is freed there.
void *AllocateDocumentMemory(std::size_t aSize);
void FreeDocumentMemory(void *aPointer);

// Settings of the general heap for a process that loads sources: memory freed between loads
// (a reload, the next side of a merge), including what the parse-ahead thread freed, is kept
// for the next load instead of being handed back to the system and faulted in again, and
// large arrays come from the heap, where their freed space serves later rows. Called once,
// at start-up, before any load. aInputBytes is what the run's inputs hold together: below
// kHugePageInputBytes the heap grows as it needs and parsed sources are not carved from the
// blocks, as huge pages cost such a run more (each is zeroed whole) than the page faults they
// spare it; by default the inputs count as large.
inline constexpr std::size_t kHugePageInputBytes = std::size_t(256) << 10;
void UseLoadingHeapSettings(std::size_t aInputBytes = kHugePageInputBytes);

// What the input files hold together, for UseLoadingHeapSettings before anything else runs: the
// first aCount arguments after the program's name, as a program's main receives them; an
// argument that names no regular file (a switch, a missing file, a folder) counts nothing.
std::size_t InputFileBytes(int argc, const char *const argv[], int aCount);

// Gives the emptied blocks kept for a next load back to the system, for a run that loads no
// more sources.
void ReleaseSpareDocumentMemory();

// A document parsed in place keeps its whole text, though its names and values, each ended by a
// NUL, are a fraction of it and mostly the same few texts again: the markup, the indentation and
// the repeats were a third of a loaded source's memory. This gathers every distinct name and
// value of aDocument that lies in aText (the aBytes bytes it was parsed from in place and owns) at
// the front of that text, once each, points the document at them there and gives the rest of the
// text back to the system. Records that now share a text are marked so, so that an edit of one
// gives it a text of its own instead of writing over the one they share. Left as it was where the
// text is not a mapping of its own that can shrink where it lies (small texts, texts from the
// general heap) or where the parser's records are not laid out as this expects. Returns the bytes
// the text still holds.
std::size_t CompactParsedText(pugi::xml_document &aDocument, char *aText, std::size_t aBytes);

// What the blocks hold now.
struct DocumentMemoryFigures
{
    std::size_t blocks = 0; // mappings held
    std::size_t mappedBytes = 0; // their bytes
    std::size_t carvedPieces = 0; // pieces carved from them and not yet freed
    std::size_t spareBlocks = 0; // emptied blocks kept for the next load
};
DocumentMemoryFigures CurrentDocumentMemory();

} // namespace foundation
