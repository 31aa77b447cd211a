/*
 * Turns the rows of the compared lists into what a tree paints: a cell's text and, where a kind
 * needs them, its picture, text colour, bold type and kept headers. The LookOf overloads are
 * picked by row type and tested against the tree kind; a kind that does not show the row type gets
 * a look with an empty text function, which ComparedTreePair::bind reads as a refusal. Most looks
 * are lists of one function per column, built by ColumnsLook and then extended. Looks that need
 * names from a project keep a reference to the view state and query it for their side whenever a
 * cell is asked for, so that state must outlive them.
 */
#include "compare_app/views/ui/row_sources.h"

#include "compare_app/text/repository_getters.h"
#include "text/object_names.h"

namespace compare_app::views::ui {

using namespace records;

namespace {

// Plain decimal digits without locale grouping, so 1234 gives "1234".
QString Number(int aValue)
{
    return QString::number(aValue);
}

// Column 1 of the column, index, foreign-key and relationship trees pictures a row whose
// details differ.
int ChangedDetailsImageIn(bool aChanged, int aColumn)
{
    // -1 means no picture, which is the answer for an unchanged row in any column and for a
    // changed row outside column 1.
    return aChanged && aColumn == 1 ? ChangedDetailsImage : -1;
}

// The side matters because the same platform id can stand at a different model number in each
// project, so the lookup has to run in the project the row came from.
QString PropertyValueText(TreeKind aKind, const compare::ProjectSideRef &aSide,
                          const TCompareProperty &aRow)
{
    // A help keeps its model by the model's platform id; it is shown as the model's number in
    // the side's project.
    if (aKind == TreeKind::HelpProperties && aRow.PropName == QLatin1String("Model")) {
        bool number = false;
        // Text that is not a whole number, or does not fit an int, is looked up as id 0: "12"
        // looks up 12, "12a" looks up 0.
        const int v10 = aRow.PropValue.toInt(&number);
        return Number(
            compare_app::text::FindModelIndexByV10ID(aSide.lookupSlot(), number ? v10 : 0));
    }
    return aRow.PropValue_toShow;
}

// The text of one column of a row; an empty entry leaves its column blank.
template<class Row> using ColumnText = std::function<QString(const Row &aRow)>;

// The look of a kind whose cells are each one field of the row, column by column, and which
// aKind shows only when it is aShown.
template<class Row>
RowLook<Row> ColumnsLook(TreeKind aKind, TreeKind aShown, std::vector<ColumnText<Row>> aColumns)
{
    // A fresh look has no text function. Callers test exactly that to learn that the kind did not
    // match, so text is set only after the kind check.
    RowLook<Row> look;
    if (aKind != aShown)
        return look;
    // The column functions are moved into the lambda, so the look owns them and the caller's list
    // may go away. The position in the list is the column number. The test for an empty entry must
    // come before the call, since calling an empty std::function throws.
    look.text = [columns = std::move(aColumns)](const Row &aRow, int, int aColumn) -> QString {
        if (aColumn < 0 || aColumn >= int(columns.size()) || !columns[std::size_t(aColumn)])
            return QString();
        return columns[std::size_t(aColumn)](aRow);
    };
    return look;
}

// The column, index, foreign-key and relationship trees picture a row whose details differ in
// column 1, which holds no text.
template<class Row> void PictureChangedDetails(RowLook<Row> &aLook, bool Row::*aChanged)
{
    // A look refused for its kind stays untouched. The flag comes as a member pointer because row
    // types name it differently: HasChangedProperties for columns, HasChangedDetails for the
    // others.
    if (!aLook.text)
        return;
    aLook.image = [aChanged](const Row &aRow, int aColumn, const TreeViewState &) {
        // A blank filler row gets no picture even when its changed flag is set.
        return ChangedDetailsImageIn(aRow.*aChanged && !aRow.BlankLine, aColumn);
    };
}

} // namespace

// The text reads from the side of the table being shown; direction 0 means that table is the
// relation's source, any other value that it is the referenced one. Types 1 and 4 mirror each
// other: type 1 gives "1:N" at direction 0 and "N:1" at direction 1, type 4 the reverse. Types 2
// and 3 read the same both ways, and an unknown type gives an empty text.
QString RelationshipTypeText(int aRelType, int aDirection)
{
    switch (aRelType) {
    case 1:
        return aDirection == 0 ? QStringLiteral("1:N") : QStringLiteral("N:1");
    case 2:
        return QStringLiteral("1:1");
    case 3:
        return QStringLiteral("N:N");
    case 4:
        return aDirection == 0 ? QStringLiteral("N:1") : QStringLiteral("1:N");
    default:
        return QString();
    }
}

// The last parameter is never read; a typed null pointer is enough to select the overload for the
// row type. The order of the functions below is the column order, so inserting one moves every
// later field a column to the right.
RowLook<TCompareModel> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                              const TCompareModel *)
{
    using R = TCompareModel;
    return ColumnsLook<R>(
        aKind, TreeKind::Models,
        { [](const R &r) { return Number(r.ID); }, [](const R &r) { return r.Name; },
          [](const R &r) { return r.MClass_toShow; }, [](const R &r) { return r.Attribute; },
          [](const R &r) { return r.Picture; }, [](const R &r) { return r.Folder; },
          [](const R &r) { return r.Public_Name; } });
}

