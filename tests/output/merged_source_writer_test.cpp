// Writing the merged output of a repository file. The inputs are small sources written here;
// the merge lines and take pointers of the store are filled by hand, each line pointing at
// the element of its side's document, as the repository merges leave them.
#include "foundation/command_line.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/merged_source_writer.h"
#include "output/output_state.h"
#include "output/source_format.h"
#include "records/xml_node_ref.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <string>

using namespace output;
using namespace records;
using foundation::MessageButton;
using model::SourceSide;

namespace {

// Puts a CR before each LF, so the text passed in must have bare LF ends; one that had CR LF
// already would get a second CR.
std::string crlf(std::string aText)
{
    std::string out;
    for (char c : aText) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

QByteArray readWritten(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the first match in document order, or a null node when nothing matches. A null node passed
// on to row stands for a side without that element.
pugi::xml_node at(const pugi::xml_document &aDocument, const char *aXPath)
{
    return aDocument.select_node(aXPath).node();
}

// The path may end in an attribute, whose value is then returned, or in an element, whose val
// attribute is read. No match gives an empty string, so a misspelt path looks like a missing
// value.
std::string val(const pugi::xml_document &aDocument, const char *aXPath)
{
    const pugi::xpath_node found = aDocument.select_node(aXPath);
    if (found.attribute())
        return found.attribute().value();
    return found.node().attribute("val").value();
}

// The names (and "id" or "val" when present) of an element's children, in document order.
std::string children(pugi::xml_node aNode)
{
    // An id follows "#", a name ":" and a val "=", so an Object with id 1 and name One reads
    // "Object#1:One". Grandchildren are not listed, and a null node gives an empty string.
    std::string text;
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        text += text.empty() ? "" : " ";
        text += c.name();
        if (c.attribute("id"))
            text += std::string("#") + c.attribute("id").value();
        if (c.attribute("name"))
            text += std::string(":") + c.attribute("name").value();
        if (c.attribute("val"))
            text += std::string("=") + c.attribute("val").value();
    }
    return text;
}

// A null node makes the line blank, which is how a row says that this side lacks the element. The
// level matters for menus, where it tells how deep an entry lies.
TMrgCommon lineOf(pugi::xml_node aNode, int aLevel = 0)
{
    TMrgCommon line;
    line.XMLNode = aNode;
    line.BlankLine = !aNode;
    line.Level = aLevel;
    return line;
}

// TakeLine_Force is off unless asked for, so the rows below take a side without forcing it.
TMrgPointer take(TMrgTakeLine aTake, bool aForce = false)
{
    TMrgPointer pointer;
    pointer.TakeLine = aTake;
    pointer.TakeLine_Force = aForce;
    return pointer;
}

// The row's Result line: the taken side's line.
TMrgCommon resultOf(const TMrgCommon &aLeft, const TMrgCommon &aRight, const TMrgCommon &aBase,
                    TMrgTakeLine aTake)
{
    // Both tlBase and tlNone end in the last branch, so a row that takes nothing shows the
    // ancestor's line as its result.
    TMrgCommon result = aTake == tlLeft ? aLeft : aTake == tlRight ? aRight : aBase;
    result.TakeLine = aTake;
    return result;
}

// The five arrays must stay in step: index i is the same row in each of them. The result line is
// worked out from the pointer, so the two cannot disagree in rows built here.
void pushRow(TSectionData &aSection, const TMrgCommon &aLeft, const TMrgCommon &aRight,
             const TMrgCommon &aBase, TMrgPointer aPointer)
{
    aSection.DataLeft.rows().push_back(aLeft);
    aSection.DataRight.rows().push_back(aRight);
    aSection.DataBase.rows().push_back(aBase);
    aSection.DataResult.rows().push_back(resultOf(aLeft, aRight, aBase, aPointer.TakeLine));
    aSection.DataResultPointers.rows().push_back(aPointer);
}

// A reference to the program-wide store, not a copy. Entry 0 exists only after the fixture's SetUp
// has sized the store, and the helpers below index it without a check.
std::vector<TMrgFullData> &store()
{
    return merge::mergeState().MergeStore;
}

// A section of a repository row: entry 0 of the store, sharing its arrays with the section's
// working set as the merge leaves them after saving the row.
TSectionData &repositorySection(TSection aSection)
{
    TSectionData &stored = store()[0].Sections[aSection];
    // A section may have no working set; then only the stored section is filled. The arrays are
    // tied together before the row is pushed, and the push made afterwards on the stored section
    // shows in both because they are shared.
    if (merge::SectionArrays *working = merge::WorkingSet(aSection)) {
        working->Left = stored.DataLeft;
        working->Right = stored.DataRight;
        working->Base = stored.DataBase;
        working->Result = stored.DataResult;
        working->Pointers = stored.DataResultPointers;
    }
    return stored;
}

// This form takes finished lines, for rows that need a level, a mode, a change side or the XML
// flag set before they are pushed.
void row(TSection aSection, const TMrgCommon &aLeft, const TMrgCommon &aRight,
         const TMrgCommon &aBase, TMrgPointer aPointer)
{
    pushRow(repositorySection(aSection), aLeft, aRight, aBase, aPointer);
}

// The short form takes bare nodes, where an empty pair of braces stands for a side without the
// element, and builds level 0 lines with an unforced take.
void row(TSection aSection, pugi::xml_node aLeft, pugi::xml_node aRight, pugi::xml_node aBase,
         TMrgTakeLine aTake)
{
    row(aSection, lineOf(aLeft), lineOf(aRight), lineOf(aBase), take(aTake));
}

// A detail section of object i (data sources, menu entries, components) in entry 0.
TSectionData &detail(std::vector<TSectionArr> TMrgFullData::*aList, int aObject, TSection aSection)
{
    // The list grows just far enough to reach the object and its sections are sized on first use,
    // so objects without detail rows in between keep an empty section list. A later call may grow
    // the list and move its items, so the returned reference is for immediate use.
    std::vector<TSectionArr> &list = store()[0].*aList;
    if (int(list.size()) <= aObject)
        list.resize(std::size_t(aObject) + 1);
    std::vector<TSectionData> &sections = list[std::size_t(aObject)].Sections;
    if (sections.empty())
        sections.resize(SectionListLength);
    return sections[aSection];
}

class MergedWriterTest : public FreshStateTest
{
protected:
    // Tests with several cases call this again for each case. The temporary folder, its files and
    // the recorded messages are members it does not renew, so a case that counts messages or files
    // has to clear them itself.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        outputFile = dir.filePath(QStringLiteral("merged.xml"));
        // One entry with every section present is what repositorySection and detail index into;
        // without these two lines the first row would read past the end of an empty vector.
        store().resize(1);
        store()[0].Sections.resize(SectionListLength);
    }

    // Keeps one input of the merge, as the loader does; the text is written with CR LF.
    pugi::xml_document &keep(SourceSide aSide, const std::string &aText,
                             const char *aVersion = "14111.00")
    {
        // The document is shared with the store, which keeps it alive after this function returns.
        // The expectation below is not an ASSERT because those need a function that returns
        // nothing.
        auto document = std::make_shared<pugi::xml_document>();
        const std::string text = crlf(aText);
        EXPECT_TRUE(document->load_buffer(text.data(), text.size(), SourceParseOptions));
        model::KeptDocument &kept = model::projectStore().keptDocuments[std::size_t(aSide)];
        kept.document = document;
        // The version is stored as given and is not read from the text. A test about versions must
        // pass the one its header holds.
        kept.version = QString::fromLatin1(aVersion);
        return *document;
    }
    void keepAll(const std::string &aSource, const std::string &aTarget, const std::string &aBase)
    {
        keep(SourceSide::Source, aSource);
        keep(SourceSide::Target, aTarget);
        keep(SourceSide::Ancestor, aBase);
    }
    // These look the document up in the store at each call and dereference it, so they can be used
    // only after that side was kept and before the model is reset.
    pugi::xml_document &src() { return *kept(SourceSide::Source); }
    pugi::xml_document &tgt() { return *kept(SourceSide::Target); }
    pugi::xml_document &base() { return *kept(SourceSide::Ancestor); }
    static std::shared_ptr<pugi::xml_document> kept(SourceSide aSide)
    {
        return model::projectStore().keptDocuments[std::size_t(aSide)].document;
    }

    // The request points at the program-wide merge state and at this fixture's recorder, and its
    // hooks are left unset. A test adds the hooks it is about.
    TMergedWriteRequest request(TMergedFileKind aKind, bool aFolders = true)
    {
        TMergedWriteRequest r;
        r.Result = &merge::mergeState();
        r.Kind = aKind;
        r.OutputFile = outputFile;
        r.FoldersFeature = aFolders;
        r.Messages = &messages;
        return r;
    }

    // Writes and reads the output back; false when nothing was written.
    bool writeAndRead(const TMergedWriteRequest &aRequest)
    {
        if (!SaveMergedXMLToFile(aRequest))
            return false;
        const QByteArray bytes = readWritten(outputFile);
        // pugixml copies the buffer it parses, so the document outlives the local bytes. As the
        // parse result is returned, a file that was saved but is not well-formed also gives false.
        return written.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                   SourceParseOptions);
    }

