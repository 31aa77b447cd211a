#include "compare_app/views/ui/row_sources.h"

#include "compare_app/model/loading_arrays.h"
#include "compare_app/model/project_store.h"
#include "compare_app/text/repository_getters.h"
#include "text/object_names.h"

namespace compare_app::views::ui {

using namespace records;

namespace {

QString Number(int aValue)
{
    return QString::number(aValue);
}

// Column 1 of the column, index, foreign-key and relationship trees pictures a row whose
// details differ.
int ChangedDetailsImageIn(bool aChanged, int aColumn)
{
    return aChanged && aColumn == 1 ? ChangedDetailsImage : -1;
}

QString PropertyValueText(TreeKind aKind, int aSide, const TCompareProperty &aRow)
{
    // A help keeps its model by the model's platform id; it is shown as the model's number in
    // the side's project.
    if (aKind == TreeKind::HelpProperties && aRow.PropName == QLatin1String("Model")) {
        bool number = false;
        const int v10 = aRow.PropValue.toInt(&number);
        return Number(compare_app::text::FindModelIndexByV10ID(aSide, number ? v10 : 0));
    }
    return aRow.PropValue_toShow;
}

} // namespace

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

RowLook<TCompareModel> LookOf(TreeKind aKind, int, const TCompareModel *)
{
    RowLook<TCompareModel> look;
    if (aKind != TreeKind::Models)
        return look;
    look.text = [](const TCompareModel &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.ID);
        case 1:
            return aRow.Name;
        case 2:
            return aRow.MClass_toShow;
        case 3:
            return aRow.Attribute;
        case 4:
            return aRow.Picture;
        case 5:
            return aRow.Folder;
        case 6:
            return aRow.Public_Name;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TDataSource> LookOf(TreeKind aKind, int, const TDataSource *)
{
    RowLook<TDataSource> look;
    if (aKind != TreeKind::DataSources)
        return look;
    look.text = [](const TDataSource &aRow, int, int aColumn) -> QString {
        if (aRow.HeaderLine)
            return aColumn == 1 ? aRow.Display_Text : QString();
        switch (aColumn) {
        case 0:
            return Number(aRow.DataSourceID);
        case 1:
            return aRow.Desc;
        case 2:
            return aRow.Name;
        case 3:
            return aRow.DBName;
        case 4:
            return aRow.Folder;
        case 5:
            return aRow.Public_Name;
        default:
            return QString();
        }
    };
    look.textColor = [](const TDataSource &aRow) {
        return aRow.IsInnerDataSource ? ColorOfStored(InnerDataSourceTextColor) : QColor();
    };
    look.bold = [](const TDataSource &aRow) { return aRow.HeaderLine; };
    return look;
}

RowLook<TProgram_Array> LookOf(TreeKind aKind, int, const TProgram_Array *)
{
    RowLook<TProgram_Array> look;
    if (aKind != TreeKind::Programs)
        return look;
    look.text = [](const TProgram_Array &aRow, int, int aColumn) -> QString {
        if (aColumn == 0)
            return aRow.Display_Text;
        return aColumn == 1 ? aRow.LastUpdate : QString();
    };
    // Read when the row is painted: the pictures follow the way the shown projects were read.
    look.image = [](const TProgram_Array &aRow, int aColumn) {
        return aColumn == 0 && !aRow.BlankLine ? ProgramTaskTypeImage(
                   aRow.TaskType, compare_app::model::loadingArraysState().ProjectFileImport)
                                               : -1;
    };
    return look;
}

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

RowLook<TCompareHelp> LookOf(TreeKind aKind, int, const TCompareHelp *)
{
    RowLook<TCompareHelp> look;
    if (aKind != TreeKind::Helps)
        return look;
    look.text = [](const TCompareHelp &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return aRow.ID > 0 ? Number(aRow.ID) : QString();
        case 1:
            return aRow.Name;
        case 2:
            return aRow.HType;
        case 3:
            return aRow.Text;
        case 4:
            return aRow.Folder;
        case 5:
            return aRow.Public_Name;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TCompareRight> LookOf(TreeKind aKind, int, const TCompareRight *)
{
    RowLook<TCompareRight> look;
    if (aKind != TreeKind::Rights)
        return look;
    look.text = [](const TCompareRight &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.Right_ID);
        case 1:
            return aRow.Name;
        case 2:
            return aRow.Key;
        case 3:
            return aRow.PublicRight;
        case 4:
            return aRow.Folder;
        case 5:
            return aRow.Public_name;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TCompareMenu> LookOf(TreeKind aKind, int, const TCompareMenu *)
{
    RowLook<TCompareMenu> look;
    if (aKind != TreeKind::Menus)
        return look;
    look.text = [](const TCompareMenu &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return aRow.MType_desc;
        case 1:
            return aRow.Desc;
        case 2:
            return aRow.Name;
        case 3:
            return aRow.Display_Text;
        case 4:
            return aRow.AccessKeyName;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TCompareCRR> LookOf(TreeKind aKind, int, const TCompareCRR *)
{
    RowLook<TCompareCRR> look;
    if (aKind != TreeKind::Components)
        return look;
    // Both sides show the type's display text, which the display columns fill on both.
    look.text = [](const TCompareCRR &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.ID);
        case 1:
            return aRow.Name;
        case 2:
            return aRow.Description;
        case 3:
            return aRow.ComponentType_toShow;
        case 4:
            return aRow.Folder;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TCompareProg> LookOf(TreeKind aKind, int, const TCompareProg *)
{
    RowLook<TCompareProg> look;
    if (aKind != TreeKind::Progs)
        return look;
    look.text = [](const TCompareProg &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.ID);
        case 1:
            return aRow.Name;
        case 2:
            return aRow.Folder;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TCompareProjectProperty> LookOf(TreeKind aKind, int, const TCompareProjectProperty *)
{
    RowLook<TCompareProjectProperty> look;
    if (aKind != TreeKind::ProjProps)
        return look;
    look.text = [](const TCompareProjectProperty &aRow, int, int aColumn) -> QString {
        if (aColumn == 0)
            return aRow.PropertyName;
        return aColumn == 1 ? aRow.PropertyValue : QString();
    };
    look.bold = [](const TCompareProjectProperty &aRow) { return aRow.IsHeaderLine; };
    look.keptHeader = [](const TCompareProjectProperty &aRow) { return aRow.IsHeaderLine; };
    return look;
}

RowLook<TCompareProperty> LookOf(TreeKind aKind, int aSide, const TCompareProperty *)
{
    RowLook<TCompareProperty> look;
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
    look.text = [aKind, aSide](const TCompareProperty &aRow, int, int aColumn) -> QString {
        if (aColumn == 0)
            return aRow.PropName_toShow;
        return aColumn == 1 ? PropertyValueText(aKind, aSide, aRow) : QString();
    };
    if (aKind == TreeKind::ComponentProperties)
        look.bold = [](const TCompareProperty &aRow) { return aRow.SectionHeader; };
    return look;
}

RowLook<TMenu_Argument> LookOf(TreeKind aKind, int, const TMenu_Argument *)
{
    RowLook<TMenu_Argument> look;
    if (aKind != TreeKind::MenuArguments)
        return look;
    look.text = [](const TMenu_Argument &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.Arg_ID);
        case 1:
            return aRow.Arg_Var;
        case 2:
            return aRow.Arg_Description;
        case 3:
            return aRow.Arg_Skip;
        default:
            return QString();
        }
    };
    return look;
}

RowLook<TColumn> LookOf(TreeKind aKind, int aSide, const TColumn *)
{
    RowLook<TColumn> look;
    if (aKind != TreeKind::DataSourceColumns)
        return look;
    look.text = [aSide](const TColumn &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.ColumnID);
        case 2:
            return aRow.Name;
        case 3: {
            if (aRow.Model <= 0)
                return QString();
            const ::model::SideRef side = compare_app::model::CompareSide(aSide);
            return aRow.Magic_Component_ID != 0
                ? ::text::GetComponentModelName(side, aRow.Magic_Component_ID, aRow.Model, true)
                : ::text::GetModelNumberAndName(side, aRow.Model);
        }
        case 4:
            return aRow.Attribute;
        case 5:
            return aRow.Picture;
        case 6:
            return aRow.Comment;
        default:
            return QString();
        }
    };
    look.image = [](const TColumn &aRow, int aColumn) {
        return ChangedDetailsImageIn(aRow.HasChangedProperties && !aRow.BlankLine, aColumn);
    };
    return look;
}

RowLook<TIndex> LookOf(TreeKind aKind, int, const TIndex *)
{
    RowLook<TIndex> look;
    if (aKind != TreeKind::DataSourceIndexes)
        return look;
    look.text = [](const TIndex &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.IndexID);
        case 2:
            return aRow.Name;
        case 3:
            return aRow.IndexType;
        case 4:
            return aRow.Primary;
        case 5:
            return aRow.Comment;
        default:
            return QString();
        }
    };
    look.image = [](const TIndex &aRow, int aColumn) {
        return ChangedDetailsImageIn(aRow.HasChangedDetails && !aRow.BlankLine, aColumn);
    };
    return look;
}

RowLook<TForeignKey> LookOf(TreeKind aKind, int, const TForeignKey *)
{
    RowLook<TForeignKey> look;
    if (aKind != TreeKind::DataSourceForeignKeys)
        return look;
    look.text = [](const TForeignKey &aRow, int, int aColumn) -> QString {
        switch (aColumn) {
        case 0:
            return Number(aRow.FIndexID);
        case 2:
            return aRow.Name;
        case 3:
            return aRow.Referenced_Table_Name;
        case 4:
            return aRow.Referenced_Key_Name;
        case 5:
            return aRow.CreateInDB.isNull() ? QString() : QString(aRow.CreateInDB);
        case 6:
            return aRow.Comment;
        default:
            return QString();
        }
    };
    look.image = [](const TForeignKey &aRow, int aColumn) {
        return ChangedDetailsImageIn(aRow.HasChangedDetails && !aRow.BlankLine, aColumn);
    };
    return look;
}

RowLook<TCompareRelationship> LookOf(TreeKind aKind, int aSide, const TCompareRelationship *)
{
    RowLook<TCompareRelationship> look;
    if (aKind != TreeKind::DataSourceRelationships)
        return look;
    look.text = [aSide](const TCompareRelationship &aRow, int aIndex, int aColumn) -> QString {
        // Seen from the data source shown: its own relations point away from it.
        const int direction = aRow.TableID == aRow.SourceTableID ? 0 : 1;
        const int other = direction == 0 ? aRow.ReferencedTableID : aRow.SourceTableID;
        switch (aColumn) {
        case 0:
            return Number(aIndex + 1);
        case 2:
            return aRow.Name;
        case 3:
            return RelationshipTypeText(aRow.RelType, direction);
        case 4:
            return ::text::GetTableName(compare_app::model::CompareSide(aSide), other);
        case 5:
            return aRow.Comment;
        default:
            return QString();
        }
    };
    look.image = [](const TCompareRelationship &aRow, int aColumn) {
        return ChangedDetailsImageIn(aRow.HasChangedDetails && !aRow.BlankLine, aColumn);
    };
    return look;
}

} // namespace compare_app::views::ui
