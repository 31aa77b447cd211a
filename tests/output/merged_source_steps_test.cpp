// Merge marks, the newest version header, the merge comment and whole-file copies.
#include "output/merged_source_steps.h"
#include "output/source_format.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace output;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file, so a comparison
// with known bytes fails in either case instead of crashing.
QByteArray readAll(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as a failure, since write gives the number of bytes it took, or -1. Neither
// helper opens in text mode, so no line end is converted on the way in or out, which the
// byte-for-byte checks below depend on.
bool writeAll(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

// A missing Header, Version or val needs no check of its own: pugixml hands null handles down the
// chain and the last one reads as an empty string.
std::string headerVersion(const pugi::xml_document &aDocument)
{
    return aDocument.document_element().child("Header").child("Version").attribute("val").value();
}

} // namespace

TEST(MergeMarks, AreSetTestedAndRemovedLeavingOtherAttributes)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<LogicUnit id="3" propagate="78"/>)"));
    pugi::xml_node unit = document.document_element();
    EXPECT_FALSE(IsCreatedByMergeTool(unit));
    MarkCreatedByMergeTool(unit, true);
    // Two calls put on all three marks, and each mark is then asked for by its own function, so a
    // mark that replaced another would show here.
    MarkFullCopy(unit);
    EXPECT_TRUE(IsCreatedByMergeTool(unit));
    EXPECT_TRUE(IsConnectedConflictNode(unit));
    EXPECT_TRUE(IsFullCopyNode(unit));
    RemoveMergeMarks(unit);
    // The serialized text is compared, not single attributes, so a mark left behind with an empty
    // value would fail as well. The element must keep id before propagate and end in CR LF.
    EXPECT_EQ(SerializeSourceElement(unit).toStdString(),
              "<LogicUnit id=\"3\" propagate=\"78\"/>\r\n");

    // A null node carries no mark and can be given to these functions directly, so callers need
    // not test the result of a lookup first.
    EXPECT_FALSE(IsCreatedByMergeTool(pugi::xml_node()));
    EXPECT_FALSE(IsConnectedConflictNode(pugi::xml_node()));
    EXPECT_FALSE(IsFullCopyNode(pugi::xml_node()));
    MarkFullCopy(pugi::xml_node()); // nothing happens

    pugi::xml_document task;
    ASSERT_TRUE(task.load_string(R"(<Task><TaskLogic>
        <LogicUnit CreatedBy="MergeTool" id="1"/><LogicUnit FullCopy="1" id="2"/>
      </TaskLogic><TaskLogic><LogicUnit CreatedBy="MergeTool"/></TaskLogic></Task>)"));
    // The first TaskLogic holds one unit of each mark and the second a marked unit that must stay
    // marked, so a removal that walked the whole task would fail the second check.
    RemoveLogicUnitMergeMarks(task.document_element());
    EXPECT_FALSE(task.select_node("/Task/TaskLogic[1]/LogicUnit[@CreatedBy or @FullCopy]"));
    EXPECT_TRUE(task.select_node("/Task/TaskLogic[2]/LogicUnit[@CreatedBy]"))
        << "only the first TaskLogic is the task's logic";
}