    QTemporaryDir dir;
    QString outputFile;
    // Records each message in place of a dialog and gives the answers queued beforehand, so a test
    // can both check the text and play the user.
    foundation::RecordingMessageService messages;
    pugi::xml_document written;
};

// ---- sources of the tests -------------------------------------------------------------------

const char *const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n";

std::string application(const std::string &aHeader, const std::string &aBody)
{
    // The blank lines round the header and body are part of the expected output, since one test
    // compares whole files byte for byte. An empty body adds no line of its own.
    return kDeclaration + std::string("<Application>\n\n  <Header>\n") + aHeader + "  </Header>\n\n"
        + aBody + (aBody.empty() ? "" : "\n") + "</Application>\n";
}

// The common starting point: three models, the first in folder 1, with the item counter at 3 and
// the folder counter at 1. A merge of three copies must therefore write 4 and 2.
const std::string kModelsBase = application(R"(    <Version val="14111.00"/>
    <LastIsn val="3"/>
    <LastIsnFolder val="1"/>
    <Folders>
      <Folder id="1">
        <Name val="Main"/>
      </Folder>
    </Folders>
)",
                                            R"(  <ModelsRepository>
    <Models>
      <Object FolderIsn="1" id="1" name="One"/>
      <Object id="2" name="Two"/>
      <Object id="3" name="Three"/>
    </Models>
  </ModelsRepository>
)");

} // namespace

// ---- unchanged merges -----------------------------------------------------------------------

TEST_F(MergedWriterTest, UnchangedMergeWritesTheAncestorBackWithItsCountersAdvanced)
{
    // Every item stands on a row that takes nothing; only the next-free ISN counters move on.
    struct Case
    {
        // The kind and the section of a case must belong together: the rows are put in that
        // section, and the writer of that kind reads it.
        TMergedFileKind kind;
        TSection section;
        const char *itemsPath; // the items the rows stand for
        std::string text;
    };
    // The properties element is empty on purpose: it has no relationship counter and must come
    // back just as empty, while the header's counter goes from 7 to 8.
    const std::string dataSources = application(R"(    <Version val="14111.00"/>
    <LastIsn val="7"/>
)",
                                                R"(  <DataRepositoryProperties/>

  <DataSourceRepository>
    <DataObjects>
      <DataObject id="1" name="Customers">
        <Columns>
          <Column id="1" name="Code"/>
        </Columns>
      </DataObject>
    </DataObjects>
  </DataSourceRepository>
)");
    // The name holds an escaped ampersand and the description a bare greater-than sign. Since
    // bytes are compared, the writer must escape the first and leave the second as it is.
    const std::string menus = application(R"(    <Version val="14111.00"/>
    <LastIsn val="1"/>
)",
                                          R"(  <MenusRepository>
    <Menus>
      <Menu>
        <Name val="Default &amp; main"/>
        <MenuEntry id="1">
          <Description_U val="a > b"/>
        </MenuEntry>
      </Menu>
    </Menus>
  </MenusRepository>
)");
    const std::string components = application(R"(    <Version val="14111.00"/>
    <LastIsn val="2"/>
    <Folders/>
)",
                                               R"(  <ComponentsRepository>
    <Components>
      <Component id="1" name="Tools">
        <Description val="Shared tools"/>
      </Component>
    </Components>
  </ComponentsRepository>
)");
    // There is no repository element at all, so the item path finds nothing and no rows are made.
    // The write must not add an empty repository, though both counters still go from 0 to 1.
    const std::string helps = application(R"(    <Version val="14111.00"/>
    <LastIsn val="0"/>
    <LastIsnFolder val="0"/>
)",
                                          "");
    // This text also serves the case without a kind, which has no rows: even then the document is
    // written, with its counter moved from 15 to 16.
    const std::string progs = application(R"(    <Version val="14111.00"/>
    <LastIsn val="15"/>
)",
                                          R"(  <ProgramsRepositoryOutLine>
    <Programs>
      <Program id="1"/>
      <Program id="33554446"/>
    </Programs>
  </ProgramsRepositoryOutLine>
)");
    const std::string projProps = application(R"(    <Version val="14111.00"/>
)",
                                              R"(  <ProjectProperties>
    <ProjectData>
      <ProjectName val="Shop"/>
    </ProjectData>
  </ProjectProperties>
)");
    const Case cases[] = {
        { TMergedFileKind::Models, sModels, "//Models/Object", kModelsBase },
        { TMergedFileKind::DataSources, sDataSources, "//DataObjects/DataObject", dataSources },
        { TMergedFileKind::Helps, sHelps, "//HelpScreens/*", helps },
        { TMergedFileKind::Rights, sRights, "//Rights/*", helps },
        { TMergedFileKind::Menus, sMenus, "//Menus/Menu", menus },
        { TMergedFileKind::Components, sCRR, "//Components/Component", components },
        { TMergedFileKind::ProgramsList, sProgs, "//Programs/Program", progs },
        { TMergedFileKind::ProjectProperties, sProjProps, "//ProjectData/*", projProps },
        { TMergedFileKind::None, sNA, "//Nothing", progs },
    };
    for (const Case &c : cases) {
        // Each case gets fresh state, so its rows start at index 0 and no rows or documents of the
        // previous kind remain.
        SetUp();
        keepAll(c.text, c.text, c.text);
        const pugi::xpath_node_set items = base().select_nodes(c.itemsPath);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const pugi::xml_node item = items[i].node();
            // The same index is used on all three sides. That pairs the right items only because
            // the three texts are equal.
            const pugi::xml_node left = src().select_nodes(c.itemsPath)[i].node();
            const pugi::xml_node right = tgt().select_nodes(c.itemsPath)[i].node();
            if (c.section != sNA)
                row(c.section, left, right, item, tlNone);
        }
        ASSERT_TRUE(SaveMergedXMLToFile(request(c.kind))) << int(c.kind);

        // The counters of the header are one above the largest of the inputs.
        std::string expected = crlf(c.text);
        for (const char *counter : { "LastIsn", "LastIsnFolder" }) {
            // The space and the quote in the tag keep a search for LastIsn from stopping at
            // LastIsnFolder. Only the digits between the quotes are replaced, so a value that
            // gains a digit, such as 9 to 10, works too.
            const std::string tag = std::string("<") + counter + " val=\"";
            const std::size_t at = expected.find(tag);
            if (at == std::string::npos)
                continue;
            const std::size_t from = at + tag.size();
            const std::size_t to = expected.find('"', from);
            const int value = std::stoi(expected.substr(from, to - from));
            expected.replace(from, to - from, std::to_string(value + 1));
        }
        // Comparing the bytes also covers the declaration, the blank lines, the indentation and
        // the CR LF ends, which a comparison of parsed trees would miss.
        EXPECT_EQ(readWritten(outputFile).toStdString(), expected) << int(c.kind);
        EXPECT_TRUE(messages.shown.isEmpty()) << int(c.kind);
        TearDown();
    }
}

