// A merge of three equal versions of a real repository file changes nothing but the next-free
// ISN counters: the written output holds the ancestor's elements, attributes and texts, in its
// order, folders included.
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/merged_source_writer.h"
#include "output/output_state.h"
#include "output/source_format.h"
#include "written_output.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace output;

namespace {

// Pairs a file name with the kind of write it needs; nothing inside the file is looked at to
// choose the kind.
struct KindOfFile
{
    const char *name;
    TMergedFileKind kind;
};

// Names are compared exactly, case included. A corpus file whose name has no row here is passed
// over.
constexpr KindOfFile kRepositoryFiles[] = {
    { "Models.xml", TMergedFileKind::Models },
    { "DataSources.xml", TMergedFileKind::DataSources },
    { "Helps.xml", TMergedFileKind::Helps },
    { "Rights.xml", TMergedFileKind::Rights },
    { "Menus.xml", TMergedFileKind::Menus },
    { "Comps.xml", TMergedFileKind::Components },
    { "Progs.xml", TMergedFileKind::ProgramsList },
    { "ProjProps.xml", TMergedFileKind::ProjectProperties },
};

// Walks both trees in step, depth first, and returns the path and reason of the first difference,
// or an empty string when they are equal. A changed val gives, for example,
// "/Application/Header/Version: attribute val differs". The order of attributes and children
// counts too.
std::string treeDifference(const pugi::xml_node &a, const pugi::xml_node &b,
                           const std::string &aPath)
{
    const std::string here = aPath + "/" + a.name();
    if (a.type() != b.type() || std::string(a.name()) != b.name())
        return here + ": node differs from " + b.name();
    if (std::string(a.value()) != b.value())
        return here + ": value differs";
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (std::string(x.name()) != y.name() || std::string(x.value()) != y.value())
            return here + ": attribute " + x.name() + " differs";
    }
    // The loop ends as soon as one list runs out, so an attribute still left on either side means
    // that the counts differ.
    if (x || y)
        return here + ": attribute count differs";
    pugi::xml_node c = a.first_child();
    pugi::xml_node d = b.first_child();
    // Text nodes are children as well and are compared by the value check of the call made for
    // them.
    for (; c && d; c = c.next_sibling(), d = d.next_sibling()) {
        const std::string difference = treeDifference(c, d, here);
        if (!difference.empty())
            return difference;
    }
    if (c || d)
        return here + ": child count differs";
    return {};
}

// A missing counter is left alone, so none is invented in the expected tree. With aOnlyPositive a
// counter of 0 also stays as it is.
void advance(pugi::xml_attribute aCounter, bool aOnlyPositive)
{
    if (aCounter && (!aOnlyPositive || aCounter.as_int() > 0))
        aCounter.set_value(aCounter.as_int() + 1);
}

} // namespace

TEST(MergedWriterCorpus, UnchangedMergesOfRepositoryFilesKeepTheirContent)
{
    QStringList files;
    for (QDirIterator it(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"), QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    // A machine without the corpus skips the test; it does not fail.
    if (files.isEmpty())
        GTEST_SKIP() << "corpus projects not found under " VELTRANE_CORPUS_DIR;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int written = 0;
    for (const QString &path : files) {
        const QString fileName = QFileInfo(path).fileName();
        const KindOfFile *kind = nullptr;
        for (const KindOfFile &k : kRepositoryFiles) {
            if (fileName == QLatin1String(k.name))
                kind = &k;
        }
        if (!kind)
            continue;
        // The merge, the model and the output state are shared by the whole program, so rows or
        // documents of the previous file would mix into this one without these resets.
        merge::mergeState().reset();
        model::ResetModel();
        outputState().reset();
        // This parse belongs to the test alone. The write works on the documents kept in the store
        // and cannot change what it is compared with.
        pugi::xml_document expected;
        if (!LoadSourceDocument(path, expected))
            continue; // broken exports are refused before any merge
        const QString version = QString::fromUtf8(
            expected.document_element().child("Header").child("Version").attribute("val").value());
        // Every side gets its own parse of the same file, so no two sides share nodes and a change
        // to one cannot show up in another.
        for (auto &kept : model::projectStore().keptDocuments) {
            kept.document = std::make_shared<pugi::xml_document>();
            ASSERT_TRUE(LoadSourceDocument(path, *kept.document));
            kept.version = version;
        }
        TMergedWriteRequest request;
        request.Result = &merge::mergeState();
        request.Kind = kind->kind;
        request.OutputFile = dir.filePath(QStringLiteral("merged.xml"));
        // Sources whose version begins with 13 or 14 keep their folders in the header; for others
        // the writer is told that they do not.
        request.FoldersFeature
            = version.startsWith(QLatin1String("13")) || version.startsWith(QLatin1String("14"));
        ASSERT_TRUE(SaveMergedXMLToFile(request)) << path.toStdString();
        ++written;

        const pugi::xml_node root = expected.document_element();
        // Equal inputs have equal counters, so the largest plus one is this file's own value plus
        // one: 7 becomes 8. A header counter moves on even from 0, the relationship counter only
        // from above 0.
        advance(root.child("Header").child("LastIsn").attribute("val"), false);
        advance(root.child("Header").child("LastIsnFolder").attribute("val"), false);
        advance(root.child("DataRepositoryProperties")
                    .child("Relationships")
                    .attribute("relationshipLastIsn"),
                true);
        pugi::xml_document output;
        // The output goes through the same loader as the inputs, so it must also be a file that
        // loader accepts.
        ASSERT_TRUE(LoadSourceDocument(request.OutputFile, output));
        EXPECT_EQ(treeDifference(root, output.document_element(), ""), "") << path.toStdString();
    }
    merge::mergeState().reset();
    model::ResetModel();
    outputState().reset();
    // Without this the test would pass with nothing compared if no corpus file had a known name or
    // none could be loaded.
    EXPECT_GT(written, 0);
}
