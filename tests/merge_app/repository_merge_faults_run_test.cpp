// Repository files merged by the veltrane program as a version-control client runs it for an
// unattended merge ("-merge_changes -hide_proj_info -no_msg", the merge summary answered
// "Cancel Merge" where it shows). Each case edits a real project's repository file on one or
// both branches, runs the merge and reads the written file; where only a person can decide,
// nothing may be written.
//
// The corpus project was exported after the newest platform version the program accepts, which
// the version rule refuses; every input written here gets its header's version lowered to an
// accepted one (the corpus case read as it is goes through CopyWithSupportedVersion). Everything
// else of the inputs is the corpus text with the edits named in each case.
#include "merge_judgement.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

#ifdef VELTRANE_EXECUTABLE

const QString kProject = QStringLiteral(
    VELTRANE_CORPUS_DIR "/projects/bkdeveloper21_CaseGitDatasource-caa0b6e7/Source/");

QString readRepositoryText(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The corpus file with its header's version set to aVersion (an accepted one).
QString corpusText(const char *aName, const QString &aVersion = QStringLiteral("14081.00"))
{
    QString text = readRepositoryText(kProject + QLatin1String(aName));
    static const QRegularExpression version(
        QStringLiteral("(<Header>\\s*<Version val=\")([^\"]*)(\")"));
    const QRegularExpressionMatch match = version.match(text);
    if (match.hasMatch())
        text.replace(match.capturedStart(2), match.capturedLength(2), aVersion);
    return text;
}

// aText with the first aFrom replaced; a missing aFrom fails the test (the edit would be lost).
QString editedRepository(QString aText, const QString &aFrom, const QString &aTo)
{
    const qsizetype at = aText.indexOf(aFrom);
    EXPECT_GE(at, 0) << "not in the input: " << aFrom.toStdString();
    if (at >= 0)
        aText.replace(at, aFrom.size(), aTo);
    return aText;
}

struct RepositoryRun
{
    int exitCode = -1;
    QString log;
    bool written = false;
    pugi::xml_document output;
};

bool writeRepositoryText(const QString &aPath, const QString &aText)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aText.toUtf8()) >= 0;
}

// Runs the program over the three versions of one file, each in a folder of its own under the
// file's name, as a version-control client hands them over.
void runMerge(const QTemporaryDir &aDir, const QString &aFileName, const QString &aSource,
              const QString &aTarget, const QString &aAncestor, RepositoryRun &aRun)
{
    QStringList paths;
    const std::pair<const char *, const QString *> sides[]
        = { { "source", &aSource }, { "target", &aTarget }, { "ancestor", &aAncestor } };
    for (const auto &[folder, text] : sides) {
        const QString path = QDir(aDir.filePath(QLatin1String(folder))).filePath(aFileName);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(writeRepositoryText(path, *text));
        paths << path;
    }
    const QString out = aDir.filePath(QStringLiteral("merged/") + aFileName);
    QDir().mkpath(QFileInfo(out).path());
    QFile::remove(out);
    const merge_judgement::ProgramRun run = merge_judgement::RunVeltrane(
        aDir.filePath(QStringLiteral("settings")),
        merge_judgement::UnattendedMergeArguments(paths[0], paths[1], paths[2], out));
    ASSERT_NE(run.exitCode, -1) << "the merge did not end";
    aRun.exitCode = run.exitCode;
    aRun.log = run.output;
    aRun.written = QFileInfo::exists(out);
    if (aRun.written)
        ASSERT_TRUE(aRun.output.load_file(out.toUtf8().constData())) << "the output does not parse";
}

// The "id" of every element child of aParent named aName, in document order.
std::vector<std::string> ids(pugi::xml_node aParent, const char *aName)
{
    std::vector<std::string> out;
    for (pugi::xml_node c = aParent.child(aName); c; c = c.next_sibling(aName))
        out.emplace_back(c.attribute("id").value());
    return out;
}

// The names of the element children, in document order.
std::vector<std::string> childNames(pugi::xml_node aParent)
{
    std::vector<std::string> out;
    for (pugi::xml_node c = aParent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            out.emplace_back(c.name());
    return out;
}

pugi::xml_node dataObject(const pugi::xml_document &aDocument, const char *aId)
{
    return aDocument.document_element()
        .child("DataSourceRepository")
        .child("DataObjects")
        .find_child_by_attribute("DataObject", "id", aId);
}

std::string valOf(pugi::xml_node aNode)
{
    return aNode.attribute("val").value();
}

#define REQUIRE_CORPUS()                                                                           \
    do {                                                                                           \
        if (!QFileInfo(kProject).isDir())                                                          \
            GTEST_SKIP() << "no corpus project at " << kProject.toStdString();                     \
    } while (false)

#endif

} // namespace