// ---- models ---------------------------------------------------------------------------------

TEST_F(MergedWriterTest, ModelsTakeBranchItemsAndFolders)
{
    const std::string source = application(R"(    <Version val="14111.00"/>
    <LastIsn val="3"/>
    <LastIsnFolder val="1"/>
    <Folders>
      <Folder id="1">
        <Name val="Main"/>
      </Folder>
    </Folders>
)",
                                           R"(  <ModelsRepository>
    <Models>
      <Object FolderIsn="1" id="1" name="One"/>
      <Object id="2" name="Two changed"/>
    </Models>
  </ModelsRepository>
)");
    const std::string target = application(R"(    <Version val="14111.00"/>
    <LastIsn val="4"/>
    <LastIsnFolder val="2"/>
    <Folders>
      <Folder id="1">
        <Name val="Main"/>
      </Folder>
      <Folder id="2">
        <Name val="Extra"/>
      </Folder>
    </Folders>
)",
                                           R"(  <ModelsRepository>
    <Models>
      <Object FolderIsn="1" id="1" name="One"/>
      <Object id="2" name="Two"/>
      <Object id="3" name="Three"/>
      <Object FolderIsn="2" id="4" name="Four"/>
    </Models>
  </ModelsRepository>
)");
    keepAll(source, target, kModelsBase);
    // Looks under the Models element alone and gives a null node for an unknown id, which would
    // turn the row's line blank.
    auto model = [](pugi::xml_document &aDoc, const char *aId) {
        return aDoc.document_element()
            .child("ModelsRepository")
            .child("Models")
            .find_child_by_attribute("Object", "id", aId);
    };
    row(sModels, model(src(), "1"), model(tgt(), "1"), model(base(), "1"), tlNone);
    // The source is taken, so its element with the name "Two changed" stands where the ancestor's
    // model 2 was.
    row(sModels, model(src(), "2"), model(tgt(), "2"), model(base(), "2"), tlLeft);
    row(sModels, {}, model(tgt(), "3"), model(base(), "3"), tlLeft); // deleted in the source
    row(sModels, {}, model(tgt(), "4"), {}, tlRight); // added in the target
    row(sFolders, at(src(), "//Folder[@id='1']"), at(tgt(), "//Folder[@id='1']"),
        at(base(), "//Folder[@id='1']"), tlNone);
    // The ancestor has a folder list, so the new folder joins the existing one and folder 1 is not
    // written again.
    row(sFolders, {}, at(tgt(), "//Folder[@id='2']"), {}, tlRight);

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::Models)));
    // Model 3 is gone because the taken source line is blank while the ancestor has the element.
    // Model 4 is there because the ancestor's line is blank and the taken target line is not.
    EXPECT_EQ(children(at(written, "//Models")), "Object#1:One Object#2:Two changed Object#4:Four");
    EXPECT_EQ(children(at(written, "/Application/Header/Folders")), "Folder#1 Folder#2");
    // The item counters are 3, 4 and 3, so the largest plus one is 5; the folder counters 1, 2 and
    // 1 give 3. Both are above every number a branch has handed out.
    EXPECT_EQ(val(written, "//Header/LastIsn"), "5");
    EXPECT_EQ(val(written, "//Header/LastIsnFolder"), "3");
}

TEST_F(MergedWriterTest, ModelsOfOlderSourcesRebuildTheirFolderList)
{
    // Without folders kept in the header, the models name their folder; the list is rebuilt
    // from them whatever the folder lines say.
    const std::string text = application(R"(    <Version val="12000"/>
)",
                                         R"(  <ModelsRepository>
    <Models>
      <Object Folder="A" id="1" name="One"/>
      <Object Folder="B" id="2" name="Two"/>
      <Object Folder="A" id="3" name="Three"/>
    </Models>
  </ModelsRepository>
)");
    keepAll(text, text, text);
    // The request turns the folders feature off, and that makes the writer go through the models.
    // No folder rows are pushed, so the whole list below comes from the Folder names on the
    // models.
    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::Models, false)));
    const pugi::xml_node folders = at(written, "/Application/Header/Folders");
    ASSERT_TRUE(folders);
    // Folders are numbered from 1 in the order in which their names first appear, so the third
    // model adds no third folder.
    EXPECT_EQ(children(folders), "Folder#1 Folder#2");
    const pugi::xml_node a = folders.first_child();
    const pugi::xml_node b = a.next_sibling();
    EXPECT_STREQ(a.child("Name").attribute("val").value(), "A");
    // StartsAt counts models from 0: A first appears at model 0 and B at model 1. NumberOfEntries
    // counts every model with the name, so A has 2 although B's model stands between them.
    EXPECT_STREQ(a.child("StartsAt").attribute("val").value(), "0");
    EXPECT_STREQ(a.child("NumberOfEntries").attribute("val").value(), "2");
    EXPECT_STREQ(b.child("Name").attribute("val").value(), "B");
    EXPECT_STREQ(b.child("StartsAt").attribute("val").value(), "1");
    EXPECT_STREQ(b.child("NumberOfEntries").attribute("val").value(), "1");
}

// ---- counters and header --------------------------------------------------------------------

TEST_F(MergedWriterTest, CountersTakeTheLargestPlusOneAndTheNewestHeaderIsAdopted)
{
    // Builds a file whose header differs only in version and counter. The help repository is
    // empty, so nothing but the header can change.
    auto file = [](const char *aVersion, const char *aLastIsn) {
        return application(std::string("    <Version val=\"") + aVersion
                               + "\"/>\n    <LastIsn val=\"" + aLastIsn + "\"/>\n",
                           "  <HelpRepository/>\n");
    };
    // Each version is given twice, in the text and as the kept version, because the comparison
    // uses the kept one while the output shows the header's.
    keep(SourceSide::Source, file("3.10", "10"), "3.10");
    keep(SourceSide::Target, file("3.2", "12"), "3.2");
    keep(SourceSide::Ancestor, file("3,2", "11"), "3,2");

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::Helps)));
    // The source branch's version (310) is above the others' (32): its header comes in.
    EXPECT_EQ(val(written, "//Header/Version"), "3.10");
    // The largest of 10, 12 and 11 is 12, so 13 is written, although the adopted source header
    // says 10. The counter must be set in the header that ends up in the output; otherwise the
    // adopted one would bring 10 back.
    EXPECT_EQ(val(written, "//Header/LastIsn"), "13");
    EXPECT_FALSE(at(written, "//Relationships")) << "no relationship counter is made up";
}

// ---- data sources ---------------------------------------------------------------------------

