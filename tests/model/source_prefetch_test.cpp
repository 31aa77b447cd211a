// Parsing ahead of the loader: a file taken from a prefetch is what parsing it then would
// have given, with its log line and the store's hold made when it is taken, on the loader's
// thread; files asked for out of order, unlisted or from another thread are parsed as usual.

#include "foundation/data_unit.h"
#include "foundation/document_memory.h"
#include "model/source_document.h"
#include "model/store.h"
#include "model/xml_read.h"
#include "model_fixture.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <thread>

using namespace model;

namespace model_test {
namespace {

// How the files are parsed ahead: by a worker thread, or (small files) by take() itself.
enum class Ahead { Worker, OnTake };

class SourcePrefetchTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }

    // The prefetch's floor for a worker that gives the way of parsing ahead under test: the
    // files of these tests are far below the default floor.
    virtual qint64 workerFloor() const { return SourcePrefetch::kWorkerFloorBytes; }

    QString write(const char *aName, const QByteArray &aContent) const
    {
        return m_dir.write(aName, aContent);
    }

    static int logLines(const QString &aText)
    {
        const QStringList &log = foundation::GetLoadingLog();
        return int(std::count_if(log.begin(), log.end(),
                                 [&](const QString &line) { return line.contains(aText); }));
    }

    ScratchFolder m_dir;
};

// What a parse gives that a loader looks at.
struct Seen
{
    SourceParse status;
    pugi::xml_parse_status parserStatus;
    std::ptrdiff_t offset;
    QStringList remarks;
    QString detail;
    std::string firstSection;
    bool operator==(const Seen &) const = default;
};

Seen seen(const SourceDocument &aSource)
{
    return { aSource.status,       aSource.parse.status,
             aSource.parse.offset, aSource.remarks,
             aSource.detail,       aSource.parsed() ? aSource.root().first_child().name() : "" };
}

