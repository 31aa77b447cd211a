#include "foundation/document_memory.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace foundation;

namespace {

bool onCacheLine(const void *aPointer)
{
    return reinterpret_cast<std::uintptr_t>(aPointer) % 64 == 0;
}

// Every piece of a test is freed by its end: nothing is left in the blocks between tests.
class DocumentMemory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseDocumentMemory();
        ASSERT_EQ(CurrentDocumentMemory().blocks, 0u);
    }
    void TearDown() override
    {
        EXPECT_EQ(CurrentDocumentMemory().blocks, 0u);
        EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 0u);
    }
};

} // namespace

// A scope for 1,000 bytes of text may carve three times that: the text and twice it of tree.
// What goes past the budget, and anything asked outside a scope, comes from the general heap,
// and every piece, wherever it came from, is freed through the same function.
TEST_F(DocumentMemory, PiecesComeFromBlocksUpToTheScopesBudget)
{
    void *outside = AllocateDocumentMemory(100);
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 0u);

    void *text = nullptr;
    void *firstPage = nullptr;
    void *pastBudget = nullptr;
    {
        const DocumentMemoryScope scope(1000);
        text = AllocateDocumentMemory(1000);
        firstPage = AllocateDocumentMemory(1900);
        EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u);
        EXPECT_EQ(CurrentDocumentMemory().blocks, 1u);
        // 100 bytes of budget are left.
        pastBudget = AllocateDocumentMemory(101);
        EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u);
    }
    void *afterScope = AllocateDocumentMemory(10);
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u);

    EXPECT_TRUE(onCacheLine(text));
    EXPECT_TRUE(onCacheLine(firstPage));
    EXPECT_GE(static_cast<char *>(firstPage) - static_cast<char *>(text), 1000);
    // Carved memory is there to be written.
    std::memset(text, 'x', 1000);
    std::memset(firstPage, 'y', 1900);
    std::memset(pastBudget, 'z', 101);

    for (void *piece : { outside, pastBudget, afterScope })
        FreeDocumentMemory(piece);
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u);
    FreeDocumentMemory(text);
    EXPECT_EQ(CurrentDocumentMemory().blocks, 1u) << "the block still holds a piece";
    FreeDocumentMemory(firstPage);
    FreeDocumentMemory(nullptr);
}

// The text of a large source gets a mapping of its own, which goes back as soon as it is
// freed; the small pieces around it share a block. A scope inside another lasts for its own
// source only: the outer budget is what it was.
TEST_F(DocumentMemory, LargeTextsAreMappedAloneAndScopesNest)
{
    const std::size_t large = std::size_t(1) << 20;
    const DocumentMemoryScope outer(100);
    void *text = nullptr;
    void *page = nullptr;
    {
        const DocumentMemoryScope inner(large);
        text = AllocateDocumentMemory(large);
        page = AllocateDocumentMemory(32768);
        EXPECT_EQ(CurrentDocumentMemory().blocks, 2u);
        EXPECT_GE(CurrentDocumentMemory().mappedBytes, large + (std::size_t(2) << 20));
        std::memset(text, 'x', large);
    }
    FreeDocumentMemory(text);
    EXPECT_EQ(CurrentDocumentMemory().blocks, 1u);

    void *small = AllocateDocumentMemory(250);
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u) << "the outer scope carves its 250";
    void *more = AllocateDocumentMemory(51);
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u) << "its budget is spent";
    for (void *piece : { page, small, more })
        FreeDocumentMemory(piece);
}