RowLook<TDataSource> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide, const TDataSource *)
{
    using R = TDataSource;
    RowLook<R> look = ColumnsLook<R>(
        aKind, TreeKind::DataSources,
        { [](const R &r) { return Number(r.DataSourceID); }, [](const R &r) { return r.Desc; },
          [](const R &r) { return r.Name; }, [](const R &r) { return r.DBName; },
          [](const R &r) { return r.Folder; }, [](const R &r) { return r.Public_Name; } });
    // Must come before the wrapping below: wrapping an empty function would give the look a text
    // after all, and bind would accept a kind that does not show data sources.
    if (!look.text)
        return look;
    // A header row shows only its display text, in the description's column.
    look.text = [fields = std::move(look.text)](const R &aRow, int aIndex, int aColumn) {
        if (aRow.HeaderLine)
            return aColumn == 1 ? aRow.Display_Text : QString();
        return fields(aRow, aIndex, aColumn);
    };
    look.textColor = [](const R &aRow) {
        // QColor() is an invalid colour, so a row that is not an inner data source names no colour
        // of its own.
        return aRow.IsInnerDataSource ? ColorOfStored(InnerDataSourceTextColor) : QColor();
    };
    look.bold = [](const R &aRow) { return aRow.HeaderLine; };
    return look;
}

RowLook<TProgram_Array> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                               const TProgram_Array *)
{
    using R = TProgram_Array;
    RowLook<R> look = ColumnsLook<R>(
        aKind, TreeKind::Programs,
        { [](const R &r) { return r.Display_Text; }, [](const R &r) { return r.LastUpdate; } });
    if (look.text) {
        // Read when the row is painted: the pictures follow the way the shown projects were read.
        look.image = [](const R &aRow, int aColumn, const TreeViewState &aView) {
            // Blank rows and the second column have no picture. The import switch is taken from
            // the view passed in at the call, not captured here, so a look built earlier still
            // follows a later change.
            return aColumn == 0 && !aRow.BlankLine
                ? ProgramTaskTypeImage(aRow.TaskType, aView.ProjectFileImport)
                : -1;
        };
    }
    return look;
}

// Picture index of a task type, matched exactly and case-sensitively. For O, B and R the
// project-file set lies three above the other: "B" gives 1, or 4 with aProjectFileImport. C and W
// have one picture for both, and any other type, the empty one included, gives -1.
int ProgramTaskTypeImage(const QString &aTaskType, bool aProjectFileImport)
{
    if (aTaskType == QLatin1String("O"))
        return aProjectFileImport ? 3 : 0;
    if (aTaskType == QLatin1String("B"))
        return aProjectFileImport ? 4 : 1;
    if (aTaskType == QLatin1String("R"))
        return aProjectFileImport ? 5 : 2;
    if (aTaskType == QLatin1String("C"))
        return 6;
    if (aTaskType == QLatin1String("W"))
        return 7;
    return -1;
}

RowLook<TCompareHelp> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                             const TCompareHelp *)
{
    using R = TCompareHelp;
    // An ID of zero or below leaves the first cell empty instead of printing the number.
    return ColumnsLook<R>(aKind, TreeKind::Helps,
                          { [](const R &r) { return r.ID > 0 ? Number(r.ID) : QString(); },
                            [](const R &r) { return r.Name; }, [](const R &r) { return r.HType; },
                            [](const R &r) { return r.Text; }, [](const R &r) { return r.Folder; },
                            [](const R &r) { return r.Public_Name; } });
}