#ifndef VELTRANE_EXECUTABLE
TEST(RepositoryMergeRun, NeedsTheProgram)
{
    GTEST_SKIP() << "the veltrane program is not built";
}
#else

// The source branch was exported by a newer version: the output takes its header, but the
// folder list in that header is the merged one, holding the folder the target added for its
// new program.
TEST(RepositoryMergeRun, AdoptedNewerHeaderKeepsTheMergedFolders)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("Progs.xml", QStringLiteral("14050.00"));
    QString target = editedRepository(ancestor, QStringLiteral("<LastIsnFolder val=\"0\"/>"),
                                      QStringLiteral("<LastIsnFolder val=\"1\"/>\n    <Folders>\n"
                                                     "      <Folder id=\"1\">\n"
                                                     "        <Name val=\"Reports\"/>\n"
                                                     "      </Folder>\n    </Folders>"));
    target = editedRepository(target, QStringLiteral("<LastIsn val=\"2\"/>"),
                              QStringLiteral("<LastIsn val=\"3\"/>"));
    target = editedRepository(target, QStringLiteral("      <Program id=\"2\"/>\n"),
                              QStringLiteral("      <Program id=\"2\"/>\n"
                                             "      <Program FolderIsn=\"1\" id=\"3\"/>\n"));
    const QString source = corpusText("Progs.xml", QStringLiteral("14081.00"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun run;
    runMerge(dir, QStringLiteral("Progs.xml"), source, target, ancestor, run);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    ASSERT_TRUE(run.written);
    const pugi::xml_node root = run.output.document_element();
    EXPECT_EQ(valOf(root.child("Header").child("Version")), "14081.00") << "the newer header";
    const pugi::xml_node folder
        = root.child("Header").child("Folders").find_child_by_attribute("Folder", "id", "1");
    ASSERT_TRUE(folder) << "the target's folder is gone while its program refers to it";
    EXPECT_EQ(valOf(folder.child("Name")), "Reports");
    const pugi::xml_node program = root.child("ProgramsRepositoryOutLine")
                                       .child("Programs")
                                       .find_child_by_attribute("Program", "id", "3");
    ASSERT_TRUE(program);
    EXPECT_STREQ(program.attribute("FolderIsn").value(), "1");
    EXPECT_GE(root.child("Header").child("LastIsnFolder").attribute("val").as_int(), 1);
}

// Both branches add program 3, the target before program 1 and the source after program 2:
// one program, listed once.
TEST(RepositoryMergeRun, AProgramBothBranchesAddAtTwoPlacesIsListedOnce)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("Progs.xml");
    const QString counter = QStringLiteral("<LastIsn val=\"3\"/>");
    const QString target = editedRepository(
        editedRepository(ancestor, QStringLiteral("      <Program id=\"1\"/>\n"),
                         QStringLiteral("      <Program id=\"3\"/>\n      <Program id=\"1\"/>\n")),
        QStringLiteral("<LastIsn val=\"2\"/>"), counter);
    const QString source = editedRepository(
        editedRepository(ancestor, QStringLiteral("      <Program id=\"2\"/>\n"),
                         QStringLiteral("      <Program id=\"2\"/>\n      <Program id=\"3\"/>\n")),
        QStringLiteral("<LastIsn val=\"2\"/>"), counter);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun run;
    runMerge(dir, QStringLiteral("Progs.xml"), source, target, ancestor, run);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    ASSERT_TRUE(run.written);
    std::vector<std::string> listed
        = ids(run.output.document_element().child("ProgramsRepositoryOutLine").child("Programs"),
              "Program");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "3"), 1);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string> { "1", "2", "3" }));

    // Added into two different folders, it is not the same addition: a person decides. The
    // target puts it first, the source last, as above.
    const QString folders = QStringLiteral("<LastIsnFolder val=\"2\"/>\n    <Folders>\n"
                                           "      <Folder id=\"1\">\n"
                                           "        <Name val=\"One\"/>\n      </Folder>\n"
                                           "      <Folder id=\"2\">\n"
                                           "        <Name val=\"Two\"/>\n      </Folder>\n"
                                           "    </Folders>");
    const QString withFolders
        = editedRepository(ancestor, QStringLiteral("<LastIsnFolder val=\"0\"/>"), folders);
    const auto addedInto = [&](int aFolder, bool aFirst) {
        const QString program
            = QStringLiteral("      <Program FolderIsn=\"%1\" id=\"3\"/>\n").arg(aFolder);
        const QString anchor = aFirst ? QStringLiteral("      <Program id=\"1\"/>\n")
                                      : QStringLiteral("      <Program id=\"2\"/>\n");
        return editedRepository(
            editedRepository(withFolders, anchor, aFirst ? program + anchor : anchor + program),
            QStringLiteral("<LastIsn val=\"2\"/>"), counter);
    };
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    RepositoryRun twoFolders;
    runMerge(other, QStringLiteral("Progs.xml"), addedInto(1, false), addedInto(2, true),
             withFolders, twoFolders);
    EXPECT_NE(twoFolders.exitCode, 0) << twoFolders.log.toStdString();
    EXPECT_FALSE(twoFolders.written) << "one branch's folder won without a person";
}

