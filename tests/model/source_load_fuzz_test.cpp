// Real sources damaged at random, byte by byte and element by element, then loaded. Whatever the
// damage, the load either reads the source without a word or refuses it with one message that
// names the file and says why; nothing crashes (the sanitizer build aborts on any memory error).
//
// VELTRANE_LOAD_FUZZ_SEED sets the seed (a failure prints it with the damage, to replay it) and
// VELTRANE_LOAD_FUZZ_CASES the number of damaged sources; CI runs the defaults.
#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/program_loader.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "model_fixture.h"
#include "side_loading.h"
#include "xml_reader_oracle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace model;

namespace model_test {
namespace {

constexpr quint64 kDefaultSeed = 20261213;
constexpr int kDefaultCases = 300;
// Small inputs keep a few hundred loads within seconds under the sanitizers.
constexpr qint64 kLargestInput = 64 * 1024;

quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("VELTRANE_LOAD_FUZZ_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

int casesFromEnvironment()
{
    bool ok = false;
    const int n = qEnvironmentVariable("VELTRANE_LOAD_FUZZ_CASES").toInt(&ok);
    return ok && n > 0 ? n : kDefaultCases;
}

struct Input
{
    QString name; // the corpus file, for the failure message
    QString fileName; // the name the damaged copy is written under
    TRepository kind; // rpNone: a program file
    QByteArray bytes;
};

// The loadable kinds among the corpus's three-way cases, by the stem that ends a case's name.
bool kindOfCase(const QString &aCase, TRepository &aKind, QString &aFileName)
{
    const QString stem = aCase.section(QLatin1Char('-'), -1);
    if (stem.startsWith(QLatin1String("Prg_"))) {
        aKind = rpNone;
    } else if (stem == QLatin1String("DataSources")) {
        aKind = rpDataSources;
    } else if (stem == QLatin1String("Models")) {
        aKind = rpModels;
    } else {
        return false;
    }
    aFileName = stem + QStringLiteral(".xml");
    return true;
}

std::vector<Input> corpusInputs(const QString &aScratch)
{
    std::vector<Input> inputs;
    for (const QString &folder : side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR)) {
        const QString name = QFileInfo(folder).fileName();
        TRepository kind;
        QString fileName;
        if (!kindOfCase(name, kind, fileName))
            continue;
        for (const char *side : { "base.xml", "ours.xml", "theirs.xml" }) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(side));
            if (!QFileInfo(path).isFile() || QFileInfo(path).size() > kLargestInput)
                continue;
            // Most corpus sources are of a version newer than the program accepts: the copy
            // lowers it, so that the damage and not the version decides the outcome.
            const QString copy = side_loading::CopyWithSupportedVersion(path, aScratch);
            QFile file(copy);
            if (copy.isEmpty() || !file.open(QIODevice::ReadOnly))
                continue;
            // A few sources were committed broken (conflict markers, cut short): no start for
            // damage that must be told apart from the original's.
            const QByteArray bytes = file.readAll();
            if (XmlReaderError(bytes).isEmpty())
                inputs.push_back({ path, fileName, kind, bytes });
        }
    }
    return inputs;
}

using Random = std::mt19937_64;

qsizetype pick(Random &aRandom, qsizetype aBound)
{
    return qsizetype(aRandom() % quint64(std::max<qsizetype>(aBound, 1)));
}

// Pieces that the text checks are about, and a few that are harmless.
const QByteArray kSnippets[] = {
    "&#0;",
    "&#x0;",
    "&nosuch;",
    "&",
    "&amp;",
    "\xE9",
    "\xC3",
    "\xFF",
    QByteArray("\0", 1),
    "\x01",
    "<",
    ">",
    "\"",
    "]]>",
    "<X>",
    "</X>",
    "<X/>",
    "<!-- c -->",
    "</Application>",
    "\xE2\x82\xAC",
    " ",
    // Valid UTF-8 that XML does not allow anywhere, or not in names.
    "\xEF\xBF\xBE",
    "\xEF\xBF\xBF",
    "\xC3\x97",
    "\xE2\x80\xA8",
    "1",
    // Longer than a block of 64 KiB that a reader keeps texts in.
    QByteArray(70000, 'v'),
};

