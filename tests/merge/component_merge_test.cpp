// Component-items merge: the component's property lines, the item groups under their headings,
// the line diff against the ancestor and the rule that two equal changes of a property item are
// no conflict.
#include "fresh_state.h"
#include "merge/component_merge.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "print_qt.h"

#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

// Starts each test with the same component on the three sides, so a difference found by the merge
// comes from what the test itself changes.
class ComponentMergeTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(303);
        for (int slot : { LeftProjectSlot, RightProjectSlot, BaseProjectSlot }) {
            TMagic_Component component;
            component.Component_ID = 1;
            component.Component_Name = QStringLiteral("Utils");
            component.ComponentType = QStringLiteral("U");
            // The empty element at index 0 puts component 1 at index 1, where the component()
            // helper looks for it.
            model::sideData(slot)->Magic_Components = { TMagic_Component {}, component };
        }
        // The merged components list: one row holding component 1 on every side.
        TMrgCommon row;
        // Ties the row to component 1, the Component_ID that the components and the added items
        // carry.
        row.setExtra(&records::TMrgLineExtras::CRRID, 1);
        MrgLines left, right, base;
        left.rows() = { row };
        right.rows() = { row };
        base.rows() = { row };
        // Must be stored before MergeComponentItems runs: the 0 that the tests pass to it is the
        // row of this list.
        StoreSectionWorkingArrays(sCRR, left, right, MrgPointers {}, MrgLines {}, base);
    }
    // The reference points into the slot's list and is valid until that list is resized or
    // replaced.
    TMagic_Component &component(int aSlot) { return model::sideData(aSlot)->Magic_Components[1]; }
    // Which text identifies the item depends on its kind: the tests find properties and settings
    // by aName, but programs and helps by aPublic.
    void addItem(int aSlot, TCompItem aKind, const char *aName, const char *aValue,
                 const char *aPublic = "")
    {
        TMagic_Component_Item item;
        item.Component_ID = 1;
        item.Item_Type = aKind;
        item.ItemName = QString::fromLatin1(aName);
        item.ItemValue = QString::fromLatin1(aValue);
        item.Item_Public_Name = QString::fromLatin1(aPublic);
        model::sideData(aSlot)->Magic_Component_Items.push_back(item);
    }
    // An item added this way is equal on the three sides and so gives an unchanged row.
    void addToAll(TCompItem aKind, const char *aName, const char *aValue, const char *aPublic = "")
    {
        for (int slot : { LeftProjectSlot, RightProjectSlot, BaseProjectSlot })
            addItem(slot, aKind, aName, aValue, aPublic);
    }
};

// One text per row: "[heading]", the item's key (XML name or public name), "_" a filler.
QString rows(const MrgLines &aLines)
{
    QStringList parts;
    for (const TMrgCommon &line : aLines) {
        // Headings are tested before fillers, because a heading has a category to show and no item
        // key.
        if (line.CompItem()->Header)
            parts << QStringLiteral("[%1]").arg(line.CompItem()->Category);
        else if (line.BlankLine)
            parts << QStringLiteral("_");
        else
            parts << GetCompItemKey(*line.CompItem());
    }
    return parts.join(' ');
}

// Gives the first match from aFrom on, or -1. Fillers are skipped, so an item that one branch
// added has to be looked up on that branch and not on Base.
int rowOf(const MrgLines &aLines, const char *aKey, int aFrom = 0)
{
    for (int i = aFrom; i < static_cast<int>(aLines.size()); ++i)
        if (!aLines[i].BlankLine && GetCompItemKey(*aLines[i].CompItem()) == QLatin1String(aKey))
            return i;
    return -1;
}