// One branch adds the shared program with more programs right after it, the other adds it alone
// elsewhere: it is listed once, beside the programs added with it, so that the branch that added
// them keeps its order.
TEST(RepositoryMergeRun, AProgramBothBranchesAddStaysBesideTheProgramsAddedWithIt)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("Progs.xml");
    const QString counter = QStringLiteral("<LastIsn val=\"4\"/>");
    const QString first = QStringLiteral("      <Program id=\"1\"/>\n");
    const QString last = QStringLiteral("      <Program id=\"2\"/>\n");
    const QString withNeighbour
        = editedRepository(editedRepository(ancestor, first,
                                            first
                                                + QStringLiteral("      <Program id=\"3\"/>\n"
                                                                 "      <Program id=\"4\"/>\n")),
                           QStringLiteral("<LastIsn val=\"2\"/>"), counter);
    const QString alone = editedRepository(
        editedRepository(ancestor, last, last + QStringLiteral("      <Program id=\"3\"/>\n")),
        QStringLiteral("<LastIsn val=\"2\"/>"), QStringLiteral("<LastIsn val=\"3\"/>"));
    const struct
    {
        const char *name;
        bool targetAddsTheNeighbour;
    } rows[]
        = { { "the target adds the neighbour", true }, { "the source adds the neighbour", false } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        RepositoryRun run;
        runMerge(dir, QStringLiteral("Progs.xml"),
                 row.targetAddsTheNeighbour ? alone : withNeighbour,
                 row.targetAddsTheNeighbour ? withNeighbour : alone, ancestor, run);
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        ASSERT_TRUE(run.written);
        const std::vector<std::string> listed = ids(
            run.output.document_element().child("ProgramsRepositoryOutLine").child("Programs"),
            "Program");
        EXPECT_EQ(listed, (std::vector<std::string> { "1", "3", "4", "2" }));
    }
}