TEST_F(MergedWriterTest, DataSourcesTakeDetailsOrWholeElements)
{
    const std::string header = "    <Version val=\"14111.00\"/>\n";
    // Wraps the given data sources in one and the same header and repository, so the three inputs
    // differ only in the objects.
    auto file = [&](const std::string &aObjects) {
        return application(header,
                           "  <DataSourceRepository>\n    <DataObjects>\n" + aObjects
                               + "    </DataObjects>\n  </DataSourceRepository>\n");
    };
    // The ancestor lacks data sources 5 and 7, the source lacks 2 and 5, and the target lacks 3.
    // Names ending in "source" or "target" show in the output which side an element came from.
    const std::string ancestor = file(R"(      <DataObject id="1" name="D1">
        <Columns>
          <Column id="1" name="a"/>
        </Columns>
      </DataObject>
      <DataObject id="2" name="D2"/>
      <DataObject id="3" name="D3"/>
      <DataObject id="4" name="D4"/>
      <DataObject id="6" name="D6"/>
)");
    const std::string source = file(R"(      <DataObject id="1" name="D1">
        <Columns>
          <Column id="1" name="a2"/>
        </Columns>
      </DataObject>
      <DataObject id="3" name="D3 source"/>
      <DataObject id="4" name="D4 source"/>
      <DataObject id="6" name="D6 source"/>
      <DataObject id="7" name="D7 source"/>
)");
    const std::string target = file(R"(      <DataObject id="1" name="D1">
        <Columns>
          <Column id="1" name="a"/>
        </Columns>
      </DataObject>
      <DataObject id="2" name="D2 target"/>
      <DataObject id="4" name="D4 target"/>
      <DataObject id="5" name="D5 target"/>
      <DataObject id="6" name="D6"/>
      <DataObject id="7" name="D7 target"/>
)");
    keepAll(source, target, ancestor);
    auto ds = [](pugi::xml_document &aDoc, const char *aId) {
        return aDoc.document_element()
            .child("DataSourceRepository")
            .child("DataObjects")
            .find_child_by_attribute("DataObject", "id", aId);
    };
    // Row 0: a column changed in the source, applied into the ancestor's data source.
    row(sDataSources, ds(src(), "1"), ds(tgt(), "1"), ds(base(), "1"), tlNone);
    // The details of index 0 belong to the data source of row 0. That row takes nothing itself, so
    // the column name "a2" can reach the output only through this detail row.
    pushRow(detail(&TMrgFullData::DS, 0, sDataSourcesColumns),
            lineOf(at(src(), "//DataObject[@id='1']/Columns/Column")),
            lineOf(at(tgt(), "//DataObject[@id='1']/Columns/Column")),
            lineOf(at(base(), "//DataObject[@id='1']/Columns/Column")), take(tlLeft));
    // Row 1: deleted in the source, changed in the target, the source taken: deleted.
    row(sDataSources, {}, ds(tgt(), "2"), ds(base(), "2"), tlLeft);
    // Row 2: changed in the source, deleted in the target, the source taken: replaced.
    row(sDataSources, ds(src(), "3"), {}, ds(base(), "3"), tlLeft);
    // Row 3: changed on both, the ancestor taken: its element stays.
    row(sDataSources, ds(src(), "4"), ds(tgt(), "4"), ds(base(), "4"), tlBase);
    // Row 4: added in the target, before the ancestor's next data source.
    row(sDataSources, {}, ds(tgt(), "5"), {}, tlRight);
    // Row 5: an XML data source is taken whole although both branches have it.
    TMrgCommon xmlLeft = lineOf(ds(src(), "6"));
    // Only the taken side's line is flagged. No detail rows are given for this data source, so a
    // merge by details would leave the name D6; "D6 source" proves that the element was taken
    // whole.
    xmlLeft.DataSource_IsXML = true;
    row(sDataSources, xmlLeft, lineOf(ds(tgt(), "6")), lineOf(ds(base(), "6")), take(tlLeft));
    // Row 6: added on both branches and the source taken without force: the ancestor has no
    // element to take details into, so the source's comes whole.
    row(sDataSources, ds(src(), "7"), ds(tgt(), "7"), {}, tlLeft);

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::DataSources)));
    // Number 2 is gone, and 5 stands between 4 and 6 because it was placed by its row and not
    // appended at the end. Number 4 keeps the ancestor's name although both branches changed it.
    EXPECT_EQ(children(at(written, "//DataObjects")),
              "DataObject#1:D1 DataObject#3:D3 source DataObject#4:D4 DataObject#5:D5 target "
              "DataObject#6:D6 source DataObject#7:D7 source");
    EXPECT_EQ(children(at(written, "//DataObject[@id='1']/Columns")), "Column#1:a2");
    // Index 2 is the row of data source 3, whose element was replaced by the source's for the
    // output.
    const TMrgCommon &replaced = merge::WorkingSet(sDataSources)->Base[2];
    // The write is over: the ancestor line holds its own element again, back in the
    // ancestor's tree, for a later write to start from.
    EXPECT_STREQ(replaced.XMLNode.attribute("name").value(), "D3");
    EXPECT_EQ(replaced.XMLNode.root(), base().root());
    // Having the right root is not enough, as the line could still point at an element marked as
    // removed, so that mark is checked on its own.
    EXPECT_FALSE(IsXmlNodeRemoved(replaced.XMLNode));
    // None of the elements taken from the source may stay in the ancestor's tree, or a second
    // write would treat them as the ancestor's.
    EXPECT_EQ(children(at(base(), "//DataObjects")).find("source"), std::string::npos);
}

TEST_F(MergedWriterTest, DataSourcesApplyChangedFoldersAndRelationships)
{
    // The ancestor has neither a folder list nor a relationship list, so the writer has to create
    // both before it can put the target's elements in.
    const std::string ancestor = application("    <Version val=\"14111.00\"/>\n",
                                             "  <DataRepositoryProperties/>\n\n"
                                             "  <DataSourceRepository>\n    <DataObjects/>\n"
                                             "  </DataSourceRepository>\n");
    const std::string target = application(R"(    <Version val="14111.00"/>
    <Folders>
      <Folder id="1">
        <Name val="Sales"/>
      </Folder>
    </Folders>
)",
                                           R"(  <DataRepositoryProperties>
    <Relationships relationshipLastIsn="1">
      <Relationship id="1"/>
    </Relationships>
  </DataRepositoryProperties>

  <DataSourceRepository>
    <DataObjects/>
  </DataSourceRepository>
)");
    keepAll(ancestor, target, ancestor);
    // The ancestor's line is blank and carries csRight, which says that the right side, the
    // target, made the change.
    TMrgCommon folderBase = lineOf({});
    folderBase.ChangeSide = csRight;
    row(sFolders, lineOf({}), lineOf(at(tgt(), "//Folder")), folderBase, take(tlRight));
    TMrgCommon relationshipBase = lineOf({});
    relationshipBase.ChangeSide = csRight;
    row(sRelationships, lineOf({}), lineOf(at(tgt(), "//Relationship")), relationshipBase,
        take(tlRight));

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::DataSources)));
    EXPECT_EQ(children(at(written, "/Application/Header/Folders")), "Folder#1");
    EXPECT_EQ(children(at(written, "/Application/DataRepositoryProperties/Relationships")),
              "Relationship#1");
    // Only the target has this counter, at 1, and a missing one does not count against it, so the
    // result is 2.
    EXPECT_EQ(val(written, "//Relationships/@relationshipLastIsn"), "2");
}

// ---- menus ----------------------------------------------------------------------------------