TEST_F(ComponentMergeTest, OptionalPropertiesAreLeftOutWhenEmpty)
{
    const auto keys = [](const MrgLines &aLines) {
        QStringList out;
        for (const TMrgCommon &line : aLines)
            out << line.CompItem()->ItemName_toShow;
        return out;
    };
    // Description, comment and the two file lines appear although the fixture sets no value for
    // them; the optional properties do not.
    EXPECT_EQ(
        keys(BuildComponentPropertyLines(BaseProjectSlot, 1)),
        (QStringList { "Name", "Description", "Type", "Comment", "Project File", "Cabinet File" }));
    component(BaseProjectSlot).AssemblyName = QStringLiteral("a.dll");
    component(BaseProjectSlot).HelpKey = QStringLiteral("k");
    const MrgLines lines = BuildComponentPropertyLines(BaseProjectSlot, 1);
    EXPECT_EQ(keys(lines),
              (QStringList { "Name", "Description", "Type", "Comment", "Project File",
                             "Cabinet File", "Assembly", "Help Key" }));
    // The line holds two forms of the value: the text to show and the raw U that goes with the XML
    // name.
    EXPECT_EQ(lines[2].CompItem()->ItemValue_toShow, QStringLiteral("Magic xpa"));
    EXPECT_EQ(lines[2].CompItem()->ItemXMLValue, QStringLiteral("U"));
    // Indexes 6 and 7 are the optional lines, which follow the six standing ones.
    EXPECT_EQ(lines[6].CompItem()->ItemXMLName, QStringLiteral("AssemblyName"));
    EXPECT_EQ(lines[7].CompItem()->ItemXMLName, QStringLiteral("HLP_KEY"));
    // No component has the number 2, which gives an empty list.
    EXPECT_TRUE(BuildComponentPropertyLines(BaseProjectSlot, 2).empty());
}

TEST_F(ComponentMergeTest, GroupsComeUnderHeadingsPropertiesFirst)
{
    addToAll(ciHelp, "", "", "Help1");
    MergeComponentItems(0);
    const SectionArrays &set = *WorkingSet(sCompItems);
    // Two headings, six property lines and one help make nine rows on each side.
    const QString expected = QStringLiteral(
        "[Properties] name Description Type Comment ProjectFile CABINET_FILE [Helps] Help1");
    EXPECT_EQ(rows(set.Base), expected);
    EXPECT_EQ(rows(set.Left), expected);
    EXPECT_EQ(rows(set.Right), expected);
    EXPECT_EQ(set.Result.size(), set.Base.size());
    EXPECT_EQ(set.Pointers.size(), set.Result.size());
    EXPECT_FALSE(HasChangedLines(set.Base));
}

TEST_F(ComponentMergeTest, PropertyItemChangedTheSameWayOnBothIsNoConflict)
{
    // Timeout goes from 10 to 20 on both branches, while Mode goes from A to B on one and to C on
    // the other.
    addItem(BaseProjectSlot, ciProperty, "Timeout", "10");
    addItem(LeftProjectSlot, ciProperty, "Timeout", "20");
    addItem(RightProjectSlot, ciProperty, "Timeout", "20");
    addItem(BaseProjectSlot, ciEnvSetting, "Mode", "A");
    addItem(LeftProjectSlot, ciEnvSetting, "Mode", "B");
    addItem(RightProjectSlot, ciEnvSetting, "Mode", "C");
    MergeComponentItems(0);
    const SectionArrays &set = *WorkingSet(sCompItems);
    // The items' group comes after the component's own properties, under a second heading.
    const int same = rowOf(set.Base, "Timeout");
    // Row 0 is the first heading, so a real hit lies above it; a miss gives -1 and stops the test
    // before it is used as an index.
    ASSERT_GT(same, 0);
    EXPECT_EQ(set.Left[same].vMode, QStringLiteral("C"));
    EXPECT_EQ(set.Right[same].vMode, QStringLiteral("C"));
    // Both branches keep their C mark, but the row counts as a change of the left side, so the
    // Result takes 20 without a decision.
    EXPECT_EQ(set.Base[same].ChangeSide, csLeft);
    EXPECT_EQ(set.Result[same].CompItem()->ItemXMLValue, QStringLiteral("20"));
    EXPECT_EQ(set.Pointers[same].TakeLine, tlLeft);
    // Two different changes of one setting are a conflict.
    const int differ = rowOf(set.Base, "Mode");
    ASSERT_GT(differ, 0);
    EXPECT_EQ(set.Base[differ].ChangeSide, csBoth);
    EXPECT_EQ(set.Base[differ].vMode, QStringLiteral("CC"));
    // Neither side is chosen for a conflict, in contrast to tlLeft for Timeout.
    EXPECT_EQ(set.Pointers[differ].TakeLine, tlNone);
}