// The parser itself: a document parsed in place from a text taken under a scope holds what
// the text says, its pages come from the blocks, and resetting the document gives them all
// back. A document made outside a scope and edited later lives on the general heap.
TEST_F(DocumentMemory, TheParserTakesAndGivesBackItsPages)
{
    std::string xml = "<Application>";
    for (int i = 0; i < 3000; ++i)
        xml += "<Line Number=\"" + std::to_string(i) + "\" Text=\"some value\"/>";
    xml += "</Application>";

    pugi::xml_document document;
    {
        const DocumentMemoryScope scope(xml.size());
        auto *buffer = static_cast<char *>(pugi::get_memory_allocation_function()(xml.size()));
        ASSERT_NE(buffer, nullptr);
        std::memcpy(buffer, xml.data(), xml.size());
        ASSERT_TRUE(document.load_buffer_inplace_own(buffer, xml.size()));
    }
    EXPECT_GT(CurrentDocumentMemory().carvedPieces, 2u) << "the text and several pages";
    EXPECT_EQ(
        std::distance(document.child("Application").begin(), document.child("Application").end()),
        3000);
    EXPECT_STREQ(document.child("Application").last_child().attribute("Number").value(), "2999");

    // Edits after the parse (as the writer makes them) take heap memory: the blocks hold only
    // what the parse carved, and all of it goes back with the document.
    const std::size_t carved = CurrentDocumentMemory().carvedPieces;
    for (int i = 0; i < 2000; ++i)
        document.child("Application").append_child("Added").append_attribute("Value") = i;
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, carved);
    EXPECT_STREQ(document.child("Application").last_child().attribute("Value").value(), "1999");
    document.reset();

    pugi::xml_document outside;
    ASSERT_TRUE(outside.load_string("<Application><Task/></Application>"));
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 0u);
}

// A piece freed while it is still the last one carved (a text read and then found to be held
// already) gives its room to the next piece; one freed after others were carved behind it
// does not, as the pieces after it still live there.
TEST_F(DocumentMemory, TheLastPieceFreedAtOnceGivesItsRoomBack)
{
    const DocumentMemoryScope scope(1000);
    void *first = AllocateDocumentMemory(200);
    void *dropped = AllocateDocumentMemory(300);
    FreeDocumentMemory(dropped);
    void *next = AllocateDocumentMemory(300);
    EXPECT_EQ(next, dropped);
    EXPECT_EQ(CurrentDocumentMemory().carvedPieces, 2u);

    FreeDocumentMemory(first);
    void *after = AllocateDocumentMemory(100);
    EXPECT_NE(after, first) << "the freed room lies before a live piece";
    EXPECT_GT(static_cast<char *>(after), static_cast<char *>(next));
    std::memset(after, 'x', 100);
    std::memset(next, 'y', 300);
    FreeDocumentMemory(next);
    FreeDocumentMemory(after);
    ReleaseSpareDocumentMemory();
}

// An emptied block is kept for the next load, which takes it instead of a fresh one, until a
// run that loads nothing more gives the kept blocks back.
TEST_F(DocumentMemory, EmptiedBlocksAreKeptForTheNextLoadUntilGivenBack)
{
    ReleaseSpareDocumentMemory();
    ASSERT_EQ(CurrentDocumentMemory().spareBlocks, 0u);
    auto loadAndFree = [] {
        const DocumentMemoryScope scope(1000);
        void *text = AllocateDocumentMemory(1000);
        EXPECT_EQ(CurrentDocumentMemory().spareBlocks, 0u);
        FreeDocumentMemory(text);
    };
    loadAndFree();
    EXPECT_EQ(CurrentDocumentMemory().spareBlocks, 1u);
    loadAndFree();
    EXPECT_EQ(CurrentDocumentMemory().spareBlocks, 1u) << "the kept block served the next load";
    ReleaseSpareDocumentMemory();
    EXPECT_EQ(CurrentDocumentMemory().spareBlocks, 0u);
    EXPECT_EQ(CurrentDocumentMemory().blocks, 0u);
}