TEST(VersionHeader, TheNewestInputGivesTheHeader)
{
    // The expected numbers are the digits joined without their separator, dot or comma: "3.10"
    // gives 310 and "3.2" gives 32. Text without digits gives 0, which makes it the lowest
    // version.
    EXPECT_EQ(VersionTextToNumber(QStringLiteral("3.10")), 310);
    EXPECT_EQ(VersionTextToNumber(QStringLiteral("3.2")), 32);
    EXPECT_EQ(VersionTextToNumber(QStringLiteral("3,2")), 32);
    EXPECT_EQ(VersionTextToNumber(QStringLiteral("14091.00")), 1409100);
    EXPECT_EQ(VersionTextToNumber(QStringLiteral("abc")), 0);

    // The version texts are passed beside the documents, whose own Version values are just S, T
    // and A. The letter found in the output therefore tells which document the header came from.
    struct Case
    {
        const char *source;
        const char *target;
        const char *ancestor;
        const char *adopted;
    };
    const Case cases[] = {
        { "3.10", "3.2", "3,2", "S" }, // 310 beats 32
        { "3.2", "3.10", "3.2", "T" },
        { "3.10", "3.10", "3.2", "S" }, // between the branches the source branch wins
        { "3.10", "3.2", "3.10", "A" }, // a tie keeps the ancestor's
        { "", "", "", "A" },
    };
    for (const Case &c : cases) {
        pugi::xml_document source, target, output;
        ASSERT_TRUE(source.load_string(
            "<Application><Header><Version val='S'/></Header><Other/></Application>"));
        ASSERT_TRUE(
            target.load_string("<Application><Header><Version val='T'/></Header></Application>"));
        ASSERT_TRUE(output.load_string(
            "<Application><First/><Header><Version val='A'/></Header><Last/></Application>"));
        // In the first case the numbers are 310, 32 and 32, so the source header replaces the
        // output's. In the last, three empty texts all count as 0 and the tie leaves A.
        AdoptNewestVersionHeader(source, QString::fromLatin1(c.source), target,
                                 QString::fromLatin1(c.target), output,
                                 QString::fromLatin1(c.ancestor));
        EXPECT_EQ(headerVersion(output), c.adopted)
            << c.source << " " << c.target << " " << c.ancestor;
        // The output begins with the element First, so the header must be its second child. A
        // header removed and then appended would come after Last.
        EXPECT_STREQ(output.document_element().first_child().next_sibling().name(), "Header")
            << "the header keeps its place";
        // The source alone has an Other element; finding it here would mean more than the header
        // was brought over.
        EXPECT_FALSE(output.document_element().child("Other"));
    }
}

TEST(MergeComment, IsAppendedAfterAnEmptyLine)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<Application><ProgramsRepository><Programs><Task><Header>"
                                     "<Comment val='old'/></Header></Task></Programs>"
                                     "</ProgramsRepository></Application>"));
    AppendMergeComment(document, QStringLiteral("Task A taken from the source branch"));
    EXPECT_STREQ(document.select_node("//Comment").node().attribute("val").value(),
                 "old\r\n\r\nTask A taken from the source branch");

    // With no Comment under the header one has to be created, and as there is no earlier text to
    // set apart, the new text comes without the two leading line ends.
    pugi::xml_document bare;
    ASSERT_TRUE(bare.load_string("<Application><ProgramsRepository><Programs><Task><Header/>"
                                 "</Task></Programs></ProgramsRepository></Application>"));
    AppendMergeComment(bare, QStringLiteral("text"));
    EXPECT_STREQ(bare.select_node("//Task/Header/Comment").node().attribute("val").value(), "text");
}

TEST(WholeFileCopies, CopyTheChosenBranchAndRefuseAnyOtherSide)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source.xml"));
    const QString target = dir.filePath(QStringLiteral("target.xml"));
    const QString output = dir.filePath(QStringLiteral("output.xml"));
    ASSERT_TRUE(writeAll(source, "source bytes\n"));
    ASSERT_TRUE(writeAll(target, "target bytes\r\n"));

    // Only 1 and 2 name a branch. These refusals run before any good copy, while the output does
    // not exist yet, so the second check can tell that nothing was created.
    for (int side : { 0, 3, -1 }) {
        EXPECT_FALSE(CopyBranchFileToOutput(side, source, target, output)) << side;
        EXPECT_FALSE(QFileInfo::exists(output)) << side;
    }
    ASSERT_TRUE(CopyBranchFileToOutput(1, source, target, output));
    EXPECT_EQ(readAll(output), QByteArray("source bytes\n")) << "copied byte for byte";
    // The source ends in LF and the target in CR LF, so a copy that changed line ends would fail
    // for one of them. This second copy also goes over the file the first one made.
    ASSERT_TRUE(CopyBranchFileToOutput(2, source, target, output));
    EXPECT_EQ(readAll(output), QByteArray("target bytes\r\n")) << "an existing output is replaced";
}

TEST(WholeFileCopies, AFailedCopyReportsFailureAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source.xml"));
    ASSERT_TRUE(writeAll(source, "source bytes"));
    // A missing input must not leave an empty output behind, since a later step could take that
    // for a merged file.
    EXPECT_FALSE(TakeSourceBranchFile(dir.filePath(QStringLiteral("missing.xml")),
                                      dir.filePath(QStringLiteral("out.xml"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.xml"))));
    // The copy does not create folders: an output path below a missing folder is a failure like
    // any other.
    const QString intoMissingFolder = dir.filePath(QStringLiteral("no/such/folder/out.xml"));
    EXPECT_FALSE(TakeSourceBranchFile(source, intoMissingFolder));
    EXPECT_FALSE(QFileInfo::exists(intoMissingFolder));
}