// Both branches add the shared program beside programs of their own: the source after one of
// its own, the target before two of its own. Each branch's order holds only where the shared
// program stands once between them, whichever branch's list is read first.
TEST(RepositoryMergeRun, AProgramBothBranchesAddBesideProgramsOfTheirOwnKeepsBothOrders)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("Progs.xml");
    const QString first = QStringLiteral("      <Program id=\"1\"/>\n");
    const auto added = [&](const QStringList &aIds, int aLast) {
        QString programs = first;
        for (const QString &id : aIds)
            programs += QStringLiteral("      <Program id=\"%1\"/>\n").arg(id);
        return editedRepository(editedRepository(ancestor, first, programs),
                                QStringLiteral("<LastIsn val=\"2\"/>"),
                                QStringLiteral("<LastIsn val=\"%1\"/>").arg(aLast));
    };
    const QString ownFirst = added({ QStringLiteral("4"), QStringLiteral("3") }, 4);
    const QString sharedFirst
        = added({ QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6") }, 6);
    const struct
    {
        const char *name;
        bool targetAddsTheTwo;
    } rows[]
        = { { "the target adds two after it", true }, { "the source adds two after it", false } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        RepositoryRun run;
        runMerge(dir, QStringLiteral("Progs.xml"), row.targetAddsTheTwo ? ownFirst : sharedFirst,
                 row.targetAddsTheTwo ? sharedFirst : ownFirst, ancestor, run);
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        ASSERT_TRUE(run.written);
        const std::vector<std::string> listed = ids(
            run.output.document_element().child("ProgramsRepositoryOutLine").child("Programs"),
            "Program");
        EXPECT_EQ(listed, (std::vector<std::string> { "1", "4", "3", "5", "6", "2" }));
    }
}

// The corpus case as it was merged by its authors: both branches give two XML data sources a
// "PositionIndex" of -1, and the source adds a data source. The same change made on both
// branches is a conflict for a person, never a change lost: nothing is written unattended.
// Made by the source alone, the position index reaches the output where the branch keeps it.
TEST(RepositoryMergeRun, PositionIndexAddedToDataSourcesIsNeverLost)
{
    const QString caseDir = QStringLiteral(
        VELTRANE_CORPUS_DIR "/cases/SupriyaPitke_TestBranching-face3fd1-DataSources/");
    if (!QFileInfo(caseDir).isDir())
        GTEST_SKIP() << "no corpus case at " << caseDir.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Lowered to the newest accepted version, otherwise kept byte for byte.
    const auto input = [&](const char *aName) {
        return readRepositoryText(
            side_loading::CopyWithSupportedVersion(caseDir + QLatin1String(aName), dir.path()));
    };
    const QString source = input("theirs.xml");
    const QString target = input("ours.xml");
    const QString ancestor = input("base.xml");
    // Both branches add the same position index to the two XML data sources: one change,
    // written without a person, beside the source branch's new data source.
    RepositoryRun both;
    runMerge(dir, QStringLiteral("DataSources.xml"), source, target, ancestor, both);
    ASSERT_EQ(both.exitCode, 0) << both.log.toStdString();
    ASSERT_TRUE(both.written) << both.log.toStdString();
    for (const char *id : { "4194320", "4194321" }) {
        const pugi::xml_node object = dataObject(both.output, id);
        ASSERT_TRUE(object) << id;
        EXPECT_EQ(valOf(object.child("PositionIndex")), "-1") << id;
    }
    EXPECT_TRUE(dataObject(both.output, "4194329")) << "the source's new data source";

    // The source's own changes alone: the ancestor as the target.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    RepositoryRun one;
    runMerge(other, QStringLiteral("DataSources.xml"), source, ancestor, ancestor, one);
    ASSERT_EQ(one.exitCode, 0) << one.log.toStdString();
    ASSERT_TRUE(one.written);
    for (const char *id : { "4194320", "4194321" }) {
        const pugi::xml_node object = dataObject(one.output, id);
        ASSERT_TRUE(object) << id;
        EXPECT_EQ(valOf(object.child("PositionIndex")), "-1") << id;
        // Where the branch puts it: after the object type, before the schema.
        EXPECT_STREQ(object.child("PositionIndex").previous_sibling().name(), "ObjectType") << id;
    }
    EXPECT_TRUE(dataObject(one.output, "4194329")) << "the source's new data source";
}

// One branch changes a data source's default position, the other adds an index to another
// data source and raises its next index ISN: both reach the output, in place.
TEST(RepositoryMergeRun, PositionIndexAndIndexCounterOfOneBranchReachTheOutput)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("DataSources.xml");
    ASSERT_FALSE(ancestor.isEmpty());
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(ancestor.toUtf8().constData()));
    // The first data source with a position index and the first with an index counter.
    std::string positioned;
    std::string counted;
    for (pugi::xml_node o : parsed.document_element()
                                .child("DataSourceRepository")
                                .child("DataObjects")
                                .children("DataObject")) {
        if (positioned.empty() && o.child("PositionIndex"))
            positioned = o.attribute("id").value();
        else if (counted.empty() && o.child("IndexesLastIsn") && o.child("Indexes").first_child())
            counted = o.attribute("id").value();
    }
    ASSERT_FALSE(positioned.empty());
    ASSERT_FALSE(counted.empty());
    const auto objectText = [&](const QString &aText, const std::string &aId) {
        const QRegularExpression re(
            QStringLiteral("<DataObject [^>]*\\bid=\"%1\"[^>]*>.*?</DataObject>")
                .arg(QString::fromStdString(aId)),
            QRegularExpression::DotMatchesEverythingOption);
        return re.match(aText).captured(0);
    };
    const QString positionedText = objectText(ancestor, positioned);
    const QString countedText = objectText(ancestor, counted);
    ASSERT_FALSE(positionedText.isEmpty());
    ASSERT_FALSE(countedText.isEmpty());

    static const QRegularExpression positionIndex(
        QStringLiteral("<PositionIndex val=\"[^\"]*\"/>"));
    QString changedPosition = positionedText;
    changedPosition.replace(positionIndex, QStringLiteral("<PositionIndex val=\"7\"/>"));
    const QString source = editedRepository(ancestor, positionedText, changedPosition);

    static const QRegularExpression counter(QStringLiteral("<IndexesLastIsn val=\"([^\"]*)\"/>"));
    const int oldCounter = counter.match(countedText).captured(1).toInt();
    QString withIndex = countedText;
    withIndex.replace(counter, QStringLiteral("<IndexesLastIsn val=\"%1\"/>").arg(oldCounter + 5));
    const QString target = editedRepository(ancestor, countedText, withIndex);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun run;
    runMerge(dir, QStringLiteral("DataSources.xml"), source, target, ancestor, run);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    ASSERT_TRUE(run.written);
    EXPECT_EQ(valOf(dataObject(run.output, positioned.c_str()).child("PositionIndex")), "7");
    EXPECT_GE(
        dataObject(run.output, counted.c_str()).child("IndexesLastIsn").attribute("val").as_int(),
        oldCounter + 5);
    // Nothing of the names the details panes show is written as an element.
    for (pugi::xml_node o : run.output.document_element()
                                .child("DataSourceRepository")
                                .child("DataObjects")
                                .children("DataObject"))
        EXPECT_FALSE(o.child("Index")) << o.attribute("id").value();
}