RowLook<TCompareRight> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                              const TCompareRight *)
{
    using R = TCompareRight;
    return ColumnsLook<R>(
        aKind, TreeKind::Rights,
        { [](const R &r) { return Number(r.Right_ID); }, [](const R &r) { return r.Name; },
          [](const R &r) { return r.Key; }, [](const R &r) { return r.PublicRight; },
          [](const R &r) { return r.Folder; }, [](const R &r) { return r.Public_name; } });
}

RowLook<TCompareMenu> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                             const TCompareMenu *)
{
    using R = TCompareMenu;
    return ColumnsLook<R>(aKind, TreeKind::Menus,
                          { [](const R &r) { return r.MType_desc; },
                            [](const R &r) { return r.Desc; }, [](const R &r) { return r.Name; },
                            [](const R &r) { return r.Display_Text; },
                            [](const R &r) { return r.AccessKeyName; } });
}

RowLook<TCompareCRR> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide, const TCompareCRR *)
{
    using R = TCompareCRR;
    // Both sides show the type's display text, which the display columns fill on both.
    return ColumnsLook<R>(
        aKind, TreeKind::Components,
        { [](const R &r) { return Number(r.ID); }, [](const R &r) { return r.Name; },
          [](const R &r) { return r.Description; },
          [](const R &r) { return r.ComponentType_toShow; }, [](const R &r) { return r.Folder; } });
}

RowLook<TCompareProg> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                             const TCompareProg *)
{
    using R = TCompareProg;
    return ColumnsLook<R>(aKind, TreeKind::Progs,
                          { [](const R &r) { return Number(r.ID); },
                            [](const R &r) { return r.Name; },
                            [](const R &r) { return r.Folder; } });
}

RowLook<TCompareProjectProperty> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                                        const TCompareProjectProperty *)
{
    using R = TCompareProjectProperty;
    // Name and value fall back separately, so a row can show a display name beside the value as it
    // was read.
    RowLook<R> look = ColumnsLook<R>(
        aKind, TreeKind::ProjProps,
        // The display texts a comparison filled; rows given no display texts show what was read.
        { [](const R &r) {
             return r.PropName_toShow.isEmpty() ? r.PropertyName : r.PropName_toShow;
         },
          [](const R &r) {
              return r.PropValue_toShow.isEmpty() ? r.PropertyValue : r.PropValue_toShow;
          } });
    if (look.text) {
        // The same flag drives both: a header line is painted bold and is also reported as a
        // header to keep.
        look.bold = [](const R &aRow) { return aRow.IsHeaderLine; };
        look.keptHeader = [](const R &aRow) { return aRow.IsHeaderLine; };
    }
    return look;
}

RowLook<TCompareProperty> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                 const TCompareProperty *)
{
    RowLook<TCompareProperty> look;
    // These six kinds share one row type and one look; any other kind leaves with the text
    // function unset and is thereby refused.
    switch (aKind) {
    case TreeKind::ModelProperties:
    case TreeKind::DataSourceProperties:
    case TreeKind::HelpProperties:
    case TreeKind::RightProperties:
    case TreeKind::MenuProperties:
    case TreeKind::ComponentProperties:
        break;
    default:
        return look;
    }
    // aLook is captured by reference and asked for its side at each call, so a help's model number
    // follows the project the view state holds at that moment. Columns past the second stay empty.
    look.text = [aKind, &aLook, aSide](const TCompareProperty &aRow, int, int aColumn) -> QString {
        if (aColumn == 0)
            return aRow.PropName_toShow;
        return aColumn == 1 ? PropertyValueText(aKind, aLook.side(aSide), aRow) : QString();
    };
    // Only the component pane marks section headers in bold; for the other five kinds the bold
    // function stays unset.
    if (aKind == TreeKind::ComponentProperties)
        look.bold = [](const TCompareProperty &aRow) { return aRow.SectionHeader; };
    return look;
}

