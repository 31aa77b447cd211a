// Numbers read straight from the parser's bytes must read as the text path reads them, for
// every text: the short path takes only plain short numbers and hands the rest on.

#include "model/loading/workspace.h"
#include "model/reading_conventions.h"
#include "model/xml_names.h"
#include "model/xml_read.h"
#include "model_fixture.h"

#include <string>
#include <utility>

using namespace model;

namespace model_test {
namespace {

class XmlReadTest : public ModelFixture
{
};

TEST_F(XmlReadTest, NumbersFromBytesReadAsFromText)
{
    const char *const texts[] = {
        "0",
        "7",
        "-7",
        "+7",
        " 12 ",
        "\t-3\r\n",
        "000000042",
        "0000000042",
        "123456789",
        "-999999999",
        "1234567890",
        "2147483647",
        "-2147483648",
        "2147483648",
        "-2147483649",
        "99999999999",
        "",
        " ",
        "-",
        "+",
        "--1",
        "1-",
        "1 2",
        "0x10",
        "1e3",
        "12a",
        "\xc2\xa0"
        "5",
        "5\xc2\xa0",
        "\xef\xbc\x95",
        "3.0",
        "Y",
        "abc",
        " -x",
        "12 a",
        "a 12",
        "CTRL 99999999999",
        "99999999999 x",
        "+ 5",
        "\t-42\n",
        "\t99999999999\r\n",
        "1\xc2\xa0x",
        "x\xc2\xa0",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        loadingWorkspace().load.numbersOutOfRange.clear();
        const int fromText = TextToIntOrZero(QString::fromUtf8(text));
        const QStringList reported = loadingWorkspace().load.numbersOutOfRange;
        loadingWorkspace().load.numbersOutOfRange.clear();
        EXPECT_EQ(BytesToIntOrZero(text), fromText);
        // Numbers too large are reported by both ways in.
        EXPECT_EQ(loadingWorkspace().load.numbersOutOfRange, reported);
    }
    // The reports name the numbers as written, once each.
    loadingWorkspace().load.numbersOutOfRange.clear();
    EXPECT_EQ(BytesToIntOrZero("99999999999"), 0);
    EXPECT_EQ(BytesToIntOrZero(" 99999999999"), 0);
    EXPECT_EQ(BytesToIntOrZero("12a"), 0);
    EXPECT_EQ(loadingWorkspace().load.numbersOutOfRange, QStringList { "99999999999" });
}

// Every name of the table is found as itself, and names that differ from a listed one only a
// little (a prefix, one more letter, another case, the underscore some exports add) are not
// taken for it.
TEST_F(XmlReadTest, NameTableFindsEachNameAndOnlyIt)
{
    for (std::size_t id = 1; id < xml_names_detail::kTexts.size(); ++id) {
        const std::string text(xml_names_detail::kTexts[id]);
        SCOPED_TRACE(text);
        EXPECT_EQ(NameOf(text.c_str()), XmlName(id));
        EXPECT_EQ(NameText(XmlName(id)), text);
        const std::string longer = text + "s";
        EXPECT_NE(NameOf(longer.c_str()), XmlName(id));
        const std::string shorter = text.substr(0, text.size() - 1);
        EXPECT_NE(NameOf(shorter.c_str()), XmlName(id));
    }
    EXPECT_EQ(NameOf(""), XmlName::Other);
    EXPECT_EQ(NameOf("select"), XmlName::Other);
    EXPECT_EQ(NameOf("_Select"), XmlName::Other);
    EXPECT_EQ(NameOf("Comment"), XmlName::Comment);
    EXPECT_EQ(NameOf("_Comment"), XmlName::UnderscoreComment);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<LogicLine><Select/></LogicLine>"));
    EXPECT_EQ(NameOf(doc.first_child()), XmlName::LogicLine);
    EXPECT_EQ(NameOf(doc.first_child().first_child()), XmlName::Select);
    EXPECT_EQ(NameOf(pugi::xml_node()), XmlName::Other);
}

// Element names as text are shared between elements of one name; many names meeting in the
// same places of the shared table, and names beyond ASCII, each still read as themselves.
TEST_F(XmlReadTest, NodeNamesReadAsThemselves)
{
    std::string text = "<R>";
    for (int i = 0; i < 3000; ++i)
        text += "<N" + std::to_string(i) + "/>";
    text += "<\xC3\x9C"
            "bersicht/><A/></R>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    for (int pass = 0; pass < 2; ++pass) {
        int i = 0;
        for (pugi::xml_node child = doc.first_child().first_child(); i < 3000;
             child = child.next_sibling(), ++i)
            ASSERT_EQ(NodeName(child), QStringLiteral("N%1").arg(i)) << pass;
    }
    const pugi::xml_node last = doc.first_child().last_child();
    EXPECT_EQ(NodeName(last.previous_sibling()), QStringLiteral("\u00DCbersicht"));
    EXPECT_EQ(NodeName(last), QStringLiteral("A"));
    EXPECT_TRUE(NodeName(pugi::xml_node()).isEmpty());
}

// A property's value read as a number or a first character without making its text gives what
// the text would give, whichever attribute holds it.
TEST_F(XmlReadTest, PropertyValuesFromBytesReadAsFromText)
{
    const char *const elements[] = {
        "<P val=\"12\"/>",
        "<P val=\"\" valUnicode=\"7\"/>",
        "<P valUnicode=\"\" obj=\"-4\" Exp=\"9\"/>",
        "<P Exp=\"9\"/>",
        "<P Exp=\"\"/>",
        "<P other=\"5\"/>",
        "<P/>",
        "<P val=\"Y\"/>",
        "<P val=\" 3 \"/>",
        "<P val=\"99999999999\"/>",
        "<P val=\"\xc3\xa9t\xc3\xa9\"/>",
        "<P val=\"\xef\xbc\x95\"/>",
        "<P val=\"&#x9;8\"/>",
    };
    for (const char *element : elements) {
        SCOPED_TRACE(element);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(element));
        const pugi::xml_node node = doc.first_child();
        for (const bool withoutExp : { false, true }) {
            const QString text = GetXMLPropertyValue(node, withoutExp);
            EXPECT_EQ(QString::fromUtf8(XMLPropertyValueBytes(node, withoutExp)), text);
            loadingWorkspace().load.numbersOutOfRange.clear();
            const int fromText = TextToIntOrZero(text);
            const QStringList reported = loadingWorkspace().load.numbersOutOfRange;
            loadingWorkspace().load.numbersOutOfRange.clear();
            EXPECT_EQ(XMLPropertyNumber(node, withoutExp), fromText);
            EXPECT_EQ(loadingWorkspace().load.numbersOutOfRange, reported);
            EXPECT_EQ(XMLPropertyFirstChar(node, withoutExp),
                      text.isEmpty() ? QChar(u' ') : text.front());
        }
    }
    loadingWorkspace().load.numbersOutOfRange.clear();
}