// A run on small inputs parses them from the general heap: a few kilobytes of documents must
// not each bring in a 2 MB block. Inputs at the threshold, and inputs of unknown size, are
// carved from the blocks again.
TEST_F(DocumentMemory, SmallInputsAreParsedFromTheHeap)
{
    struct Row
    {
        std::size_t inputBytes;
        std::size_t blocks;
    };
    for (const Row &row : { Row { 0, 0 }, Row { 3000, 0 }, Row { kHugePageInputBytes - 1, 0 },
                            Row { kHugePageInputBytes, 1 } }) {
        SCOPED_TRACE(row.inputBytes);
        UseLoadingHeapSettings(row.inputBytes);
        void *text = nullptr;
        {
            const DocumentMemoryScope scope(1000);
            text = AllocateDocumentMemory(1000);
            ASSERT_NE(text, nullptr);
            std::memset(text, 'x', 1000);
        }
        EXPECT_EQ(CurrentDocumentMemory().blocks, row.blocks);
        FreeDocumentMemory(text);
        ReleaseSpareDocumentMemory();
    }
    UseLoadingHeapSettings();
    const DocumentMemoryScope scope(1000);
    void *text = AllocateDocumentMemory(1000);
    EXPECT_EQ(CurrentDocumentMemory().blocks, 1u) << "sizes not given count as large";
    FreeDocumentMemory(text);
    ReleaseSpareDocumentMemory();
}

namespace {

// A source large enough for its text to get a mapping of its own, with what the parser keeps
// as texts: the declaration, names and values that repeat, values unlike any other, escapes it
// decodes where they lie, an element's text and a CDATA section.
std::string largeSource()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Application>\n";
    for (int i = 0; xml.size() < (std::size_t(1) << 20); ++i) {
        xml += "  <Column id=\"" + std::to_string(i % 50) + "\" name=\"Name " + std::to_string(i)
            + "\" type=\"A &amp; B\" empty=\"\">\n    <Text>line " + std::to_string(i % 7)
            + " &lt;x&gt;</Text>\n    <Code><![CDATA[if a < b]]></Code>\n  </Column>\n";
    }
    xml += "</Application>\n";
    return xml;
}

std::string saved(const pugi::xml_document &aDocument)
{
    std::ostringstream out;
    aDocument.save(out, "  ");
    return out.str();
}

// Parses aXml in place from a text taken under a scope, as a source is loaded; aText gets the
// text the document owns.
void parseLoaded(const std::string &aXml, pugi::xml_document &aDocument, char *&aText)
{
    const DocumentMemoryScope scope(aXml.size());
    aText = static_cast<char *>(pugi::get_memory_allocation_function()(aXml.size()));
    ASSERT_NE(aText, nullptr);
    std::memcpy(aText, aXml.data(), aXml.size());
    ASSERT_TRUE(aDocument.load_buffer_inplace_own(
        aText, aXml.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8));
}

} // namespace

// A large text shrinks to its distinct names and values, the rest of its mapping goes back to
// the system, and the document holds and writes exactly what it did; freeing it later gives
// every piece back.
TEST_F(DocumentMemory, ACompactedTextKeepsTheDocumentWhole)
{
    const std::string xml = largeSource();
    pugi::xml_document document;
    char *text = nullptr;
    parseLoaded(xml, document, text);
    const std::string before = saved(document);
    const std::size_t mappedBefore = CurrentDocumentMemory().mappedBytes;

    const std::size_t kept = CompactParsedText(document, text, xml.size());
    EXPECT_LT(kept, xml.size() / 4);
    EXPECT_LE(CurrentDocumentMemory().mappedBytes + xml.size() - kept - 4096, mappedBefore)
        << "the text's mapping let go of all but the kept texts";
    EXPECT_EQ(saved(document), before);
    const pugi::xml_node last = document.child("Application").last_child();
    EXPECT_STREQ(last.attribute("type").value(), "A & B");
    EXPECT_STREQ(last.child_value("Code"), "if a < b");
    EXPECT_STREQ(document.first_child().attribute("encoding").value(), "utf-8");
    EXPECT_GE(last.attribute("name").value(), text) << "the texts live at the text's front";
    EXPECT_LT(last.attribute("name").value(), text + kept);

    document.reset();
    ReleaseSpareDocumentMemory();
}