QByteArray mutateBytes(const QByteArray &aBytes, Random &aRandom, std::string &aWhat)
{
    QByteArray bytes = aBytes;
    const qsizetype at = pick(aRandom, bytes.size());
    const QByteArray &snippet = kSnippets[pick(aRandom, qsizetype(std::size(kSnippets)))];
    switch (aRandom() % 10) {
    case 0:
        aWhat = "cut at " + std::to_string(at);
        bytes.truncate(at);
        break;
    case 1:
        aWhat = "byte " + std::to_string(at) + " set to " + std::to_string(int(uchar(snippet[0])));
        bytes[at] = snippet.isEmpty() ? 'x' : snippet[0];
        break;
    case 2: {
        const qsizetype length = 1 + pick(aRandom, 40);
        aWhat = "dropped " + std::to_string(length) + " at " + std::to_string(at);
        bytes.remove(at, length);
        break;
    }
    case 3: {
        const qsizetype length = 1 + pick(aRandom, 80);
        aWhat = "doubled " + std::to_string(length) + " at " + std::to_string(at);
        bytes.insert(at, bytes.mid(at, length));
        break;
    }
    case 4:
        aWhat = "inserted " + snippet.left(16).toHex().toStdString() + " at " + std::to_string(at);
        bytes.insert(at, snippet);
        break;
    case 5:
        aWhat = "appended " + snippet.left(16).toHex().toStdString();
        bytes.append(snippet);
        break;
    case 6: {
        static const QByteArray prefixes[]
            = { "\xFF\xFE", "\xFE\xFF", QByteArray("\0", 1), "\xEF\xBB\xBF", "junk" };
        const QByteArray &prefix = prefixes[pick(aRandom, qsizetype(std::size(prefixes)))];
        aWhat = "prepended " + prefix.toHex().toStdString();
        bytes.prepend(prefix);
        break;
    }
    case 7: {
        // Into an attribute value: after an '="' picked at random.
        const qsizetype quote = bytes.indexOf("=\"", at);
        const qsizetype where = quote < 0 ? at : quote + 2;
        aWhat = "inserted " + snippet.left(16).toHex().toStdString() + " into a value at "
            + std::to_string(where);
        bytes.insert(where, snippet);
        break;
    }
    case 8: {
        // Into a name: after the first character of a tag's or an attribute's name.
        const qsizetype tag = bytes.indexOf('<', at);
        const qsizetype attribute = bytes.indexOf(" ", at);
        const qsizetype where
            = aRandom() % 2 ? (tag < 0 ? at : tag + 2) : (attribute < 0 ? at : attribute + 2);
        // The XML reader the loads are judged by reads no name of 64 KiB: the long run goes
        // into values and text only.
        const QByteArray &piece = snippet.size() > 16 ? kSnippets[0] : snippet;
        aWhat = "inserted " + piece.toHex().toStdString() + " into a name at "
            + std::to_string(where);
        bytes.insert(std::min(where, bytes.size()), piece);
        break;
    }
    default: {
        static const char *const encodings[]
            = { "windows-1252", "ISO-8859-1", "x-nosuch", "UTF-16", "Shift_JIS" };
        const char *encoding = encodings[pick(aRandom, qsizetype(std::size(encodings)))];
        aWhat = std::string("declared ") + encoding;
        const qsizetype declared = bytes.indexOf("encoding=\"");
        if (declared >= 0 && bytes.indexOf('"', declared + 10) > declared) {
            const qsizetype end = bytes.indexOf('"', declared + 10);
            bytes.replace(declared + 10, end - declared - 10, encoding);
        } else {
            bytes.prepend(QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>");
        }
        if (aRandom() % 2) {
            aWhat += " with a byte that is not UTF-8";
            bytes.insert(at, "\xE9");
        }
        break;
    }
    }
    return bytes;
}

struct BytesWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void *aData, size_t aSize) override
    {
        bytes.append(static_cast<const char *>(aData), qsizetype(aSize));
    }
};