// One- and two-character texts come from a table made as they are first asked for: each reads
// as itself, the first time and again.
TEST_F(XmlReadTest, ShortTextsReadAsThemselves)
{
    for (int pass = 0; pass < 2; ++pass)
        for (int first = 1; first < 128; ++first)
            for (int second = 0; second < 128; ++second) {
                const char text[3] = { char(first), char(second), '\0' };
                ASSERT_EQ(TextOfBytes(text), QString::fromLatin1(text))
                    << pass << ' ' << first << ' ' << second;
            }
    EXPECT_EQ(TextOfBytes("\xC3\x9C"), QStringLiteral("\u00DC"));
    EXPECT_EQ(TextOfBytes("abc"), QStringLiteral("abc"));
}

// Values of up to 4096 bytes come from a shared table: a repeated value is one text that every
// row keeps however many other values were read in between, and many values meeting in the
// same places of the table, values at the length limit and beyond it, values alike but for
// their last byte or their length, and values beyond ASCII each still read as themselves.
TEST_F(XmlReadTest, ValueTextsReadAsThemselvesAndRepeatedOnesAreShared)
{
    std::vector<std::string> values;
    for (int i = 0; i < 10000; ++i)
        values.push_back("v" + std::to_string(i));
    for (const std::size_t length : { 31, 32, 33, 64, 255, 256, 257, 4095, 4096, 4097, 5000 })
        values.push_back(std::string(length, 'x'));
    values.push_back(std::string(4095, 'x') + "y");
    // Two-byte characters ending at the limit and crossing it; texts of as many UTF-16 units
    // as another's bytes, and of the same bytes but for one character.
    values.push_back(std::string(4094, 'y') + "\xC3\x9C");
    values.push_back(std::string(4095, 'y') + "\xC3\x9C");
    values.push_back("\xC3\x9C"
                     "ber");
    values.push_back("\xC3\x9C"
                     "bes");
    values.push_back("\xC3\x9C"
                     "be");
    values.push_back("Ube");
    values.push_back("\xE2\x82\xAC"
                     "uro");
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string &value : values)
            ASSERT_EQ(TextOfBytes(value.c_str()), QString::fromUtf8(value)) << pass << ' ' << value;

    const QString once = TextOfBytes("FIELD_ALPHA");
    for (int i = 0; i < 5000; ++i)
        TextOfBytes((std::to_string(i) + 'w').c_str());
    EXPECT_EQ(TextOfBytes("FIELD_ALPHA").constData(), once.constData())
        << "a value read again after many others is the text made the first time";
    const std::string comment(1000, 'c');
    EXPECT_EQ(TextOfBytes(comment.c_str()).constData(), TextOfBytes(comment.c_str()).constData());
    const std::string longer(4097, 'z');
    EXPECT_NE(TextOfBytes(longer.c_str()).constData(), TextOfBytes(longer.c_str()).constData())
        << "a value beyond the limit is made anew";

    // A side's rows keep the texts they share once the table lets them go; a value read for
    // the next side is made afresh and reads as itself.
    loadingWorkspace().releaseSharedTexts();
    EXPECT_EQ(once, QStringLiteral("FIELD_ALPHA"));
    EXPECT_EQ(TextOfBytes("FIELD_ALPHA"), once);
}