// Records that share a text after the compaction each get their own when edited, whatever the
// length of the new text: an edit written over the shared text would change every other
// element with the same name or value. The edited document writes what the same edits make of
// a document that was never compacted.
TEST_F(DocumentMemory, EditsOfSharedTextsChangeOnlyTheirRecord)
{
    const std::string xml = largeSource();
    pugi::xml_document compacted;
    char *text = nullptr;
    parseLoaded(xml, compacted, text);
    ASSERT_LT(CompactParsedText(compacted, text, xml.size()), xml.size());
    pugi::xml_document plain;
    ASSERT_TRUE(
        plain.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration));

    const auto edit = [](pugi::xml_document &aDocument) {
        pugi::xml_node first = aDocument.child("Application").first_child();
        pugi::xml_node second = first.next_sibling();
        first.attribute("id").set_value("7"); // as long as "0", which 50 columns share
        second.attribute("type").set_value("A"); // shorter than "A & B", which all share
        first.attribute("type").set_value("A & B & C"); // longer
        second.set_name("Col"); // shorter than the name every column has
        first.child("Text").first_child().set_value("x"); // an element's text
        first.child("Code").first_child().set_value("if"); // a CDATA section
        first.attribute("empty").set_value("full");
        second.attribute("name").set_name("nm");
    };
    edit(compacted);
    edit(plain);
    EXPECT_EQ(saved(compacted), saved(plain));
    const pugi::xml_node fiftyFirst = *std::next(compacted.child("Application").begin(), 50);
    EXPECT_STREQ(fiftyFirst.name(), "Column");
    EXPECT_STREQ(fiftyFirst.attribute("id").value(), "0");
    EXPECT_STREQ(fiftyFirst.attribute("type").value(), "A & B");

    compacted.reset();
    ReleaseSpareDocumentMemory();
}

// Texts are told apart by every byte, however long, wherever they differ and wherever they lie:
// texts alike in their first eight bytes, texts one a prefix of another, values shortened where
// they lie by a decoded escape, and values that end within a few bytes of the text's end. Each
// distinct text is kept once: the same text met near the end and far from it is still one.
TEST_F(DocumentMemory, ACompactedTextTellsEveryTextApartAndKeepsEachOnce)
{
    std::vector<std::string> values = {
        "",
        "x",
        "abcdefg",
        "abcdefgh",
        "abcdefgi",
        "abcdefgh1",
        "abcdefgh2",
        "bbcdefgh1",
        "abcdefghijklmnop",
        "abcdefghijklmnoq",
        "abcdefghijklmnopq",
        "abcdefghijklmnopr",
        "\xc3\xa9t\xc3\xa9",
        "a&amp;bcdefgh",
        "a&amp;bcdefgh1",
    };
    std::vector<std::string> decoded = {
        "",
        "x",
        "abcdefg",
        "abcdefgh",
        "abcdefgi",
        "abcdefgh1",
        "abcdefgh2",
        "bbcdefgh1",
        "abcdefghijklmnop",
        "abcdefghijklmnoq",
        "abcdefghijklmnopq",
        "abcdefghijklmnopr",
        "\xc3\xa9t\xc3\xa9",
        "a&bcdefgh",
        "a&bcdefgh1",
    };
    // Texts that differ only past their sixteenth byte, many enough to meet in the table.
    for (int i = 100; i < 400; ++i) {
        values.push_back("abcdefghijklmnop" + std::to_string(i));
        decoded.push_back(values.back());
    }
    // One element whose attributes fill the text, so that the last values end a few bytes
    // before it does.
    std::string xml = "<Application";
    std::size_t count = 0;
    while (xml.size() < (std::size_t(1) << 20)) {
        xml += " a=\"" + values[count % values.size()] + "\"";
        ++count;
    }
    for (const char *last : { "x", "abcdefghijklmnop", "abcdefgh1" }) {
        xml += " a=\"" + std::string(last) + "\"";
        ++count;
    }
    xml += "/>";
    pugi::xml_document document;
    char *text = nullptr;
    parseLoaded(xml, document, text);
    const std::string before = saved(document);

    const std::size_t kept = CompactParsedText(document, text, xml.size());
    std::size_t distinct = std::strlen("Application") + 1 + std::strlen("a") + 1;
    for (const std::string &value : decoded)
        distinct += value.size() + 1;
    EXPECT_EQ(kept, distinct);
    EXPECT_EQ(saved(document), before);
    std::size_t read = 0;
    for (const pugi::xml_attribute &a : document.child("Application").attributes()) {
        const char *const lastThree[] = { "x", "abcdefghijklmnop", "abcdefgh1" };
        const std::string expected
            = read + 3 < count ? decoded[read % decoded.size()] : lastThree[read + 3 - count];
        ASSERT_EQ(a.value(), expected) << "attribute " << read;
        ++read;
    }
    EXPECT_EQ(read, count);

    document.reset();
    ReleaseSpareDocumentMemory();
}

