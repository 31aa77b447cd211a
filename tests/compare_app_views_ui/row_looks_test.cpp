// The cell texts each list kind shows, column by column, from one row whose fields all differ:
// a column taken from the wrong field, a column moved or a gap lost shows here.
#include "compare_app/views/ui/row_sources.h"
#include "fresh_state.h"
#include "store_look.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace compare_app::views::ui;
using namespace records;

namespace {

// Adds nothing of its own; it gives these tests the base class's fresh state and a suite name.
class RowLooksTest : public FreshStateTest
{
};

// Built once, when the program starts, and shared by the tests; it is const, so no test can change
// what another one sees.
const TreeViewState kRowLooksLook = store_look::StoreLook();

// The row's texts in columns 0 to the last expected one and one beyond, which is always empty.
template<class Row>
void expectColumns(TreeKind aKind, const Row &aRow, const QStringList &aExpected)
{
    // Adds the kind's number to any failure below. The helper is called for many kinds, and a
    // failing column alone would not tell which.
    SCOPED_TRACE(int(aKind));
    // The null pointer only carries the row type that picks the look; the row itself is handed to
    // look.text further down. Where a test has a row at hand, it passes that row's address for the
    // same purpose.
    const RowLook<Row> look = LookOf(aKind, kRowLooksLook, compare_app::compare::ProjectSide::Left,
                                     static_cast<const Row *>(nullptr));
    // The text function is empty when the kind and the row type do not belong together, so it must
    // be checked before it is called.
    ASSERT_TRUE(look.text);
    for (int column = 0; column <= aExpected.size(); ++column) {
        // The last round has no entry in aExpected, and reading the list there would run past its
        // end. For { "3", "x" } columns 0, 1 and 2 are asked for, and column 2 must be empty,
        // which catches a column too many.
        const QString expected = column < aExpected.size() ? aExpected[column] : QString();
        EXPECT_EQ(look.text(aRow, 0, column), expected) << "column " << column;
    }
    // No other kind shows this row type's cells.
    const TreeKind other = aKind == TreeKind::Models ? TreeKind::Helps : TreeKind::Models;
    EXPECT_FALSE(LookOf(other, kRowLooksLook, compare_app::compare::ProjectSide::Left,
                        static_cast<const Row *>(nullptr))
                     .text);
}

template<class Field> void fillTextField(Field &aField, const char *aText)
{
    // Decided while compiling, so the assignment is dropped for fields that are not QString. With
    // a plain if, a numeric field of the same name would not compile.
    if constexpr (std::is_same_v<Field, QString>)
        aField = QLatin1String(aText);
}

// A row whose fields that several row types share hold one text each ("name", "folder",
// "public", "desc", "attr", "pic", "comment"), so that a case sets only the fields of its own type.
// Only text fields are filled: a number of the same name keeps its default.
template<class Row> Row namedRow()
{
    Row row;
    // For a row type without the field, the requires test is simply false and the line is left
    // out. That works only because Row is a template parameter; with a fixed type a missing field
    // would be a compile error.
    if constexpr (requires { row.Name; })
        fillTextField(row.Name, "name");
    if constexpr (requires { row.Folder; })
        fillTextField(row.Folder, "folder");
    // The row types spell this field in two ways, Public_Name and Public_name. Both get the same
    // text, so the expected lists need not care which spelling a type uses. Desc and Description
    // are treated alike below.
    if constexpr (requires { row.Public_Name; })
        fillTextField(row.Public_Name, "public");
    if constexpr (requires { row.Public_name; })
        fillTextField(row.Public_name, "public");
    if constexpr (requires { row.Desc; })
        fillTextField(row.Desc, "desc");
    if constexpr (requires { row.Description; })
        fillTextField(row.Description, "desc");
    if constexpr (requires { row.Attribute; })
        fillTextField(row.Attribute, "attr");
    if constexpr (requires { row.Picture; })
        fillTextField(row.Picture, "pic");
    if constexpr (requires { row.Comment; })
        fillTextField(row.Comment, "comment");
    return row;
}

// Every kind gets a row whose shown fields hold different texts, so a column that reads a
// neighbouring field fails. A new field in a row type must get a value unlike the others, or a
// mix-up would pass unseen.
TEST_F(RowLooksTest, EachKindShowsItsFieldsInItsColumns)
{
    TCompareModel model = namedRow<TCompareModel>();
    model.ID = 7;
    model.MClass_toShow = "class";
    expectColumns(TreeKind::Models, model,
                  { "7", "name", "class", "attr", "pic", "folder", "public" });

    TDataSource source = namedRow<TDataSource>();
    source.DataSourceID = 3;
    source.DBName = "db";
    source.Display_Text = "header text";
    expectColumns(TreeKind::DataSources, source, { "3", "desc", "name", "db", "folder", "public" });
    // A header row shows its display text in the description's column only, in bold.
    source.HeaderLine = true;
    // The row still holds its id, name and other texts, so this proves that the header flag
    // suppresses them. Columns 0 to 2 are checked: the id must vanish, the display text takes the
    // place of "desc", and "name" must no longer show.
    expectColumns(TreeKind::DataSources, source, { "", "header text" });
    EXPECT_TRUE(LookOf(TreeKind::DataSources, kRowLooksLook,
                       compare_app::compare::ProjectSide::Left, &source)
                    .bold(source));

    // Filled by hand, without the shared texts of namedRow: the two columns come from Display_Text
    // and LastUpdate, and TaskType shows only through the picture.
    TProgram_Array program;
    program.Display_Text = "12 Orders";
    program.LastUpdate = "2024-01-02";
    program.TaskType = "B";
    expectColumns(TreeKind::Programs, program, { "12 Orders", "2024-01-02" });
    const auto programImage = LookOf(TreeKind::Programs, kRowLooksLook,
                                     compare_app::compare::ProjectSide::Left, &program)
                                  .image;
    const TreeViewState view;
    // A task of type "B" has picture 1, and only in column 0; -1 stands for no picture.
    EXPECT_EQ(programImage(program, 0, view), 1);
    EXPECT_EQ(programImage(program, 1, view), -1);

    TCompareHelp help = namedRow<TCompareHelp>();
    help.ID = 4;
    help.HType = "type";
    help.Text = "text";
    expectColumns(TreeKind::Helps, help, { "4", "name", "type", "text", "folder", "public" });

    TCompareRight right = namedRow<TCompareRight>();
    right.Right_ID = 5;
    right.Key = "key";
    right.PublicRight = "yes";
    expectColumns(TreeKind::Rights, right, { "5", "name", "key", "yes", "folder", "public" });

    TCompareMenu menu = namedRow<TCompareMenu>();
    menu.MType_desc = "Program";
    menu.Display_Text = "shown";
    menu.AccessKeyName = "Ctrl+K";
    expectColumns(TreeKind::Menus, menu, { "Program", "desc", "name", "shown", "Ctrl+K" });

    TCompareCRR component = namedRow<TCompareCRR>();
    component.ID = 6;
    component.ComponentType_toShow = "type";
    expectColumns(TreeKind::Components, component, { "6", "name", "desc", "type", "folder" });

    TCompareProg prog = namedRow<TCompareProg>();
    prog.ID = 8;
    expectColumns(TreeKind::Progs, prog, { "8", "name", "folder" });

    TCompareProjectProperty property;
    property.PropertyName = "Name";
    property.PropertyValue = "Value";
    expectColumns(TreeKind::ProjProps, property, { "Name", "Value" });
    // This row type has a header flag of its own name, IsHeaderLine. It must make the row bold and
    // also mark it as a header that is kept.
    property.IsHeaderLine = true;
    const RowLook<TCompareProjectProperty> propertyLook = LookOf(
        TreeKind::ProjProps, kRowLooksLook, compare_app::compare::ProjectSide::Left, &property);
    EXPECT_TRUE(propertyLook.bold(property));
    EXPECT_TRUE(propertyLook.keptHeader(property));

    TMenu_Argument argument;
    argument.Arg_ID = 2;
    argument.Arg_Var = "A";
    argument.Arg_Description = "desc";
    argument.Arg_Skip = "Y";
    expectColumns(TreeKind::MenuArguments, argument, { "2", "A", "desc", "Y" });

    // The detail lists leave column 1 to the changed-details picture.
    TColumn column = namedRow<TColumn>();
    column.ColumnID = 9;
    // Two gaps are expected here, columns 1 and 3. If either were dropped, the texts after it
    // would move to the left and fail.
    expectColumns(TreeKind::DataSourceColumns, column,
                  { "9", "", "name", "", "attr", "pic", "comment" });

    TIndex index = namedRow<TIndex>();
    index.IndexID = 10;
    index.IndexType = "type";
    index.Primary = "Y";
    expectColumns(TreeKind::DataSourceIndexes, index, { "10", "", "name", "type", "Y", "comment" });

    TForeignKey key = namedRow<TForeignKey>();
    key.FIndexID = 11;
    key.Referenced_Table_Name = "table";
    key.Referenced_Key_Name = "key";
    // A single character, not a string: the cell shows it as a text of one letter.
    key.CreateInDB = QLatin1Char('N');
    expectColumns(TreeKind::DataSourceForeignKeys, key,
                  { "11", "", "name", "table", "key", "N", "comment" });
    // An unset QChar must give an empty cell. Turned into a QString directly, it would give a text
    // of length one holding a null character, which isEmpty() would not accept.
    key.CreateInDB = QChar();
    EXPECT_TRUE(LookOf(TreeKind::DataSourceForeignKeys, kRowLooksLook,
                       compare_app::compare::ProjectSide::Left, &key)
                    .text(key, 0, 5)
                    .isEmpty());
}

TEST_F(RowLooksTest, TheDetailListsPictureAChangedRowInColumnOneUnlessBlank)
{
    TIndex index;
    TForeignKey key;
    TCompareRelationship relationship;
    TColumn column;
    // A generic lambda, because each row type has its own look type. It passes a default view
    // state, so the results depend only on the row and the column.
    const auto image = [](const auto &aLook, const auto &aRow, int aColumn) {
        return aLook.image(aRow, aColumn, TreeViewState {});
    };
    const auto indexLook = LookOf(TreeKind::DataSourceIndexes, kRowLooksLook,
                                  compare_app::compare::ProjectSide::Left, &index);
    const auto keyLook = LookOf(TreeKind::DataSourceForeignKeys, kRowLooksLook,
                                compare_app::compare::ProjectSide::Left, &key);
    const auto relationshipLook = LookOf(TreeKind::DataSourceRelationships, kRowLooksLook,
                                         compare_app::compare::ProjectSide::Left, &relationship);
    const auto columnLook = LookOf(TreeKind::DataSourceColumns, kRowLooksLook,
                                   compare_app::compare::ProjectSide::Left, &column);
    // The unchanged rows come first: without them, a look that pictured every row would pass the
    // checks after the flags are set.
    EXPECT_EQ(image(indexLook, index, 1), -1);
    EXPECT_EQ(image(keyLook, key, 1), -1);
    EXPECT_EQ(image(relationshipLook, relationship, 1), -1);
    EXPECT_EQ(image(columnLook, column, 1), -1);
    // Three of the types name the flag HasChangedDetails, while TColumn calls it
    // HasChangedProperties; both must lead to the same picture.
    index.HasChangedDetails = key.HasChangedDetails = relationship.HasChangedDetails = true;
    column.HasChangedProperties = true;
    EXPECT_EQ(image(indexLook, index, 1), ChangedDetailsImage);
    EXPECT_EQ(image(keyLook, key, 1), ChangedDetailsImage);
    EXPECT_EQ(image(relationshipLook, relationship, 1), ChangedDetailsImage);
    EXPECT_EQ(image(columnLook, column, 1), ChangedDetailsImage);
    // The changed flag is still set, so -1 here shows that the picture keeps to column 1 and does
    // not spread to its neighbours.
    EXPECT_EQ(image(indexLook, index, 2), -1);
    EXPECT_EQ(image(columnLook, column, 0), -1);
    // The changed flags stay true on purpose: a blank row must show no picture even then, so
    // BlankLine has to win over them.
    index.BlankLine = column.BlankLine = true;
    EXPECT_EQ(image(indexLook, index, 1), -1);
    EXPECT_EQ(image(columnLook, column, 1), -1);
}

} // namespace