// Texts that land on the same hash in the shared table are told apart by their bytes, in either
// order of reading: ASCII texts of one length, and a text beyond ASCII against an ASCII one of
// as many bytes (the pairs were found to share the table's hash).
TEST_F(XmlReadTest, ValueTextsOfTheSameHashReadAsThemselves)
{
    const std::pair<const char *, const char *> pairs[] = {
        { "SIokQsee", "crJvTDGV" },
        { "UebvAWhJ",
          "\xC3\x9C"
          "mjqKbT" },
    };
    for (const auto &[one, other] : pairs) {
        for (const bool oneFirst : { true, false }) {
            loadingWorkspace().releaseSharedTexts();
            const char *first = oneFirst ? one : other;
            const char *second = oneFirst ? other : one;
            const QString firstText = TextOfBytes(first);
            EXPECT_EQ(TextOfBytes(second), QString::fromUtf8(second)) << first << ' ' << second;
            EXPECT_EQ(TextOfBytes(first).constData(), firstText.constData()) << first;
        }
    }
}

// Nodes are alike only when written alike to the last byte; anything else is for the readers
// to judge.
TEST_F(XmlReadTest, SameXmlContentOnlyForNodesWrittenAlike)
{
    const char *const base = "<Column id=\"1\" name=\"A\"><P val=\"x\"/>t</Column>";
    const struct
    {
        const char *other;
        bool same;
    } rows[] = {
        { "<Column id=\"1\" name=\"A\"><P val=\"x\"/>t</Column>", true },
        { "<Column name=\"A\" id=\"1\"><P val=\"x\"/>t</Column>", false },
        { "<Column id=\"1\" name=\"B\"><P val=\"x\"/>t</Column>", false },
        // Alike in the first byte, told apart past it or by the length.
        { "<Column id=\"1\" name=\"AB\"><P val=\"x\"/>t</Column>", false },
        { "<Column id=\"10\" name=\"A\"><P val=\"x\"/>t</Column>", false },
        { "<Column id=\"1\" name=\"A\"><P val=\"x\"/>tt</Column>", false },
        { "<Column id=\"1\" name=\"A\"><Pa val=\"x\"/>t</Column>", false },
        { "<Column id=\"1\" name=\"A\" x=\"\"><P val=\"x\"/>t</Column>", false },
        { "<Column id=\"1\" name=\"A\"><P val=\"y\"/>t</Column>", false },
        { "<Column id=\"1\" name=\"A\"><P val=\"x\"/>u</Column>", false },
        { "<Column id=\"1\" name=\"A\"><P val=\"x\"/><P val=\"x\"/>t</Column>", false },
        { "<Column id=\"1\" name=\"A\"><P val=\"x\"/></Column>", false },
        { "<Field id=\"1\" name=\"A\"><P val=\"x\"/>t</Field>", false },
    };
    pugi::xml_document one;
    ASSERT_TRUE(one.load_string(base));
    for (const auto &row : rows) {
        pugi::xml_document other;
        ASSERT_TRUE(other.load_string(row.other)) << row.other;
        EXPECT_EQ(SameXmlContent(one.first_child(), other.first_child()), row.same) << row.other;
        EXPECT_EQ(SameXmlContent(other.first_child(), one.first_child()), row.same) << row.other;
    }
    EXPECT_FALSE(SameXmlContent(one.first_child(), pugi::xml_node()));
}