RowLook<TMenu_Argument> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide,
                               const TMenu_Argument *)
{
    using R = TMenu_Argument;
    return ColumnsLook<R>(
        aKind, TreeKind::MenuArguments,
        { [](const R &r) { return Number(r.Arg_ID); }, [](const R &r) { return r.Arg_Var; },
          [](const R &r) { return r.Arg_Description; }, [](const R &r) { return r.Arg_Skip; } });
}

RowLook<TColumn> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                        const TColumn *)
{
    using R = TColumn;
    // A column without a model (0 or below) shows nothing. A nonzero component ID means the model
    // number belongs to that component, so the name is sought there; looking it up among the
    // project's own models could name an unrelated one.
    const auto modelName = [&aLook, aSide](const R &r) -> QString {
        if (r.Model <= 0)
            return QString();
        const ::model::SideRef side = aLook.side(aSide);
        return r.Magic_Component_ID != 0
            ? ::text::GetComponentModelName(side, r.Magic_Component_ID, r.Model, true)
            : ::text::GetModelNumberAndName(side, r.Model);
    };
    RowLook<R> look = ColumnsLook<R>(
        aKind, TreeKind::DataSourceColumns,
        { [](const R &r) { return Number(r.ColumnID); }, nullptr, [](const R &r) { return r.Name; },
          modelName, [](const R &r) { return r.Attribute; }, [](const R &r) { return r.Picture; },
          [](const R &r) { return r.Comment; } });
    PictureChangedDetails(look, &R::HasChangedProperties);
    return look;
}

RowLook<TIndex> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide, const TIndex *)
{
    using R = TIndex;
    RowLook<R> look = ColumnsLook<R>(
        aKind, TreeKind::DataSourceIndexes,
        { [](const R &r) { return Number(r.IndexID); }, nullptr, [](const R &r) { return r.Name; },
          [](const R &r) { return r.IndexType; }, [](const R &r) { return r.Primary; },
          [](const R &r) { return r.Comment; } });
    PictureChangedDetails(look, &R::HasChangedDetails);
    return look;
}

RowLook<TForeignKey> LookOf(TreeKind aKind, const TreeViewState &, ProjectSide, const TForeignKey *)
{
    using R = TForeignKey;
    RowLook<R> look = ColumnsLook<R>(
        aKind, TreeKind::DataSourceForeignKeys,
        { [](const R &r) { return Number(r.FIndexID); }, nullptr, [](const R &r) { return r.Name; },
          [](const R &r) { return r.Referenced_Table_Name; },
          [](const R &r) { return r.Referenced_Key_Name; },
          [](const R &r) { return r.CreateInDB.isNull() ? QString() : QString(r.CreateInDB); },
          [](const R &r) { return r.Comment; } });
    PictureChangedDetails(look, &R::HasChangedDetails);
    return look;
}

RowLook<TCompareRelationship> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                     const TCompareRelationship *)
{
    // Built by hand instead of through ColumnsLook because the first column needs the row's
    // position and two others depend on the relation's direction, neither of which a function of a
    // single field could give.
    RowLook<TCompareRelationship> look;
    if (aKind != TreeKind::DataSourceRelationships)
        return look;
    look.text
        = [&aLook, aSide](const TCompareRelationship &aRow, int aIndex, int aColumn) -> QString {
        // Seen from the data source shown: its own relations point away from it.
        const int direction = aRow.TableID == aRow.SourceTableID ? 0 : 1;
        // The table at the far end of the relation. With source 5, referenced 9 and RelType 1, the
        // pane of table 5 has direction 0 and shows "1:N" with the name of table 9; the pane of
        // table 9 has direction 1 and shows "N:1" with the name of table 5. A table related to
        // itself counts as direction 0.
        const int other = direction == 0 ? aRow.ReferencedTableID : aRow.SourceTableID;
        switch (aColumn) {
        case 0:
            // The number is the row's place in the list counted from 1, not an ID stored in the
            // row.
            return Number(aIndex + 1);
        case 2:
            return aRow.Name;
        case 3:
            return RelationshipTypeText(aRow.RelType, direction);
        case 4:
            return ::text::GetTableName(aLook.side(aSide), other);
        case 5:
            return aRow.Comment;
        // Column 1 ends up here and stays without text, leaving its cell to the changed picture.
        default:
            return QString();
        }
    };
    PictureChangedDetails(look, &TCompareRelationship::HasChangedDetails);
    return look;
}

} // namespace compare_app::views::ui