TEST_F(MergedWriterTest, MenusTakePropertiesOfKnownEntriesAndAddedEntriesOnce)
{
    // The menu and its name are equal on all sides; only the entries passed in differ.
    auto file = [](const std::string &aEntries) {
        return application("    <Version val=\"14111.00\"/>\n",
                           "  <MenusRepository>\n    <Menus>\n      <Menu>\n"
                           "        <Name val=\"Main\"/>\n"
                               + aEntries + "      </Menu>\n    </Menus>\n  </MenusRepository>\n");
    };
    const std::string entry1 = R"(        <MenuEntry id="1">
          <Comment val="old"/>
        </MenuEntry>
)";
    // Entry 3 lies inside entry 2, so any copy of entry 2 already brings entry 3 with it.
    const std::string added = R"(        <MenuEntry id="2">
          <Menu>
            <MenuEntry id="3"/>
          </Menu>
        </MenuEntry>
)";
    // The source adds entries 2 and 3, the target changes the comment of entry 1, and the ancestor
    // has entry 1 with the old comment. Each change comes from one branch only.
    keepAll(file(entry1 + added), file(R"(        <MenuEntry id="1">
          <Comment val="new"/>
        </MenuEntry>
)"),
            file(entry1));
    auto entry = [](pugi::xml_document &aDoc, const char *aId) {
        return at(aDoc, (std::string("//MenuEntry[@id='") + aId + "']").c_str());
    };
    // The mode is set for the changed side only: "A" goes with the entries the source added and
    // "C" with the entry the target changed.
    auto menuLine = [](pugi::xml_node aNode, int aLevel, const char *aMode = "") {
        TMrgCommon line = lineOf(aNode, aLevel);
        line.vMode = QString::fromLatin1(aMode);
        return line;
    };
    // In the source a second Menu is nested in entry 2, but the lookup gives the first in document
    // order, which is the outer one on every side.
    const pugi::xml_node menu[3]
        = { at(src(), "//Menu"), at(tgt(), "//Menu"), at(base(), "//Menu") };
    // The levels give the nesting: 0 for the menu itself, 1 for its entries and 2 for an entry of
    // a submenu.
    row(sMenus, menuLine(menu[0], 0), menuLine(menu[1], 0), menuLine(menu[2], 0), take(tlNone));
    row(sMenus, menuLine(entry(src(), "1"), 1), menuLine(entry(tgt(), "1"), 1, "C"),
        menuLine(entry(base(), "1"), 1), take(tlRight));
    TMrgCommon addedBase = menuLine({}, 1);
    addedBase.ChangeSide = csLeft;
    row(sMenus, menuLine(entry(src(), "2"), 1, "A"), menuLine({}, 1), addedBase, take(tlLeft));
    TMrgCommon subBase = menuLine({}, 2);
    // The sub-entry has a row of its own, which also takes the source. The writer must notice that
    // its element has already come in with entry 2 and not insert it again.
    subBase.ChangeSide = csLeft;
    row(sMenus, menuLine(entry(src(), "3"), 2, "A"), menuLine({}, 2), subBase, take(tlLeft));
    // Entry 1's comment changed in the target.
    auto property = [](const char *aValue) {
        TMrgCommon line;
        // The line has no XML node. It finds its target by the entry's id, and PropName is the
        // name of the child element that holds the value.
        line.setExtra(&records::TMrgLineExtras::MenuEntryID, 1);
        line.MenuProperty().edit().PropName = QStringLiteral("Comment");
        line.MenuProperty().edit().PropValue = QString::fromLatin1(aValue);
        return line;
    };
    // The detail index 1 matches the row of entry 1 in the menu section, row 0 being the menu
    // itself. Taking the right side writes "new" into the ancestor's Comment.
    pushRow(detail(&TMrgFullData::Menus, 1, sMenuProperties), property("old"), property("new"),
            property("old"), take(tlRight));

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::Menus)));
    EXPECT_EQ(children(at(written, "//Menus/Menu")), "Name=Main MenuEntry#1 MenuEntry#2");
    EXPECT_EQ(val(written, "//MenuEntry[@id='1']/Comment"), "new");
    // A second insertion for the sub-entry's own row would make this count 2, while the list of
    // children above would still look right.
    EXPECT_EQ(written.select_nodes("//MenuEntry[@id='3']").size(), 1u)
        << "the sub-entry comes with its entry and is not inserted again";
    EXPECT_TRUE(at(written, "//MenuEntry[@id='2']/Menu/MenuEntry[@id='3']"));
}

// ---- components -----------------------------------------------------------------------------

TEST_F(MergedWriterTest, ComponentsTakeItemsWholeComponentsFoldersAndAliases)
{
    // The folders, components and aliases are passed apart because only the target has filled
    // lists of folders and aliases. An empty text leaves the aliases element out altogether.
    auto file = [](const std::string &aFolders, const std::string &aComponents,
                   const std::string &aAliases) {
        return application("    <Version val=\"14111.00\"/>\n" + aFolders,
                           "  <ComponentsRepository>\n    <Components>\n" + aComponents
                               + "    </Components>\n" + aAliases + "  </ComponentsRepository>\n");
    };
    const std::string ancestor = file("    <Folders/>\n", R"(      <Component id="1" name="C1">
        <Description val="old"/>
        <LastISN val="5"/>
      </Component>
      <Component id="2" name="C2"/>
      <Component id="3" name="C3"/>
)",
                                      "");
    const std::string source = file("    <Folders/>\n", R"(      <Component id="1" name="C1">
        <Description val="new"/>
        <LastISN val="7"/>
      </Component>
      <Component id="2" name="C2 source"/>
      <Component id="3" name="C3 source"/>
)",
                                    "");
    const std::string target = file(R"(    <Folders>
      <Folder id="1">
        <Name val="Tools"/>
      </Folder>
    </Folders>
)",
                                    R"(      <Component id="1" name="C1">
        <Description val="old"/>
        <LastISN val="9"/>
      </Component>
      <Component id="3" name="C3 target"/>
)",
                                    R"(    <Aliases>
      <Alias id="1">
        <name val="Short"/>
      </Alias>
    </Aliases>
)");
    keepAll(source, target, ancestor);
    auto component = [](pugi::xml_document &aDoc, const char *aId) {
        return at(aDoc, (std::string("//Component[@id='") + aId + "']").c_str());
    };
    row(sCRR, component(src(), "1"), component(tgt(), "1"), component(base(), "1"), tlNone);
    // A property item names the child element it stands for and the value it has on that side. It
    // holds no node, so the writer must find the element by that name.
    auto item = [](const char *aValue) {
        TMrgCommon line;
        line.CompItem().edit().Item_Type = ciProperty;
        line.CompItem().edit().ItemXMLName = QStringLiteral("Description");
        line.CompItem().edit().ItemXMLValue = QString::fromLatin1(aValue);
        return line;
    };
    // The component's own row takes nothing; the item row takes the source's "new" into component
    // 1 of the ancestor.
    pushRow(detail(&TMrgFullData::Comps, 0, sCompItems), item("new"), item("old"), item("old"),
            take(tlLeft));
    // Changed in the source, deleted in the target, the source taken: it replaces the
    // ancestor's component rather than joining it.
    row(sCRR, component(src(), "2"), {}, component(base(), "2"), tlLeft);
    // Changed on both, the ancestor taken: the ancestor's component stays.
    row(sCRR, component(src(), "3"), component(tgt(), "3"), component(base(), "3"), tlBase);
    // The ancestor has an empty folder list but no aliases element, so the folder goes into a list
    // that exists and the alias needs one created for it.
    row(sFolders, {}, at(tgt(), "//Folder"), {}, tlRight);
    row(sAliases, {}, at(tgt(), "//Alias"), {}, tlRight);

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::Components)));
    // A source component added beside the ancestor's would show number 2 twice here.
    EXPECT_EQ(children(at(written, "//Components")),
              "Component#1:C1 Component#2:C2 source Component#3:C3");
    EXPECT_EQ(val(written, "//Component[@id='1']/Description"), "new");
    // The values are 5, 7 and 9 and the largest is kept as it is, unlike the header counters,
    // which go one above it. No item row asks for this, so the writer does it for the component by
    // itself.
    EXPECT_EQ(val(written, "//Component[@id='1']/LastISN"), "9")
        << "the next item ISN stays above those both branches used";
    EXPECT_EQ(children(at(written, "/Application/Header/Folders")), "Folder#1");
    EXPECT_EQ(children(at(written, "/Application/ComponentsRepository/Aliases")), "Alias#1");
}