// The walk goes down and back up several levels: a difference anywhere below is found, and
// nothing beside the two nodes (their own siblings, their parents' other children) counts.
TEST_F(XmlReadTest, SameXmlContentWalksEveryLevelAndStopsAtTheNodesAsked)
{
    const char *const base = "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F><G/></T>"
                             "<After/></R>";
    const struct
    {
        const char *other;
        bool same;
    } rows[] = {
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F><G/></T><After/></R>", true },
        // Beside the compared element: another sibling after it, another parent.
        { "<Q><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F><G/></T><Else x=\"\"/></Q>", true },
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F><G/></T></R>", true },
        // Deepest level: a leaf renamed, added or missing.
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><E/></C></F><G/></T><After/></R>", false },
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/><D/></C></F><G/></T><After/></R>", false },
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"/></F><G/></T><After/></R>", false },
        // After climbing back two levels: the next element differs, is missing or is added.
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F><H/></T><After/></R>", false },
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F></T><After/></R>", false },
        { "<R><T a=\"1\"><F><C v=\"1\"/><C v=\"2\"><D/></C></F><G/><G/></T><After/></R>", false },
        // A child where the other has none, at the first level down.
        { "<R><T a=\"1\"><F><C v=\"1\"><D/></C><C v=\"2\"><D/></C></F><G/></T><After/></R>",
          false },
    };
    pugi::xml_document one;
    ASSERT_TRUE(one.load_string(base));
    const pugi::xml_node task = one.first_child().first_child();
    for (const auto &row : rows) {
        pugi::xml_document other;
        ASSERT_TRUE(other.load_string(row.other)) << row.other;
        const pugi::xml_node otherTask = other.first_child().first_child();
        EXPECT_EQ(SameXmlContent(task, otherTask), row.same) << row.other;
        EXPECT_EQ(SameXmlContent(otherTask, task), row.same) << row.other;
    }
    // One node, or one document's subtree, is alike with itself.
    EXPECT_TRUE(SameXmlContent(task, task));
    EXPECT_TRUE(SameXmlContent(one.first_child(), one.first_child()));
    EXPECT_FALSE(SameXmlContent(task, task.next_sibling()));
}

} // namespace
} // namespace model_test