// A data source deleted on one branch and changed on the other: neither may win silently, in
// either direction.
TEST(RepositoryMergeRun, DataSourceDeletedOnOneBranchAndChangedOnTheOtherIsLeftToAPerson)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("DataSources.xml");
    const QRegularExpression third(
        QStringLiteral("<DataObject [^>]*\\bid=\"3\"[^>]*>.*?</DataObject>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString object = third.match(ancestor).captured(0);
    ASSERT_FALSE(object.isEmpty());
    static const QRegularExpression cache(QStringLiteral("<Cache val=\"([^\"]*)\"/>"));
    const QRegularExpressionMatch cacheMatch = cache.match(object);
    ASSERT_TRUE(cacheMatch.hasMatch());
    QString changedObject = object;
    changedObject.replace(cacheMatch.capturedStart(1), cacheMatch.capturedLength(1),
                          cacheMatch.captured(1) == QLatin1String("N") ? QStringLiteral("D")
                                                                       : QStringLiteral("N"));
    const QString deleted = editedRepository(ancestor, object, QString());
    const QString changed = editedRepository(ancestor, object, changedObject);

    struct Case
    {
        const char *name;
        const QString *source;
        const QString *target;
    };
    for (const Case &c : { Case { "deleted by the source", &deleted, &changed },
                           Case { "deleted by the target", &changed, &deleted } }) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        RepositoryRun run;
        runMerge(dir, QStringLiteral("DataSources.xml"), *c.source, *c.target, ancestor, run);
        EXPECT_NE(run.exitCode, 0) << run.log.toStdString();
        EXPECT_FALSE(run.written) << "written without a person";
    }
}