// ---- helps, rights, programs list, project properties ---------------------------------------

TEST_F(MergedWriterTest, FolderLinesApplyWhereTheKindKeepsFoldersInTheHeader)
{
    // A branch added folder 1 and an item; the items are written in every case, the folders
    // only where the file keeps them in the header (the programs list always does).
    struct Case
    {
        TMergedFileKind kind;
        TSection section;
        const char *repository;
        const char *list;
        const char *item;
        bool foldersFeature;
        bool foldersWritten;
    };
    // Helps and rights follow the folders feature. The last case has the feature off and still
    // expects the folder, since the programs list does not depend on it.
    const Case cases[] = {
        { TMergedFileKind::Helps, sHelps, "HelpRepository", "HelpScreens", "Help", true, true },
        { TMergedFileKind::Helps, sHelps, "HelpRepository", "HelpScreens", "Help", false, false },
        { TMergedFileKind::Rights, sRights, "RightsRepository", "Rights", "Right", true, true },
        { TMergedFileKind::Rights, sRights, "RightsRepository", "Rights", "Right", false, false },
        { TMergedFileKind::ProgramsList, sProgs, "ProgramsRepositoryOutLine", "Programs", "Program",
          false, true },
    };
    for (const Case &c : cases) {
        SetUp();
        // The ancestor has no repository element, so the writer must build both the repository and
        // its list before the first item can be added.
        const std::string ancestor
            = application("    <Version val=\"14111.00\"/>\n    <Folders/>\n", "");
        const std::string target
            = application(R"(    <Version val="14111.00"/>
    <Folders>
      <Folder id="1">
        <Name val="New"/>
      </Folder>
    </Folders>
)",
                          std::string("  <") + c.repository + ">\n    <" + c.list + ">\n      <"
                              + c.item + " FolderIsn=\"1\" id=\"5\"/>\n    </" + c.list + ">\n  </"
                              + c.repository + ">\n");
        keepAll(ancestor, target, ancestor);
        const std::string itemPath = std::string("//") + c.item + "[@id='5']";
        row(c.section, {}, at(tgt(), itemPath.c_str()), {}, tlRight);
        // The folder row is the same in all cases; only the kind and the feature decide whether it
        // is applied.
        row(sFolders, {}, at(tgt(), "//Folder"), {}, tlRight);

        ASSERT_TRUE(writeAndRead(request(c.kind, c.foldersFeature))) << int(c.kind);
        const std::string listPath = std::string("/Application/") + c.repository + "/" + c.list;
        EXPECT_EQ(children(at(written, listPath.c_str())), std::string(c.item) + "#5")
            << int(c.kind);
        // The ancestor's folder list is present but empty, so a row that is not applied leaves it
        // without children and the result is an empty string.
        EXPECT_EQ(children(at(written, "/Application/Header/Folders")),
                  c.foldersWritten ? "Folder#1" : "")
            << int(c.kind) << " folders feature " << c.foldersFeature;
        TearDown();
    }
}

TEST_F(MergedWriterTest, ProjectPropertiesTakeTheBranchElement)
{
    auto file = [](const char *aName) {
        return application("    <Version val=\"14111.00\"/>\n",
                           std::string("  <ProjectProperties>\n    <ProjectData>\n"
                                       "      <ProjectName val=\"")
                               + aName + "\"/>\n      <GUID val=\"{1}\"/>\n    </ProjectData>\n"
                               + "  </ProjectProperties>\n");
    };
    keepAll(file("Shop"), file("Store"), file("Shop"));
    // Only the target changed the name. Its element replaces the ancestor's in place, so it must
    // still come before GUID.
    row(sProjProps, at(src(), "//ProjectName"), at(tgt(), "//ProjectName"),
        at(base(), "//ProjectName"), tlRight);
    row(sProjProps, at(src(), "//GUID"), at(tgt(), "//GUID"), at(base(), "//GUID"), tlNone);

    ASSERT_TRUE(writeAndRead(request(TMergedFileKind::ProjectProperties)));
    EXPECT_EQ(children(at(written, "//ProjectData")), "ProjectName=Store GUID={1}");
}

// ---- failures -------------------------------------------------------------------------------

TEST_F(MergedWriterTest, AFailedSaveIsToldAndGivesFalseWithNoFile)
{
    keepAll(kModelsBase, kModelsBase, kModelsBase);
    TMergedWriteRequest r = request(TMergedFileKind::Models);
    // The folder does not exist and the writer does not create it, so the save fails at the disk,
    // after the merged document could be built.
    r.OutputFile = dir.filePath(QStringLiteral("missing/merged.xml"));

    EXPECT_FALSE(SaveMergedXMLToFile(r));
    EXPECT_FALSE(QFile::exists(r.OutputFile));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0)
        << "no temporary file is left behind";
    // The count is asserted because the next check reads the first message, and with an empty list
    // there would be nothing to read.
    ASSERT_EQ(messages.shown.size(), 1);
    // The reason follows the file's name.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("An issue occured while saving merged file: ") + r.OutputFile
                  + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(ENOENT))
                  + QStringLiteral(")"));
}

