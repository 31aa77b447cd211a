// The veltrane program over each three-way case of the real corpus, one test per case so that
// the cases run side by side, run as a version-control client runs it for an unattended merge
// ("-merge_changes -hide_proj_info -no_msg"), with the merge summary answered "Cancel Merge"
// (leave without merging) where it shows.
//
// Most corpus sources were exported after the newest platform version the program accepts,
// which the version rule refuses; the inputs are therefore copied into the test's folder with
// their version lowered to the newest accepted one (CopyWithSupportedVersion). Everything else
// of the inputs is kept byte for byte, and the independent merge judges the same lowered copies.
//
// Every run must end with a documented exit code; an output is written exactly when the code is
// 0, and every output parses, keeps the sources' format, and loads again through the program's
// own readers; its lines are those of the target branch's file, byte for byte, but for the lines
// of the elements the merge changed. A written output must equal the merge of the independent
// three-way merge tool but for the writer's deliberate differences, and nothing may be written
// where that tool finds a true conflict. Where the case holds the merge committed by its authors,
// the element trees of that merge and of ours are compared and the differences listed (a different
// merge is not a failure: committed merges are not always right). Two differences are left out of
// that comparison because they are made by the test or by design: the header's version when the
// inputs were lowered, and the task headers' "LastModified" stamp, which a written program
// takes from the time of the merge.
//
// Each case writes its row of the outcome table into corpus_merge_rows/ of the test's working
// folder, and corpus_merge_outcomes.md is rebuilt from the rows present.
#include "merge_judgement.h"
#include "side_loading.h"

#include "compare/source_kind.h"
#include "model/store.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace merge_judgement;

const QString corpusCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases");

// The case folders by name, those of open-cases/ among those of cases/.
QMap<QString, QString> corpusCaseFolders()
{
    QMap<QString, QString> out;
    for (const QString &folder : side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR))
        out.insert(QFileInfo(folder).fileName(), folder);
    return out;
}

// The name of the one test that stands for every case when the corpus is absent.
const QString noCorpus = QStringLiteral("NoCorpus");

// The committed inputs that are not well-formed XML: the program must refuse them.
const QStringList brokenCases = {
    QStringLiteral("Dhruvshelat_GITTESTNEW-82969249-DataSources"),
    QStringLiteral("Dhruvshelat_GITTESTNEW-82969249-DataSourcesIndex"),
    QStringLiteral("ROCASistemas_ContaElec-5b189be0-ProgramHeaders"),
};

// The case folders, read when the tests are listed; one test stands for all of them when the
// corpus is absent, and says so.
std::vector<std::string> corpusCaseNames()
{
    const QStringList names = corpusCaseFolders().keys();
    if (names.isEmpty())
        return { noCorpus.toStdString() };
    std::vector<std::string> out;
    for (const QString &name : names)
        out.push_back(name.toStdString());
    return out;
}

// The path of each element ("/Application/Header/Version[1]"), with its attributes and text.
void flatten(pugi::xml_node aNode, const QString &aPath, QMap<QString, QString> &aOut)
{
    QMap<QString, int> seen;
    for (pugi::xml_node child = aNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            const QString text = QString::fromUtf8(child.value()).trimmed();
            if (!text.isEmpty())
                aOut[aPath + QStringLiteral("/text()")] += text;
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        QString key = name;
        if (const char *id = child.attribute("id").value(); *id)
            key += QStringLiteral("[@id=%1]").arg(QString::fromUtf8(id));
        const int n = ++seen[key];
        const QString path = aPath + QLatin1Char('/') + key + QStringLiteral("[%1]").arg(n);
        QStringList attributes;
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
            attributes << QString::fromUtf8(a.name()) + QStringLiteral("=\"")
                    + QString::fromUtf8(a.value()) + QLatin1Char('"');
        attributes.sort();
        aOut[path] = attributes.join(QLatin1Char(' '));
        flatten(child, path, aOut);
    }
}