// A project-properties section that the ancestor lacks, added by one branch, is written as its
// own section, whichever branch adds it; added by both with other values, it is left to a
// person.
TEST(RepositoryMergeRun, AddedProjectPropertiesSectionKeepsItsPlace)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("ProjProps.xml");
    const auto withWebClient = [&](const char *aTheme) {
        return editedRepository(ancestor, QStringLiteral("    </ProjectData>\n"),
                                QStringLiteral("    </ProjectData>\n"
                                               "    <WebClientData>\n"
                                               "      <OutputFolder val=\".\\output\"/>\n"
                                               "      <SourceImagesFolder val=\".\\images\"/>\n"
                                               "      <Theme val=\"%1\"/>\n"
                                               "      <GenerateMetadataOnly val=\"N\"/>\n"
                                               "      <MultiLingualSupport val=\"N\"/>\n"
                                               "      <StartupProgramISN val=\"1\"/>\n"
                                               "    </WebClientData>\n")
                                    .arg(QLatin1String(aTheme)));
    };
    const QString plain = withWebClient("Material Design");
    const QString exposed = withWebClient("Material Design Exposed Functionality");
    pugi::xml_document before;
    ASSERT_TRUE(before.load_string(ancestor.toUtf8().constData()));
    const std::vector<std::string> projectData
        = childNames(before.document_element().child("ProjectProperties").child("ProjectData"));

    struct Case
    {
        const char *name;
        const QString *source;
        const QString *target;
    };
    for (const Case &c : { Case { "added by the target", &ancestor, &plain },
                           Case { "added by the source", &plain, &ancestor } }) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        RepositoryRun run;
        runMerge(dir, QStringLiteral("ProjProps.xml"), *c.source, *c.target, ancestor, run);
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        ASSERT_TRUE(run.written);
        const pugi::xml_node properties = run.output.document_element().child("ProjectProperties");
        EXPECT_EQ(childNames(properties),
                  (std::vector<std::string> { "ProjectData", "WebClientData" }));
        EXPECT_EQ(childNames(properties.child("ProjectData")), projectData)
            << "the added section's properties went into the ancestor's section";
        EXPECT_EQ(childNames(properties.child("WebClientData")),
                  (std::vector<std::string> { "OutputFolder", "SourceImagesFolder", "Theme",
                                              "GenerateMetadataOnly", "MultiLingualSupport",
                                              "StartupProgramISN" }));
        EXPECT_EQ(valOf(properties.child("WebClientData").child("Theme")), "Material Design");
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun both;
    runMerge(dir, QStringLiteral("ProjProps.xml"), exposed, plain, ancestor, both);
    EXPECT_NE(both.exitCode, 0) << both.log.toStdString();
    EXPECT_FALSE(both.written) << "one branch's theme won without a person";
}

const QString kExitEntry = QStringLiteral("              <Description_U val=\"E&amp;xit\"/>\n"
                                          "              <Right comp=\"-1\"/>\n"
                                          "              <Help comp=\"-1\"/>\n"
                                          "              <Prompt comp=\"-1\"/>\n"
                                          "              <Event>\n"
                                          "                <EventType val=\"I\"/>\n"
                                          "                <InternalEventID val=\"28\"/>\n"
                                          "              </Event>\n"
                                          "            </MenuEntry>\n");

pugi::xml_node fileMenu(const pugi::xml_document &aDocument)
{
    return aDocument.document_element()
        .child("MenusRepository")
        .child("Menus")
        .child("Menu")
        .find_child_by_attribute("MenuEntry", "id", "1")
        .child("Menu");
}

// Properties of a menu entry that only the target branch has (the flags, the toolbar settings)
// reach the output in the target's order, with the source branch unchanged.
TEST(RepositoryMergeRun, MenuEntryPropertiesOnlyTheTargetHasReachTheOutput)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("Menus.xml");
    QString withTool = kExitEntry;
    withTool.replace(QStringLiteral("              </Event>\n"),
                     QStringLiteral("              </Event>\n"
                                    "              <Tool>\n"
                                    "                <ToolNumber val=\"7\"/>\n"
                                    "                <ToolGroup val=\"3\"/>\n"
                                    "              </Tool>\n"));
    withTool.replace(QStringLiteral("<Description_U"),
                     QStringLiteral("<Flags val=\"1024\"/>\n              <Description_U"));
    const QString target = editedRepository(ancestor, kExitEntry, withTool);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun run;
    runMerge(dir, QStringLiteral("Menus.xml"), ancestor, target, ancestor, run);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    ASSERT_TRUE(run.written);
    const pugi::xml_node exit
        = fileMenu(run.output).find_child_by_attribute("MenuEntry", "id", "6");
    ASSERT_TRUE(exit);
    EXPECT_EQ(valOf(exit.child("Flags")), "1024");
    EXPECT_EQ(valOf(exit.child("Tool").child("ToolNumber")), "7");
    EXPECT_EQ(valOf(exit.child("Tool").child("ToolGroup")), "3");
    EXPECT_EQ(valOf(exit.child("Description_U")), "E&xit");
    // Each where the target keeps it, not after the entry's other settings.
    EXPECT_EQ(childNames(exit),
              (std::vector<std::string> { "MenuType", "Flags", "Description_U", "Right", "Help",
                                          "Prompt", "Event", "Tool" }));
}