TEST_F(MergedWriterTest, TheLastCheckDecidesWhetherTheOldFileIsReplaced)
{
    // The file is put on the disk while the merge is let go and the check runs (without the
    // user's file to follow, or when it is large), or after the check (a small file to follow):
    // a check that refuses leaves the old file as it was and no temporary file; one that passes
    // replaces it with the whole document. When the two run side by side, the check starts once
    // the whole text is in the temporary file (the text's memory and the check's are never held
    // together), and a save that failed before making any text lets it start too. A save that
    // fails while the check passes is told as any failed save.
    struct Case
    {
        const char *name;
        // The two flags are independent, so all four outcomes of check and save are covered: only
        // "passes" with an existing folder may replace the old file.
        bool passes;
        bool folderMissing;
    };
    const Case cases[] = {
        { "refused", false, false },
        { "passed", true, false },
        { "refused, and the save fails too", false, true },
        { "passed, but the save fails", true, true },
    };
    // The layout file gets a folder of its own, so it is not counted when the files left in the
    // output folder are listed.
    QTemporaryDir layouts;
    ASSERT_TRUE(layouts.isValid());
    for (const Case &c : cases)
        for (const bool followed : { false, true }) {
            SCOPED_TRACE(followed ? "a small file to follow" : "no file to follow");
            SetUp();
            // SetUp does not clear the recorder, and the last case may have left a message there
            // that would be counted again.
            messages = {};
            keepAll(kModelsBase, kModelsBase, kModelsBase);
            TMergedWriteRequest r = request(TMergedFileKind::Models);
            if (followed) {
                // The user's file as the writer itself lays the document out.
                r.LayoutFile = layouts.filePath(QStringLiteral("target.xml"));
                QFile layout(r.LayoutFile);
                ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
                // The text is made from the base document with the line ends the request will
                // write, so the file to follow has the writer's own layout.
                const QByteArray text = SerializeSourceDocument(base(), r.OutputLineEnds);
                ASSERT_EQ(layout.write(text), text.size());
            }
            // The output folder is shared by all the runs. A file left by an earlier one would
            // break the check that a failed save leaves the folder empty.
            QFile::remove(outputFile);
            if (c.folderMissing) {
                r.OutputFile = dir.filePath(QStringLiteral("missing/merged.xml"));
            } else {
                QFile old(outputFile);
                // The old text is 12 bytes long. The file is closed at the end of this block, so
                // its contents are on the disk before the save begins.
                ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old contents") == 12);
            }
            int checks = 0;
            int releases = 0;
            QByteArray checked;
            r.Hooks.CheckBeforeSave = [&](const pugi::xml_document &aOutput) {
                ++checks;
                // The counter shows the order: the release must have run exactly once by the time
                // the check starts, so that the memory of the merge is given back first.
                EXPECT_EQ(releases, 1) << c.name << ": the merge is let go before the check";
                EXPECT_TRUE(aOutput.document_element()) << c.name;
                // Serialized here, while the document is at hand, to be compared later with the
                // bytes of the file.
                checked = SerializeSourceDocument(aOutput, r.OutputLineEnds);
                // With a file to follow, the check runs before the text is put on the disk, and
                // with a missing folder there is no place for a temporary file. Only the remaining
                // runs can look for it.
                if (!c.folderMissing && !followed) {
                    QStringList temporaries = QDir(dir.path()).entryList(QDir::Files);
                    // The old output is still there at this time, so it is taken out of the list
                    // and exactly one file, the temporary one, must remain.
                    temporaries.removeAll(QFileInfo(r.OutputFile).fileName());
                    EXPECT_EQ(temporaries.size(), 1) << c.name;
                    if (temporaries.size() == 1)
                        EXPECT_EQ(readWritten(dir.filePath(temporaries[0])), checked)
                            << c.name << ": the whole text is made before the check starts";
                }
                return c.passes;
            };
            // As an unattended run does: the loaded sides, the output's document among them, are
            // let go while the text is being written.
            r.Hooks.ReleaseBeforeSave = [&] {
                ++releases;
                // This drops the store's hold on the documents, so the writer must have its own
                // hold on the output to go on. After it src, tgt and base can no longer be used in
                // this run.
                model::ResetModel();
            };

            EXPECT_EQ(SaveMergedXMLToFile(r), c.passes && !c.folderMissing) << c.name;
            // The check runs once in every case, even when the save cannot succeed, so a check
            // that waited for a text that never comes would hang here.
            EXPECT_EQ(checks, 1) << c.name;
            EXPECT_EQ(releases, 1) << c.name;
            const QStringList left = QDir(dir.path()).entryList(QDir::Files);
            if (c.folderMissing) {
                // Without its folder the save leaves nothing anywhere. A refusal adds no message
                // of its own, while a failure after a passed check gives one.
                EXPECT_TRUE(left.isEmpty()) << c.name;
                // Only a save that the check let go is told as failed.
                EXPECT_EQ(messages.shown.size(), c.passes ? 1 : 0) << c.name;
                TearDown();
                continue;
            }
            EXPECT_EQ(left, QStringList { QFileInfo(r.OutputFile).fileName() })
                << c.name << ": no temporary file is left behind";
            const QByteArray contents = readWritten(outputFile);
            if (c.passes) {
                pugi::xml_document reread;
                ASSERT_TRUE(reread.load_buffer(contents.constData(), std::size_t(contents.size()),
                                               SourceParseOptions))
                    << c.name;
                EXPECT_STREQ(reread.document_element().name(), "Application") << c.name;
                // The file must equal what the check saw, byte for byte, even though the loaded
                // sides were let go in between.
                EXPECT_EQ(contents, checked) << c.name << ": the file holds the document checked";
            } else {
                EXPECT_EQ(contents, QByteArray("old contents")) << c.name;
            }
            EXPECT_TRUE(messages.shown.isEmpty()) << c.name;
            TearDown();
        }
}

TEST_F(MergedWriterTest, NothingIsWrittenWithoutAncestorOutputPathOrWithMissingReferences)
{
    {
        // Only the source is kept. The ancestor is the document the output is built from, so
        // without it the write stops before anything else.
        keep(SourceSide::Source, kModelsBase);
        EXPECT_FALSE(SaveMergedXMLToFile(request(TMergedFileKind::Models)));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Base XML file not found."));
    }
    {
        SetUp();
        messages.shown.clear();
        keepAll(kModelsBase, kModelsBase, kModelsBase);
        TMergedWriteRequest r = request(TMergedFileKind::Models);
        // An empty path is refused with a message of its own, before any file is opened.
        r.OutputFile.clear();
        EXPECT_FALSE(SaveMergedXMLToFile(r));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Output XML file not set."));
    }
    {
        SetUp();
        messages.shown.clear();
        keepAll(kModelsBase, kModelsBase, kModelsBase);
        TMergedWriteRequest r = request(TMergedFileKind::Models);
        int checks = 0;
        // Returning true means that missing references were found and shown, which stops the save.
        r.Hooks.ShowMissingReferences = [&] {
            ++checks;
            return true;
        };
        EXPECT_FALSE(SaveMergedXMLToFile(r));
        EXPECT_EQ(checks, 1);
        EXPECT_TRUE(messages.shown.isEmpty()) << "the check has told the user already";

        // The debug switch skips the check.
        foundation::ParseCommandLine(
            { QStringLiteral("veltrane"), QStringLiteral("/dbg_ignore_mref") });
        // The same request now succeeds with the hook still set, and the count stays at 1: the
        // hook is not asked at all.
        EXPECT_TRUE(SaveMergedXMLToFile(r));
        EXPECT_EQ(checks, 1);
    }
    // The three blocks share one folder, so this also shows that none of the refused saves left a
    // file; the single one comes from the last save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(MergedWriterTest, TakesThatCannotBeWrittenAreConfirmedBeforeTheSave)
{
    // The second row takes a source line the merge never built: that take cannot be written.
    for (const MessageButton answer : { MessageButton::No, MessageButton::Yes }) {
        SetUp();
        messages = {};
        // The recorder gives this answer to the question. "No" comes first in the loop on purpose:
        // the folder is kept between the rounds, so a file from a "Yes" would make the check of
        // the "No" round fail.
        messages.answers = { answer };
        keepAll(kModelsBase, kModelsBase, kModelsBase);
        TSectionData &models = repositorySection(sModels);
        pushRow(models, lineOf(at(src(), "//Object[@id='1']")),
                lineOf(at(tgt(), "//Object[@id='1']")), lineOf(at(base(), "//Object[@id='1']")),
                take(tlNone));
        // Only the pointer array gets a second item, which breaks the rule that the five arrays
        // have equal length. The take at index 1 has no line to read from.
        models.DataResultPointers.rows().push_back(take(tlLeft));

        EXPECT_EQ(SaveMergedXMLToFile(request(TMergedFileKind::Models)),
                  answer == MessageButton::Yes);
        EXPECT_EQ(QFile::exists(outputFile), answer == MessageButton::Yes);
        // The question is the only message. A save that the user turned down is not told again as
        // a failure.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("could not be written")));
        TearDown();
    }
}

TEST_F(MergedWriterTest, AWriteThatBreaksShowsTheFailureAndTheReportingWindow)
{
    keepAll(kModelsBase, kModelsBase, kModelsBase);
    int reports = 0;
    // A program file is written by its own hook. The request has none, so the rest of the write
    // has nothing to run.
    TMergedWriteRequest r = request(TMergedFileKind::ProgramFile);
    r.Hooks.ShowReportingIssues = [&] { ++reports; };

    // No program-file writer is given: the write cannot be done.
    EXPECT_FALSE(SaveMergedXMLToFile(r));
    EXPECT_FALSE(QFile::exists(outputFile));
    // The window for reporting is opened once, besides the message and not in place of it.
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(messages.shown.size(), 1);
    const foundation::Message &shown = messages.shown[0];
    EXPECT_EQ(shown.caption, QStringLiteral("Error"));
    EXPECT_EQ(shown.kind, foundation::MessageKind::Warning);
    EXPECT_EQ(shown.buttonCaptions, QStringList { QStringLiteral("OK") });
    EXPECT_EQ(shown.text,
              QStringLiteral("Unable to perform merge operation.\r\n\r\nPossible reasons include:"
                             "\r\n- Too complex changes to merge.\r\n- Trying to merge corrupt XML "
                             "Sources.\r\n- Duplicate ISNs found.\r\n- Unsupported XML Sources "
                             "details.\r\n\r\nA new window will open and you can send the XML "
                             "sources for review.\r\n"));

    // An output without root element breaks a repository write the same way.
    SetUp();
    messages = {};
    keepAll(kModelsBase, kModelsBase, kModelsBase);
    // Empties the document but leaves it in the store, so the ancestor counts as present and the
    // write fails only when it needs the root element. This differs from a missing ancestor, which
    // is refused with another message.
    base().reset();
    r.Kind = TMergedFileKind::Models;
    EXPECT_FALSE(SaveMergedXMLToFile(r));
    // The request is used again with its hook, so the count goes from 1 to 2.
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(QFile::exists(outputFile));
}

TEST_F(MergedWriterTest, AFailedCopyForSupportIsToldAndTheWriteGoesOn)
{
    keepAll(kModelsBase, kModelsBase, kModelsBase);
    // The switch is given with a dash and in capitals, while the message names it with a slash and
    // in small letters: both forms mean the same switch.
    foundation::ParseCommandLine({ QStringLiteral("veltrane"), QStringLiteral("-DBG_SAVESRC") });
    TMergedWriteRequest r = request(TMergedFileKind::Models);
    // The hook hands back the folder through its argument and failure through its result. The
    // folder is needed even on failure, because the message names it.
    r.Hooks.CopySourcesForReport = [](QString &aFolder) {
        aFolder = QStringLiteral("/nowhere/Merge");
        return false;
    };
    // The copy is an extra for support, so its failure gives a message but must not cost the user
    // the merged file.
    EXPECT_TRUE(SaveMergedXMLToFile(r));
    EXPECT_TRUE(QFile::exists(outputFile));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral("Switch: /dbg_savesrc: \r\nFailed access to folder:\r\n/nowhere/Merge"));
}