// A text that shares its block with other pieces, or that came from the general heap, cannot
// shrink where it lies: it is left as it was, and so is the document.
TEST_F(DocumentMemory, TextsThatCannotShrinkAreLeftAlone)
{
    const std::string xml
        = "<Application><Task id=\"1\" name=\"a\"/><Task id=\"1\"/></Application>";
    for (const bool inScope : { true, false }) {
        SCOPED_TRACE(inScope);
        pugi::xml_document document;
        char *text = nullptr;
        if (inScope) {
            parseLoaded(xml, document, text);
        } else {
            text = static_cast<char *>(pugi::get_memory_allocation_function()(xml.size()));
            ASSERT_NE(text, nullptr);
            std::memcpy(text, xml.data(), xml.size());
            ASSERT_TRUE(document.load_buffer_inplace_own(text, xml.size()));
        }
        const std::string parsedText(text, xml.size());
        const std::string before = saved(document);
        EXPECT_EQ(CompactParsedText(document, text, xml.size()), xml.size());
        EXPECT_EQ(std::string(text, xml.size()), parsedText);
        EXPECT_EQ(saved(document), before);
        document.child("Application").first_child().attribute("id").set_value("2");
        EXPECT_STREQ(document.child("Application").last_child().attribute("id").value(), "1");
        document.reset();
        ReleaseSpareDocumentMemory();
    }
}

// The heap is set up from what the input files hold before anything else runs, so the sizes are
// taken from the arguments as main receives them: only the first ones count, and a switch, a
// missing name or a folder adds nothing rather than failing the start.
TEST(InputFileBytesTest, CountsTheRegularFilesAmongTheFirstArguments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char *aName, qsizetype aBytes) {
        QFile file(dir.filePath(QString::fromLatin1(aName)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(QByteArray(aBytes, 'x')), aBytes);
        return file.fileName().toStdString();
    };
    const std::string small = write("small.xml", 3000);
    const std::string large = write("large.xml", 70000);
    const std::string empty = write("empty.xml", 0);
    const std::string missing = dir.filePath(QStringLiteral("missing.xml")).toStdString();
    const std::string folder = dir.path().toStdString();

    struct Row
    {
        std::vector<std::string> arguments; // after the program's name
        int count;
        std::size_t bytes;
    };
    const Row rows[] = {
        { { small, large }, 2, 73000 },
        { { small, large, small }, 2, 73000 }, // a third file is no input of a two-file run
        { { large, small, empty, "out.xml" }, 3, 73000 },
        { { small }, 3, 3000 }, // fewer arguments than inputs
        { { missing, large, folder }, 3, 70000 },
        { { "-merge_changes", small }, 2, 3000 },
        { {}, 3, 0 },
    };
    for (const Row &row : rows) {
        std::vector<const char *> argv { "program" };
        for (const std::string &argument : row.arguments)
            argv.push_back(argument.c_str());
        SCOPED_TRACE(::testing::PrintToString(row.arguments));
        EXPECT_EQ(InputFileBytes(int(argv.size()), argv.data(), row.count), row.bytes);
    }
}