// A change of the tree that stays well-formed XML: an element dropped, doubled, moved under
// another or renamed, or an attribute given another value.
QByteArray mutateTree(const QByteArray &aBytes, Random &aRandom, std::string &aWhat)
{
    pugi::xml_document document;
    if (!document.load_buffer(aBytes.constData(), std::size_t(aBytes.size()),
                              pugi::parse_default | pugi::parse_declaration)) {
        aWhat = "unparsed, left as it was";
        return aBytes;
    }
    struct Collect : pugi::xml_tree_walker
    {
        std::vector<pugi::xml_node> elements;
        bool for_each(pugi::xml_node &aNode) override
        {
            if (aNode.type() == pugi::node_element)
                elements.push_back(aNode);
            return true;
        }
    } collect;
    document.traverse(collect);
    std::vector<pugi::xml_node> &elements = collect.elements;
    // The root stays: without it the file is no source at all, which the byte damage covers.
    if (elements.size() < 2) {
        aWhat = "no element to change";
        return aBytes;
    }
    // The walk lists the root first.
    pugi::xml_node node = elements[std::size_t(1 + pick(aRandom, qsizetype(elements.size()) - 1))];
    std::ostringstream what;
    what << node.path() << ": ";
    switch (aRandom() % 5) {
    case 0:
        what << "removed";
        node.parent().remove_child(node);
        break;
    case 1:
        what << "doubled";
        node.parent().insert_copy_after(node, node);
        break;
    case 2: {
        pugi::xml_node target = elements[std::size_t(pick(aRandom, qsizetype(elements.size())))];
        bool inside = false;
        for (pugi::xml_node up = target; up; up = up.parent())
            inside = inside || up == node;
        if (inside) {
            what << "left (no place to move it to)";
        } else {
            what << "moved under " << target.path();
            target.append_move(node);
        }
        break;
    }
    case 3:
        what << "renamed";
        node.set_name("Renamed");
        break;
    default: {
        static const char *const values[] = {
            "", "-1", "2147483648", "&nosuch;", "<&>\"'", "caf\xC3\xA9", "99999999999999999999"
        };
        const char *value = values[pick(aRandom, qsizetype(std::size(values)))];
        pugi::xml_attribute attribute = node.first_attribute();
        if (!attribute)
            attribute = node.append_attribute("val");
        what << "attribute " << attribute.name() << " set to " << value;
        attribute.set_value(value);
        break;
    }
    }
    aWhat = what.str();
    BytesWriter writer;
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.bytes;
}

class SourceLoadFuzzTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(m_scratch.isValid());
        ASSERT_TRUE(m_loadFolder.isValid());
    }

    // Loads the bytes as the input's kind into the target slot; true when it loaded. What an
    // independent XML reader finds not well-formed is never loaded.
    bool loadAndCheck(const Input &aInput, const QByteArray &aBytes)
    {
        QString readerError = XmlReaderError(aBytes);
        // Names are left to the parser, and the reader follows older, stricter rules for the
        // characters of names than XML does now (a name with "€" is XML).
        if (readerError == QLatin1String("Invalid XML name."))
            readerError.clear();
        SideSlots sides = std::move(projectStore().Comp_Data);
        ResetModel();
        sides.resize(std::size_t(kMergeStoreSlots));
        sides[kTargetBranchSlot] = TComp_Data {};
        projectStore().Comp_Data = std::move(sides);
        foundation::ResetSourceVersionFlags();
        foundation::ResetLoadingLog();
        messages.shown.clear();
        const QString file = m_loadFolder.filePath(aInput.fileName);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ADD_FAILURE() << file.toStdString();
            return false;
        }
        out.write(aBytes);
        out.close();

        InitGlobalTables();
        bool loaded;
        QString failedFile;
        if (aInput.kind == rpNone) {
            const ProgramLoadResult result
                = LoadProgramOnDemand(kTargetBranchSlot, 1, QString(), file, {});
            loaded = result.loaded();
            failedFile = result.failedFile;
        } else {
            const RepositoryLoadResult result
                = LoadRepository(aInput.kind, kTargetBranchSlot, file, SourceSide::Target);
            loaded = result.loaded();
            failedFile = result.failedFile;
        }
        if (loaded) {
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
            EXPECT_EQ(readerError.toStdString(), "") << "loaded what is not well-formed";
        } else {
            EXPECT_EQ(failedFile, file);
            EXPECT_EQ(messages.shown.size(), 1);
            const QString text = messages.shown.value(0).text;
            EXPECT_TRUE(text.contains(file)) << text.toStdString();
            // The system's text is kept, and what went wrong follows it.
            if (text.contains(QLatin1String("XML structure invalid!")))
                EXPECT_FALSE(text.trimmed().endsWith(QLatin1String("invalid!")))
                    << text.toStdString();
        }
        EXPECT_EQ(loaded,
                  projectStore().keptDocuments[std::size_t(SourceSide::Target)].document
                      != nullptr);
        return loaded;
    }

    QTemporaryDir m_scratch;
    QTemporaryDir m_loadFolder;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

// The judge itself: names of any length are XML, and what makes a document not well-formed
// still does when the names are long.
TEST(XmlReaderOracleTest, JudgesLongNamesAsXmlDoes)
{
    const QByteArray run(70000, 'v');
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool wellFormed;
    } rows[] = {
        { "a long attribute name", "<A Resident" + run + "=\"N\"/>", true },
        { "a long element name", "<" + run + ">x</" + run + ">", true },
        { "a long text", "<A>" + run + "</A>", true },
        { "an end tag one shorter", "<" + run + "></" + run.left(run.size() - 1) + ">", false },
        { "a long name starting with a digit", "<A " + QByteArray(2000, '1') + "=\"N\"/>", false },
        { "a long name without its value", "<A Resident" + run + "/>", false },
    };
    for (const auto &row : rows)
        EXPECT_EQ(XmlReaderError(row.bytes).isEmpty(), row.wellFormed) << row.what;
}

TEST_F(SourceLoadFuzzTest, DamagedCorpusSourcesLoadOrAreRefusedNamingTheFile)
{
    if (!QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    const std::vector<Input> inputs = corpusInputs(m_scratch.path());
    ASSERT_GE(inputs.size(), 10u);
    for (const Input &input : inputs) {
        SCOPED_TRACE(input.name.toStdString());
        ASSERT_TRUE(loadAndCheck(input, input.bytes)) << "the undamaged source must load";
    }

    const quint64 seed = seedFromEnvironment();
    const int cases = casesFromEnvironment();
    Random random(seed);
    int loads = 0;
    int refusals = 0;
    for (int i = 0; i < cases && !HasFatalFailure(); ++i) {
        const Input &input = inputs[std::size_t(pick(random, qsizetype(inputs.size())))];
        std::string what;
        const bool tree = random() % 3 == 0;
        const QByteArray damaged
            = tree ? mutateTree(input.bytes, random, what) : mutateBytes(input.bytes, random, what);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", case " + std::to_string(i) + ", "
                     + input.name.toStdString() + ": " + what);
        ++(loadAndCheck(input, damaged) ? loads : refusals);
        if (::testing::Test::HasFailure())
            break;
    }
    // Both ways out were taken: the damage is neither all harmless nor all fatal.
    if (cases >= 100) {
        EXPECT_GT(loads, cases / 10);
        EXPECT_GT(refusals, cases / 10);
    }
}

} // namespace
} // namespace model_test