// The element paths that differ between two documents, at most aLimit of them named.
QStringList treeDifferences(const pugi::xml_document &aOurs, const pugi::xml_document &aTheirs,
                            bool aVersionLowered, int aLimit, int &aCount)
{
    QMap<QString, QString> ours;
    QMap<QString, QString> theirs;
    flatten(aOurs, QString(), ours);
    flatten(aTheirs, QString(), theirs);
    for (QMap<QString, QString> *tree : { &ours, &theirs }) {
        for (auto it = tree->begin(); it != tree->end();) {
            const bool stamp = it.key().endsWith(QStringLiteral("/LastModified[1]"));
            const bool version = aVersionLowered
                && it.key() == QStringLiteral("/Application[1]/Header[1]/Version[1]");
            it = stamp || version ? tree->erase(it) : std::next(it);
        }
    }
    QStringList out;
    aCount = 0;
    const auto note = [&](const QString &aLine) {
        if (++aCount <= aLimit)
            out << aLine;
    };
    for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
        const auto other = theirs.constFind(it.key());
        if (other == theirs.cend())
            note(QStringLiteral("only in ours: ") + it.key());
        else if (other.value() != it.value())
            note(QStringLiteral("differs: ") + it.key() + QStringLiteral(" ours {") + it.value()
                 + QStringLiteral("} committed {") + other.value() + QLatin1Char('}'));
    }
    for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
        if (!ours.contains(it.key()))
            note(QStringLiteral("only in committed: ") + it.key());
    return out;
}

// The written output parses, keeps the sources' format and loads again through the program's
// own readers.
void checkWrittenOutput(const QString &aOut, const QByteArray &aBytes, const QString &aBase,
                        const QStringList &aInputs)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(aBytes.constData(), std::size_t(aBytes.size())))
        << "the output does not parse";
    // The sources' format: the root of the ancestor, no byte-order mark, the line breaks of the
    // target branch's file (aInputs[1], the working tree's; LF in the corpus), the declaration
    // where the ancestor has one.
    const QByteArray baseBytes = ReadAll(aBase);
    pugi::xml_document baseDoc;
    ASSERT_TRUE(baseDoc.load_buffer(baseBytes.constData(), std::size_t(baseBytes.size())));
    EXPECT_STREQ(doc.document_element().name(), baseDoc.document_element().name());
    EXPECT_FALSE(aBytes.startsWith("\xEF\xBB\xBF"));
    const bool crLf = ReadAll(aInputs[1]).contains("\r\n");
    EXPECT_EQ(aBytes.count("\r\n"), crLf ? aBytes.count('\n') : 0)
        << "line breaks other than the target's";
    EXPECT_EQ(aBytes.startsWith("<?xml"), baseBytes.trimmed().startsWith("<?xml"));
    QString version;
    const records::TObjectType kind = compare::XMLSourceContentTypeAndVersion(aOut, version);
    // An input without any object (an empty repository) does not tell its kind.
    records::TObjectType inputKind = records::obNone;
    for (const QString &input : aInputs)
        if (inputKind == records::obNone)
            inputKind = compare::XMLSourceContentTypeAndVersion(input, version);
    EXPECT_NE(kind, records::obNone);
    EXPECT_EQ(int(kind), int(inputKind));
    model::ResetModel();
    model::projectStore().Comp_Data.resize(1);
    const side_loading::SideLoadReport reload = side_loading::LoadSourceFileIntoSlot(aOut, kind, 0);
    EXPECT_TRUE(reload.ok) << reload.failedFiles.join(',').toStdString();
    model::ResetModel();
}

class CorpusMerge : public testing::TestWithParam<std::string>
{
};