// ---- program files --------------------------------------------------------------------------

TEST_F(MergedWriterTest, ProgramFileStepsRunThroughTheirHookAndTheClosingSteps)
{
    // The main task and its subtask have different ids, 4 and 9, and each holds a unit with merge
    // marks, so the closing work has to reach below the first task.
    const std::string program
        = application("    <Version val=\"14111.00\"/>\n", R"(  <ProgramsRepository>
    <Programs>
      <Task MainProgram="Y">
        <Header Description="Main" ISEMPTY_TSK="1" id="4">
          <Comment val="Earlier"/>
        </Header>
        <TaskLogic>
          <LogicUnit CreatedBy="MergeTool" FullCopy="1" id="1"/>
        </TaskLogic>
        <Task>
          <Header Description="Sub" id="9"/>
          <TaskLogic>
            <LogicUnit ConnectedConflict="1" CreatedBy="MergeTool" id="2"/>
          </TaskLogic>
        </Task>
      </Task>
    </Programs>
  </ProgramsRepository>
)");
    keepAll(program, program, program);
    int closing = 0;
    TMergedWriteRequest r = request(TMergedFileKind::ProgramFile);
    // Takes the place of the real program steps: it changes no XML and reports one task as taken
    // whole. The default outcome lets the writer go on to its own closing work.
    r.Hooks.WriteProgramFile
        = [](pugi::xml_document &, QList<TTakenTask> &aTaken, QList<TRowFailure> &) {
              AddTakenTask(aTaken, QStringLiteral("Sub"), QStringLiteral("Too complex"),
                           QStringLiteral("Source branch task merged"));
              return TProgramFileOutcome {};
          };
    r.Hooks.ProgramFileClosingSteps = [&](pugi::xml_document &) { ++closing; };

    ASSERT_TRUE(writeAndRead(r));
    EXPECT_EQ(closing, 1);
    const std::string comment = val(written, "//Task/Header/Comment");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // comment begins with the earlier text and one empty line.
    EXPECT_EQ(comment.rfind("Earlier\r\n\r\n", 0), 0u) << comment;
    EXPECT_NE(comment.find("Sub"), std::string::npos) << comment;
    // The subtask came in with id 9 and leaves with 4, the id of the main task's header.
    EXPECT_EQ(val(written, "//Task/Task/Header/@id"), "4") << "subtasks carry the program's id";
    // The empty-task mark that all three inputs share stays; the stamp adds none.
    EXPECT_STREQ(at(written, "//Task/Header").attribute("ISEMPTY_TSK").value(), "1");
    EXPECT_FALSE(at(written, "//Task/Task/Header[@ISEMPTY_TSK]"));
    // No input has this element, so finding it shows that the writer stamps the task it has
    // written.
    EXPECT_TRUE(at(written, "//Task/Header/LastModified"));
    // One query covers all three marks in both tasks; the first task has two of them and the
    // subtask the third.
    EXPECT_FALSE(at(written, "//LogicUnit[@CreatedBy or @FullCopy or @ConnectedConflict]"))
        << "the merge marks are gone";

    // Steps that end the writer (a branch's file was taken whole) write nothing themselves.
    SetUp();
    // The first save left its file here, and SetUp does not remove it. It has to go, or the check
    // below would find the old file.
    ASSERT_TRUE(QFile::remove(outputFile));
    keepAll(program, program, program);
    // With this outcome the save reports success but leaves the output to the hook, and this hook
    // writes none, so no file may appear.
    r.Hooks.WriteProgramFile = [](pugi::xml_document &, QList<TTakenTask> &, QList<TRowFailure> &) {
        return TProgramFileOutcome { true, true };
    };
    EXPECT_TRUE(SaveMergedXMLToFile(r));
    EXPECT_FALSE(QFile::exists(outputFile));
    // The counter stays at 1 from the first save: the closing steps are skipped when the hook ends
    // the writer.
    EXPECT_EQ(closing, 1);
}

TEST(MergedFileKind, TheFirstSetFlagWins)
{
    // With no flag set the kind is None. Flags are then added without clearing the earlier ones,
    // so each later check is about which one goes first.
    TMergedFileKindFlags flags;
    EXPECT_EQ(MergedFileKindOf(flags), TMergedFileKind::None);
    flags.ProgramFile = true;
    EXPECT_EQ(MergedFileKindOf(flags), TMergedFileKind::ProgramFile);
    flags.Components = true;
    flags.Menus = true;
    // Three flags are set now and Menus goes before both Components and ProgramFile. Once Models
    // is set as well, it goes before all of them.
    EXPECT_EQ(MergedFileKindOf(flags), TMergedFileKind::Menus);
    flags.Models = true;
    EXPECT_EQ(MergedFileKindOf(flags), TMergedFileKind::Models);
}