TEST_F(ComponentMergeTest, ChangedOnlyOnTheTargetAndAddedOnTheSource)
{
    // P1 is equal everywhere and gives the programs group a common row beside which P2 is added.
    addToAll(ciProgram, "", "", "P1");
    addItem(LeftProjectSlot, ciProgram, "", "", "P2");
    component(RightProjectSlot).Comments = QStringLiteral("reviewed");
    // A property the source gave a value in the middle of the list: rows stay together.
    component(LeftProjectSlot).Folder = QStringLiteral("3");
    MergeComponentItems(0);
    const SectionArrays &set = *WorkingSet(sCompItems);
    ASSERT_EQ(set.Left.size(), set.Base.size());
    ASSERT_EQ(set.Right.size(), set.Base.size());
    for (std::size_t i = 0; i < set.Base.size(); ++i) {
        // Every row holds one item: the non-filler lines of a row share their key.
        QString key;
        for (const MrgLines *side : { &set.Left, &set.Right, &set.Base }) {
            const TMrgCommon &line = (*side)[i];
            // Fillers hold no item and headings have no item key, so neither can be compared.
            if (line.BlankLine || line.CompItem()->Header)
                continue;
            // The first side with an item sets the key that the remaining sides of the row must
            // match.
            if (key.isEmpty())
                key = GetCompItemKey(*line.CompItem());
            EXPECT_EQ(GetCompItemKey(*line.CompItem()), key) << i;
        }
    }
    // The comment line exists on Base even when its text is empty, so giving it a text is a change
    // and not an addition.
    const int comment = rowOf(set.Base, "Comment");
    EXPECT_EQ(set.Base[comment].ChangeSide, csRight);
    EXPECT_EQ(set.Result[comment].CompItem()->ItemXMLValue, QStringLiteral("reviewed"));
    // Base has no folder line, only a filler in that row, so the row is found through Left.
    const int folder = rowOf(set.Left, "FolderIsn");
    ASSERT_GE(folder, 0);
    EXPECT_TRUE(set.Base[folder].BlankLine);
    EXPECT_EQ(set.Base[folder].ChangeSide, csLeft);
    EXPECT_EQ(set.Result[folder].CompItem()->ItemXMLValue, QStringLiteral("3"));
    const int added = rowOf(set.Left, "P2");
    ASSERT_GE(added, 0);
    EXPECT_EQ(set.Left[added].vMode, QStringLiteral("A"));
    EXPECT_TRUE(set.Right[added].BlankLine);
    // An addition on one branch alone is taken into the Result without a conflict.
    EXPECT_EQ(set.Result[added].TakeLine, tlLeft);
}

TEST_F(ComponentMergeTest, DiffAlignsByKeyAndChecksOnly)
{
    // Builds a line directly, without a component in the model, since the diff works on the lines
    // alone.
    const auto item = [](TCompItem kind, const char *name, const char *value, const char *pub) {
        TMrgCommon line;
        TCompItemRec &rec = line.CompItem().edit();
        rec.Item_Type = kind;
        rec.ItemXMLName = QString::fromLatin1(name);
        rec.ItemXMLValue = QString::fromLatin1(value);
        rec.PublicName = QString::fromLatin1(pub);
        return line;
    };
    // M2 and "m2 " pair up. M1 has no partner and is deleted, M3 has none and is added, so both
    // lists grow from two rows to three, with a filler opposite each unpaired line.
    MrgLines first, second;
    first.rows() = { item(ciModel, "", "", "M1"), item(ciModel, "", "", "M2") };
    second.rows() = { item(ciModel, "", "", "m2 "), item(ciModel, "", "", "M3") };
    EXPECT_TRUE(DiffCompItemLines(first, second, true));
    EXPECT_EQ(first.size(), 2u); // a check leaves both as they were
    // With false the lists are aligned and marked in place. The return value is false although
    // they differ, so it tells about differences only in the checking mode.
    EXPECT_FALSE(DiffCompItemLines(first, second, false));
    EXPECT_EQ(rows(first), QStringLiteral("M1 M2 _"));
    // The two blanks after m2 are the key's own trailing blank and the separator: matching ignores
    // the blank, but the text is kept as written.
    EXPECT_EQ(rows(second), QStringLiteral("_ m2  M3"));
    EXPECT_EQ(first[0].vMode, QStringLiteral("D"));
    // Paired by key with blanks and case ignored; model items differ only by public name.
    EXPECT_EQ(first[1].vMode, QStringLiteral("C"));
    EXPECT_EQ(second[2].vMode, QStringLiteral("A"));

    // A property with another public name but the same value is unchanged; for a setting, the
    // value 1 against 2 is a difference.
    EXPECT_FALSE(CompItemLinesDiffer(*item(ciProperty, "X", "1", "a").CompItem(),
                                     *item(ciProperty, "X", "1", "b").CompItem()));
    EXPECT_TRUE(CompItemLinesDiffer(*item(ciEnvSetting, "X", "1", "a").CompItem(),
                                    *item(ciEnvSetting, "X", "2", "a").CompItem()));
}

} // namespace