TEST_P(CorpusMerge, EndsWithADocumentedCodeAndWritesOnlyARightMerge)
{
    const QString name = QString::fromStdString(GetParam());
    if (name == noCorpus)
        GTEST_SKIP() << "no corpus cases at " << corpusCases.toStdString();
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir caseDir(corpusCaseFolders().value(name));
    const QString work = dir.path();
    // Inputs a version-control client hands over: the source branch is the branch merged in
    // (theirs), the target branch the current one (ours). Versions lowered, as said above.
    const QString source = side_loading::CopyWithSupportedVersion(
        caseDir.filePath(QStringLiteral("theirs.xml")), work);
    const QString target = side_loading::CopyWithSupportedVersion(
        caseDir.filePath(QStringLiteral("ours.xml")), work);
    const QString base = side_loading::CopyWithSupportedVersion(
        caseDir.filePath(QStringLiteral("base.xml")), work);
    ASSERT_FALSE(source.isEmpty() || target.isEmpty() || base.isEmpty());
    bool lowered = false;
    for (const char *input : { "theirs.xml", "ours.xml", "base.xml" })
        lowered = lowered
            || ReadAll(caseDir.filePath(QString::fromLatin1(input)))
                != ReadAll(QDir(work).filePath(QString::fromLatin1(input)));
    const QString out = QDir(work).filePath(QStringLiteral("merged_by_veltrane.xml"));

    const ProgramRun run = RunVeltrane(QDir(work).filePath(QStringLiteral("settings")),
                                       UnattendedMergeArguments(source, target, base, out));
    const bool written = QFileInfo::exists(out);
    EXPECT_TRUE(IsDocumentedExitCode(run.exitCode)) << "exit code " << run.exitCode << "\n"
                                                    << run.output.toStdString();
    // Written exactly when the program says it merged.
    EXPECT_EQ(written, run.exitCode == 0) << run.output.toStdString();
    if (brokenCases.contains(name)) {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_FALSE(written);
    }

    QString equal = QStringLiteral("-");
    QString differences;
    if (written) {
        const QByteArray bytes = ReadAll(out);
        checkWrittenOutput(out, bytes, base, { source, target, base });
        // The merged file is the target's file where the merge changed nothing: a line differs
        // only where an element differs.
        QString noDiff;
        const QStringList rewritten = LinesChangedBeyondMergedElements(target, out, noDiff);
        EXPECT_TRUE(rewritten.isEmpty())
            << rewritten.size() << " lines differ from the target's file beyond what the merge "
            << "changed:\n  " << rewritten.mid(0, 8).join(QStringLiteral("\n  ")).toStdString();
        const QString committed = caseDir.filePath(QStringLiteral("merged.xml"));
        pugi::xml_document doc;
        pugi::xml_document committedDoc;
        const QByteArray committedBytes = ReadAll(committed);
        if (QFileInfo::exists(committed)
            && doc.load_buffer(bytes.constData(), std::size_t(bytes.size()))
            && committedDoc.load_buffer(committedBytes.constData(),
                                        std::size_t(committedBytes.size()))) {
            int count = 0;
            const QStringList listed = treeDifferences(doc, committedDoc, lowered, 5, count);
            equal = count == 0 ? QStringLiteral("yes") : QStringLiteral("no");
            differences = QString::number(count);
            if (count > 0)
                std::printf("%s: %d element differences from the committed merge\n  %s\n",
                            qPrintable(name), count,
                            qPrintable(listed.join(QStringLiteral("\n  "))));
        }
    }

    // The independent merge of the same (lowered) inputs.
    QString judged;
    QString why;
    const bool toolThere = Xml3WayAvailable(why);
    if (toolThere) {
        const Xml3WayVerdict verdict = Xml3WayMerge(base, target, source, work);
        if (!verdict.ran && !verdict.brokenInput) {
            ADD_FAILURE() << verdict.error.toStdString();
            judged = QStringLiteral("tool failed");
        } else if (verdict.brokenInput) {
            judged = QStringLiteral("input not well-formed");
            EXPECT_FALSE(written) << "written from an input that is not well-formed XML";
        } else if (!verdict.clean) {
            judged = QStringLiteral("conflict (%1)").arg(verdict.conflicts.size());
            EXPECT_FALSE(written)
                << "written without a person although the branches conflict:\n  "
                << verdict.conflicts.mid(0, 5).join(QStringLiteral("\n  ")).toStdString();
        } else if (!written) {
            judged = QStringLiteral("clean, not written");
        } else {
            const Judgement j = JudgeWrittenMerge(out, verdict, base, target, source);
            if (!j.ran) {
                ADD_FAILURE() << j.error.toStdString();
                judged = QStringLiteral("comparison failed");
            } else if (j.right()) {
                judged = QStringLiteral("clean, equal");
            } else {
                judged = QStringLiteral("clean, differs: ") + j.faultCounts();
                ADD_FAILURE() << "the written merge differs from the independent merge:\n"
                              << j.describeFaults(12).toStdString();
            }
        }
    } else {
        judged = QStringLiteral("not judged");
    }

    const QString conflicts = run.exitCode == 0 ? QStringLiteral("0") : ConflictsOf(run.output);
    const QString row = QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                            .arg(name)
                            .arg(run.exitCode)
                            .arg(conflicts.isEmpty() ? QStringLiteral("-") : conflicts)
                            .arg(written ? QStringLiteral("yes") : QStringLiteral("no"))
                            .arg(judged)
                            .arg(equal)
                            .arg(differences.isEmpty() ? QStringLiteral("-") : differences);
    WriteRowAndRebuildTable(
        QStringLiteral("corpus_merge_rows"), name, row, QStringLiteral("corpus_merge_outcomes.md"),
        { QStringLiteral("| case | exit code | conflicts | written | independent merge | equal "
                         "to the committed merge | tree differences |"),
          QStringLiteral("|---|---|---|---|---|---|---|") });
    std::printf("%s\n", qPrintable(row));
    if (!toolThere)
        GTEST_SKIP() << "written merge not judged: " << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Case, CorpusMerge, testing::ValuesIn(corpusCaseNames()),
                         [](const testing::TestParamInfo<std::string> &aInfo) {
                             return TestNameOf(QString::fromStdString(aInfo.param));
                         });

} // namespace