// Each branch adds an entry at the end of the same menu: both land, once each, after the
// entries the menu had.
TEST(RepositoryMergeRun, MenuEntriesAddedSideBySideBothLand)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("Menus.xml");
    const auto added = [](int aId, const char *aText) {
        return QStringLiteral("            <MenuEntry id=\"%1\">\n"
                              "              <MenuType val=\"3\"/>\n"
                              "              <Description_U val=\"%2\"/>\n"
                              "              <Right comp=\"-1\"/>\n"
                              "              <Help comp=\"-1\"/>\n"
                              "              <Prompt comp=\"-1\"/>\n"
                              "              <Event>\n"
                              "                <EventType val=\"I\"/>\n"
                              "                <InternalEventID val=\"28\"/>\n"
                              "              </Event>\n"
                              "            </MenuEntry>\n")
            .arg(aId)
            .arg(QLatin1String(aText));
    };
    const QString lastIsn = QStringLiteral("<LastIsn val=\"7\"/>");
    const QString source = editedRepository(
        editedRepository(ancestor, kExitEntry, kExitEntry + added(8, "From source")), lastIsn,
        QStringLiteral("<LastIsn val=\"8\"/>"));
    const QString target = editedRepository(
        editedRepository(ancestor, kExitEntry, kExitEntry + added(9, "From target")), lastIsn,
        QStringLiteral("<LastIsn val=\"9\"/>"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun run;
    runMerge(dir, QStringLiteral("Menus.xml"), source, target, ancestor, run);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    ASSERT_TRUE(run.written);
    const pugi::xml_node menu = fileMenu(run.output);
    std::vector<std::string> entries = ids(menu, "MenuEntry");
    ASSERT_EQ(entries.size(), 8u) << "six entries and the two added ones";
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 6),
              (std::vector<std::string> { "1", "2", "3", "4", "5", "6" }));
    std::sort(entries.begin() + 6, entries.end());
    EXPECT_EQ(entries[6], "8");
    EXPECT_EQ(entries[7], "9");
    EXPECT_EQ(valOf(menu.find_child_by_attribute("MenuEntry", "id", "8").child("Description_U")),
              "From source");
    EXPECT_EQ(valOf(menu.find_child_by_attribute("MenuEntry", "id", "9").child("Description_U")),
              "From target");
    EXPECT_GE(menu.child("LastIsn").attribute("val").as_int(), 9);
}

// The details pane shows a data source's coded values in words ("On Demand"); the file holds the
// code. A code one branch set is written as the code, on either branch.
TEST(RepositoryMergeRun, ACodedDataSourceValueOneBranchSetIsWrittenAsItsCode)
{
    REQUIRE_CORPUS();
    const QString ancestor = corpusText("DataSources.xml");
    ASSERT_FALSE(ancestor.isEmpty());
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(ancestor.toUtf8().constData()));
    std::vector<std::string> notResident;
    for (pugi::xml_node o : parsed.document_element()
                                .child("DataSourceRepository")
                                .child("DataObjects")
                                .children("DataObject"))
        if (std::string(o.attribute("Resident").value()) == "N")
            notResident.emplace_back(o.attribute("id").value());
    ASSERT_GE(notResident.size(), 2u);
    const auto withResident = [&](const std::string &aId, const char *aCode) {
        const QRegularExpression tag(
            QStringLiteral("<DataObject [^>]*\\bid=\"%1\"[^>]*>").arg(QString::fromStdString(aId)));
        const QString was = tag.match(ancestor).captured(0);
        QString now = was;
        now.replace(QStringLiteral("Resident=\"N\""),
                    QStringLiteral("Resident=\"%1\"").arg(QLatin1String(aCode)));
        return editedRepository(ancestor, was, now);
    };
    const QString source = withResident(notResident[0], "D");
    const QString target = withResident(notResident[1], "C");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RepositoryRun run;
    runMerge(dir, QStringLiteral("DataSources.xml"), source, target, ancestor, run);
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    ASSERT_TRUE(run.written);
    EXPECT_STREQ(dataObject(run.output, notResident[0].c_str()).attribute("Resident").value(), "D");
    EXPECT_STREQ(dataObject(run.output, notResident[1].c_str()).attribute("Resident").value(), "C");
}

#endif