// The behaviour of a prefetch is the same whichever way it parses ahead.
class SourcePrefetchAheadTest : public SourcePrefetchTest,
                                public ::testing::WithParamInterface<Ahead>
{
protected:
    qint64 workerFloor() const override
    {
        return GetParam() == Ahead::Worker ? 0 : SourcePrefetch::kWorkerFloorBytes;
    }
    bool withWorker() const { return GetParam() == Ahead::Worker; }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(BothWays, SourcePrefetchAheadTest,
                         ::testing::Values(Ahead::Worker, Ahead::OnTake),
                         [](const ::testing::TestParamInfo<Ahead> &aInfo) {
                             return aInfo.param == Ahead::Worker ? "Worker" : "OnTake";
                         });

TEST_P(SourcePrefetchAheadTest, ListedFilesAreTakenAsTheirParseWouldGiveThem)
{
    const QStringList files = {
        write("Prg_1.xml", "<Application><Header/><Header/><ProgramsRepository/></Application>"),
        write("Prg_2.xml", "<Application><Header></Application>"),
        write("Prg_3.xml", "<Project><Header/></Project>"),
        m_dir.filePath(QStringLiteral("Prg_4.xml")), // not there
        write("Prg_5.xml", "<Application><Help/><Help/><Help/><ProgramsRepository/></Application>"),
        write("Prg_6.xml", "<Application><ProgramsRepository/></Application> trailing"),
    };
    // Each file parsed alone first, as the loaders did before.
    std::vector<Seen> alone;
    for (const QString &file : files)
        alone.push_back(seen(ParseSourceFile(file)));
    ASSERT_EQ(projectStore().readDocuments.size(), 2u);
    // The parser's own line and the line saying what the check found.
    ASSERT_EQ(logLines(files[1]), 2);

    projectStore().readDocuments.clear();
    foundation::ResetLoadingLog();
    {
        SourcePrefetch ahead(files, 2, workerFloor());
        EXPECT_EQ(ahead.parsesAhead(), withWorker());
        for (int i = 0; i < int(files.size()); ++i) {
            SCOPED_TRACE(files[i].toStdString());
            // The worker logs nothing: a malformed file's line comes when it is taken.
            if (i == 1)
                EXPECT_EQ(logLines(files[1]), 0);
            const SourceDocument taken = ParseSourceFile(files[i]);
            EXPECT_EQ(seen(taken), alone[std::size_t(i)]);
            if (taken.parsed())
                EXPECT_EQ(projectStore().readDocuments.back(), taken.document);
        }
    }
    EXPECT_EQ(projectStore().readDocuments.size(), 2u);
    EXPECT_EQ(logLines(files[1]), 2);
    EXPECT_EQ(alone[0].remarks.size(), 1) << "the section written twice";
    EXPECT_EQ(alone[4].remarks.size(), 1) << "the section written three times";
    EXPECT_EQ(alone[5].status, SourceParse::Malformed) << "the text after the root";
    EXPECT_FALSE(alone[5].detail.isEmpty());
}

// A file asked for further down the list passes over those before it; a file passed over, or
// one not listed, is parsed as usual, and so is one asked for by another thread. A file listed
// twice is parsed twice, into two documents.
TEST_P(SourcePrefetchAheadTest, FilesOutOfOrderUnlistedOrFromAnotherThreadAreParsedAsUsual)
{
    const QByteArray source = "<Application><ProgramsRepository/></Application>";
    const QString a = write("Prg_1.xml", source);
    const QString b = write("Prg_2.xml", source);
    const QString c = write("Prg_3.xml", source);
    const QString unlisted = write("Prg_9.xml", source);

    SourcePrefetch ahead({ a, b, c, c }, 8, workerFloor());
    EXPECT_EQ(ahead.parsesAhead(), withWorker());
    SourceDocument fromOtherThread;
    std::thread other([&] { fromOtherThread = ParseSourceFile(a); });
    other.join();
    EXPECT_TRUE(fromOtherThread.parsed());
    EXPECT_TRUE(ahead.take(a).has_value()) << "the other thread's parse took nothing";

    EXPECT_TRUE(ahead.take(c).has_value());
    EXPECT_FALSE(ahead.take(b).has_value()) << "passed over";
    EXPECT_FALSE(ahead.take(unlisted).has_value());
    EXPECT_TRUE(ParseSourceFile(b).parsed());
    EXPECT_TRUE(ParseSourceFile(unlisted).parsed());

    const SourceDocument second = ParseSourceFile(c);
    ASSERT_TRUE(second.parsed());
    EXPECT_FALSE(ahead.take(c).has_value()) << "both entries taken";
    const SourceDocument third = ParseSourceFile(c);
    ASSERT_TRUE(third.parsed());
    EXPECT_NE(second.document, third.document);
}

// A prefetch made while another lives serves until it ends; then the first serves again.
// Documents never taken are dropped with the prefetch that parsed them.
TEST_P(SourcePrefetchAheadTest, AnInnerPrefetchServesUntilItEndsAndUntakenDocumentsAreDropped)
{
    const QByteArray source = "<Application><ProgramsRepository/></Application>";
    const QString a = write("Prg_1.xml", source);
    const QString b = write("Prg_2.xml", source);
    const std::size_t carvedBefore = foundation::CurrentDocumentMemory().carvedPieces;
    {
        SourcePrefetch outer({ a, b }, 8, workerFloor());
        {
            SourcePrefetch inner({ b, a }, 8, workerFloor());
            EXPECT_TRUE(inner.take(b).has_value());
        }
        EXPECT_TRUE(outer.take(b).has_value()) << "the inner prefetch's take left the outer's";
    }
    EXPECT_EQ(foundation::CurrentDocumentMemory().carvedPieces, carvedBefore);
    {
        SourcePrefetch ahead({ a, b }, 8, workerFloor());
        const SourceDocument first = ParseSourceFile(a);
        EXPECT_TRUE(first.parsed());
    }
    // The taken document is the store's; the untaken one went with the prefetch.
    EXPECT_GT(foundation::CurrentDocumentMemory().carvedPieces, carvedBefore);
    projectStore().readDocuments.clear();
    EXPECT_EQ(foundation::CurrentDocumentMemory().carvedPieces, carvedBefore);
}

// A prefetch started early, before the loader's own: the loader's takes it over when it lists
// the same files in the same order, and otherwise stops it, its documents dropped at once
// though it lives on.
TEST_P(SourcePrefetchAheadTest, AnEarlyPrefetchIsTakenOverBySameFilesAndStoppedByOthers)
{
    const QByteArray source = "<Application><ProgramsRepository/></Application>";
    const QString a = write("Prg_1.xml", source);
    const QString b = write("Prg_2.xml", source);
    const std::size_t carvedBefore = foundation::CurrentDocumentMemory().carvedPieces;

    std::unique_ptr<SourcePrefetch> early = SourcePrefetch::Early({ a, b }, workerFloor());
    EXPECT_EQ(early->parsesAhead(), withWorker());
    {
        SourcePrefetch loaders({ a, b }, 8, workerFloor());
        EXPECT_FALSE(early->take(a).has_value()) << "the early prefetch serves no more";
        EXPECT_TRUE(loaders.take(a).has_value());
        EXPECT_TRUE(ParseSourceFile(b).parsed());
    }
    EXPECT_FALSE(early->take(b).has_value());
    projectStore().readDocuments.clear();
    EXPECT_EQ(foundation::CurrentDocumentMemory().carvedPieces, carvedBefore);
    early.reset();

    early = SourcePrefetch::Early({ a, b }, workerFloor());
    {
        SourcePrefetch loaders({ b, a }, 8, workerFloor());
        EXPECT_FALSE(early->take(a).has_value()) << "stopped";
        EXPECT_TRUE(loaders.take(b).has_value());
    }
    EXPECT_EQ(foundation::CurrentDocumentMemory().carvedPieces, carvedBefore)
        << "the early prefetch, still there, holds no document";
    early.reset();

    // Nothing else asks first: the loader's parse takes from the early prefetch itself.
    early = SourcePrefetch::Early({ a }, workerFloor());
    EXPECT_TRUE(ParseSourceFile(a).parsed());
    EXPECT_FALSE(early->take(a).has_value()) << "taken once";
    early.reset();
    projectStore().readDocuments.clear();
    EXPECT_EQ(foundation::CurrentDocumentMemory().carvedPieces, carvedBefore);
}

// A worker is started only for files that hold the floor's bytes in all; a file that is missing
// or not regular counts for nothing.
TEST_F(SourcePrefetchTest, AWorkerParsesAheadOnlyForFilesOfTheFloorsSizeInAll)
{
    constexpr qint64 floor = SourcePrefetch::kWorkerFloorBytes;
    const auto sized = [&](const char *aName, qint64 aBytes) {
        const QByteArray open = "<Application><ProgramsRepository>";
        const QByteArray close = "</ProgramsRepository></Application>";
        QByteArray text = open;
        text += QByteArray(aBytes - open.size() - close.size(), ' ');
        text += close;
        return write(aName, text);
    };
    const QString third = sized("Prg_1.xml", floor / 3);
    const QString thirdB = sized("Prg_2.xml", floor / 3);
    const QString thirdC = sized("Prg_3.xml", floor - 2 * (floor / 3));
    const QString justBelow = sized("Prg_4.xml", floor - 1);
    const QString whole = sized("Prg_5.xml", floor);
    const QString missing = m_dir.filePath(QStringLiteral("Prg_9.xml"));
    const struct
    {
        const char *what;
        QStringList files;
        bool worker;
    } cases[] = {
        { "no file", {}, false },
        { "two thirds of the floor", { third, thirdB }, false },
        { "one byte short", { justBelow }, false },
        { "the floor in three files", { third, thirdB, thirdC }, true },
        { "one file of the floor", { whole }, true },
        { "a small file, a missing one and a folder", { third, missing, m_dir.path() }, false },
        { "the floor beside a missing file", { missing, whole }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SourcePrefetch ahead(c.files);
        EXPECT_EQ(ahead.parsesAhead(), c.worker);
        // Either way, what is taken is the file's parse.
        for (const QString &file : c.files) {
            const SourceDocument taken = ParseSourceFile(file);
            EXPECT_EQ(taken.parsed(), file != missing && file != m_dir.path());
        }
    }
    projectStore().readDocuments.clear();
}

// Within a sharing scope, a file of a later side whose bytes are those of a document an earlier
// side parsed takes that document, through the prefetch too, with remarks that name its own
// file. Nothing else shares: two alike files of one side, a third file of those bytes once
// both offers are taken, an edited file, an inspection, and any parse outside the scope.
TEST_P(SourcePrefetchAheadTest, LaterSidesTakeTheDocumentsOfFilesWithTheSameBytes)
{
    const QByteArray text = "<Application><Header/><Header/><ProgramsRepository/></Application>";
    const QByteArray edited = "<Application><Header/><Header/><ProgramsRepositorY/></Application>";
    const QString leftA = write("left_a.xml", text);
    const QString leftB = write("left_b.xml", text);
    const QString rightA = write("right_a.xml", text);
    const QString rightB = write("right_b.xml", text);
    const QString rightC = write("right_c.xml", text);
    const QString rightEdited = write("right_edited.xml", edited);
    const QString rightInspected = write("right_inspected.xml", text);

    SourceDocument a;
    SourceDocument b;
    {
        SharedIdenticalSources sharing;
        a = ParseSourceFile(leftA);
        b = ParseSourceFile(leftB);
        ASSERT_TRUE(a.parsed());
        ASSERT_TRUE(b.parsed());
        EXPECT_NE(a.document, b.document) << "two alike files of one side";

        sharing.nextSide();
        const SourceDocument inspected = InspectSourceFile(rightInspected);
        ASSERT_TRUE(inspected.parsed());
        EXPECT_NE(inspected.document, a.document);
        EXPECT_NE(inspected.document, b.document);

        SourceDocument takenA;
        {
            SourcePrefetch ahead({ rightA }, 1, workerFloor());
            takenA = ParseSourceFile(rightA);
        }
        const SourceDocument takenB = ParseSourceFile(rightB);
        const SourceDocument third = ParseSourceFile(rightC);
        const SourceDocument changed = ParseSourceFile(rightEdited);
        EXPECT_EQ(projectStore().readDocuments.back(), changed.document);
        EXPECT_EQ(takenA.document, a.document) << "the inspection took no offer";
        EXPECT_EQ(takenB.document, b.document);
        EXPECT_EQ(seen(takenA), seen(ParseSourceFile(rightA)));
        ASSERT_EQ(takenA.remarks.size(), 1);
        EXPECT_TRUE(takenA.remarks.front().startsWith(rightA))
            << takenA.remarks.front().toStdString();
        for (const SourceDocument *own : { &third, &changed }) {
            ASSERT_TRUE(own->parsed());
            EXPECT_NE(own->document, a.document);
            EXPECT_NE(own->document, b.document);
        }
        EXPECT_STREQ(changed.root().last_child().name(), "ProgramsRepositorY");
    }
    const SourceDocument outside = ParseSourceFile(rightA);
    ASSERT_TRUE(outside.parsed());
    EXPECT_NE(outside.document, a.document);
    EXPECT_NE(outside.document, b.document);
    projectStore().readDocuments.clear();
}

// A scope that leaves program files out shares the other files alone: a program file of the
// same bytes is parsed apart, whatever its name's letter case.
TEST_F(SourcePrefetchTest, AScopeWithoutProgramFilesSharesTheOtherFilesAlone)
{
    const QByteArray text = "<Application><ProgramsRepository/></Application>";
    const QString leftProgram = write("Prg_1.xml", text);
    const QString leftModels = write("Models.xml", text);
    const QString rightProgram = write("prg_2.XML", text);
    const QString rightModels = write("right_models.xml", text);

    {
        SharedIdenticalSources sharing(SharedIdenticalSources::Files::AllButPrograms);
        const SourceDocument program = ParseSourceFile(leftProgram);
        const SourceDocument models = ParseSourceFile(leftModels);
        ASSERT_TRUE(program.parsed());
        ASSERT_TRUE(models.parsed());

        sharing.nextSide();
        const SourceDocument rightOfProgram = ParseSourceFile(rightProgram);
        ASSERT_TRUE(rightOfProgram.parsed());
        EXPECT_NE(rightOfProgram.document, program.document);
        EXPECT_NE(rightOfProgram.document, models.document);
        EXPECT_EQ(ParseSourceFile(rightModels).document, models.document);
    }
    projectStore().readDocuments.clear();
}

// A large source is held in its distinct names and values once its checks have passed: alike
// texts of different elements are one copy, and the document reads and writes as the parser
// made it.
TEST_F(SourcePrefetchTest, ALargeSourceKeepsOneCopyOfEachText)
{
    QByteArray source = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Application>\n"
                        "<ProgramsRepository>\n";
    for (int i = 0; source.size() < (1 << 20); ++i) {
        source += "  <Program id=\"" + QByteArray::number(i) + "\" kind=\"A &amp; B\"><Name>Prg "
            + QByteArray::number(i % 10) + "</Name><Code><![CDATA[a < b]]></Code></Program>\n";
    }
    source += "</ProgramsRepository>\n</Application>\n";
    const QString file = write("Prg_1.xml", source);
    pugi::xml_document expected;
    ASSERT_TRUE(expected.load_buffer(source.constData(), std::size_t(source.size()),
                                     SourceParseOptions, pugi::encoding_utf8));

    const SourceDocument parsed = ParseSourceFile(file);
    ASSERT_TRUE(parsed.parsed());
    std::ostringstream expectedText;
    std::ostringstream parsedText;
    expected.save(expectedText);
    parsed.document->save(parsedText);
    EXPECT_EQ(parsedText.str(), expectedText.str());
    const pugi::xml_node first = parsed.root().child("ProgramsRepository").first_child();
    const pugi::xml_node second = first.next_sibling();
    EXPECT_STREQ(second.attribute("kind").value(), "A & B");
    EXPECT_EQ(first.attribute("kind").value(), second.attribute("kind").value())
        << "one copy of a value";
    EXPECT_EQ(first.name(), second.name()) << "one copy of a name";
    projectStore().readDocuments.clear();
}

} // namespace model_test
