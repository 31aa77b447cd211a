#include "compare/catalog_comparison.h"

#include "model/project_store.h"

namespace compare {

namespace {

// The list of a side (0 left, 1 right), or null for any other side.
template<class Row>
std::vector<Row> *sideList(int aSide, std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    if (aSide == 0)
        return &aLeft;
    if (aSide == 1)
        return &aRight;
    return nullptr;
}

// The list named by a blank-line routine (1 left, 2 right), or null.
template<class Row>
std::vector<Row> *blankLineList(int aList, std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    return sideList(aList - 1, aLeft, aRight);
}

// Keyed by ISN when "Compare with ISNs" is checked, else by a text of the row.
template<class Row, class Text>
std::function<QString(const Row &)> isnOrTextKey(const foundation::CompareOptions &aOptions,
                                                 Text aText)
{
    const bool byIsn = aOptions.cbCompareWithISN;
    return [byIsn, aText](const Row &row) { return byIsn ? IsnKey(row.FlowISN) : aText(row); };
}

const std::vector<model::TFolderRec> *folderList(const model::TComp_Data &aData, int aKind)
{
    switch (aKind) {
    case fkModels:
        return &aData.gFolders_Models;
    case fkTables:
        return &aData.gFolders_Tables;
    case fkPrograms:
        return &aData.gFolders_Programs;
    case fkHelps:
        return &aData.gFolders_Helps;
    case fkRights:
        return &aData.gFolders_Rights;
    case fkCRRs:
        return &aData.gFolders_CRRs;
    case fkProgs:
        return &aData.gFolders_Progs;
    default:
        return nullptr;
    }
}

} // namespace

void FillPrograms(int aSide)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TCompareProg> *target = sideList(aSide, store.Left_Progs, store.Right_Progs);
    if (!target)
        return;
    std::vector<TCompareProg> lines;
    if (const model::TComp_Data *data = model::sideData(aSide)) {
        lines.reserve(data->Progs.size());
        for (std::size_t i = 0; i < data->Progs.size(); ++i) {
            const TProgsDetail &prog = data->Progs[i];
            TCompareProg line;
            line.ID = prog.ProgramID;
            line.Name = prog.ProgramName;
            line.ISN = prog.ProgISN;
            line.FolderISN = prog.FolderISN;
            line.FlowISN = prog.ProgISN;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = prog.XMLNode;
            lines.push_back(line);
        }
    }
    *target = std::move(lines);
}

bool ComparePrograms(const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TCompareProg> how;
    how.key = isnOrTextKey<TCompareProg>(aOptions, [](const TCompareProg &r) { return r.Name; });
    how.itemsEqual
        = [](const TCompareProg &l, const TCompareProg &r) { return l.FolderISN == r.FolderISN; };
    how.blankRowsTakeMark = true;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_Progs, store.Right_Progs, how, aOptions, false);
}

void FillFolders(int aKind, int aSide, std::vector<TCompareFolder> &aList)
{
    std::vector<TCompareFolder> lines;
    const model::TComp_Data *data = model::sideData(aSide);
    const std::vector<model::TFolderRec> *folders = data ? folderList(*data, aKind) : nullptr;
    if (folders) {
        lines.reserve(folders->size());
        for (std::size_t i = 0; i < folders->size(); ++i) {
            const model::TFolderRec &folder = (*folders)[i];
            TCompareFolder line;
            line.ID = static_cast<int>(i) + 1;
            line.Name = folder.FolderName;
            line.ISN = folder.FolderIsn;
            line.FlowISN = folder.FolderIsn;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = folder.XMLNode;
            lines.push_back(line);
        }
    }
    aList = std::move(lines);
}

bool CompareFolders(const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TCompareFolder> how;
    how.key
        = isnOrTextKey<TCompareFolder>(aOptions, [](const TCompareFolder &r) { return r.Name; });
    how.itemsEqual
        = [](const TCompareFolder &l, const TCompareFolder &r) { return l.Name == r.Name; };
    how.blankRowsTakeMark = true;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_Folders, store.Right_Folders, how, aOptions, false);
}

void FillProjectProperties(int aSide)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TCompareProjectProperty> *target
        = sideList(aSide, store.Left_ProjProps, store.Right_ProjProps);
    if (!target)
        return;
    std::vector<TCompareProjectProperty> lines;
    if (const model::TComp_Data *data = model::sideData(aSide)) {
        lines.reserve(data->ProjectProperties.size());
        for (std::size_t i = 0; i < data->ProjectProperties.size(); ++i) {
            const TProjectProperty &property = data->ProjectProperties[i];
            TCompareProjectProperty line;
            line.Level = property.IsHeaderLine ? 0 : 1;
            line.ID = property.ID;
            line.Header = property.Header;
            line.IsHeaderLine = property.IsHeaderLine;
            line.PropertyName = property.PropertyName;
            line.PropertyValue = property.PropertyValue;
            line.Arg_Val = property.Arg_Val;
            line.Arg_Obj = property.Arg_Obj;
            line.Arg_Comp = property.Arg_Comp;
            line.FlowISN = property.FlowISN;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = property.XMLNode;
            lines.push_back(line);
        }
    }
    *target = std::move(lines);
}

bool CompareProjectProperties(const foundation::CompareOptions &aOptions)
{
    using Row = TCompareProjectProperty;
    const auto sameArguments = [](const Row &l, const Row &r) {
        return l.Arg_Val == r.Arg_Val && l.Arg_Obj == r.Arg_Obj && l.Arg_Comp == r.Arg_Comp;
    };
    KeyedComparison<Row> how;
    how.key = [](const Row &r) { return r.PropertyName; };
    how.itemsEqual = [sameArguments](const Row &l, const Row &r) {
        return l.PropertyName == r.PropertyName && sameArguments(l, r);
    };
    // A property is the same item by its name, whatever its ISN.
    how.pairAsChanged = [sameArguments](const Row &l, const Row &r) {
        return l.PropertyName == r.PropertyName
            && (l.PropertyValue != r.PropertyValue || !sameArguments(l, r));
    };
    how.blankRowsTakeMark = true;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_ProjProps, store.Right_ProjProps, how, aOptions, false);
}

void FillAliases(int aSlot, std::vector<TCompareAliases> &aList)
{
    std::vector<TCompareAliases> lines;
    if (const model::TComp_Data *data = model::sideData(aSlot)) {
        lines.reserve(data->Aliases.size());
        for (std::size_t i = 0; i < data->Aliases.size(); ++i) {
            const TAlias &alias = data->Aliases[i];
            TCompareAliases line;
            line.ID = static_cast<int>(i) + 1;
            line.Name = alias.Name;
            line.DotNetType = alias.DotNetType;
            line.FlowISN = alias.ISN;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = alias.XMLNode;
            lines.push_back(line);
        }
    }
    aList = std::move(lines);
}

bool CompareAliases(const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TCompareAliases> how;
    how.key = [](const TCompareAliases &r) { return r.Name; };
    how.itemsEqual = [](const TCompareAliases &l, const TCompareAliases &r) {
        return l.Name == r.Name && l.DotNetType == r.DotNetType;
    };
    how.changedWhateverShown = true;
    how.showEveryMark = true;
    how.blankRowsTakeMark = true;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_Aliases, store.Right_Aliases, how, aOptions, false);
}

void FillComponents(int aSide, std::vector<TCompareCRR> &aList)
{
    std::vector<TCompareCRR> lines;
    if (const model::TComp_Data *data = model::sideData(aSide)) {
        // Element 0 holds no component.
        for (std::size_t i = 1; i < data->Magic_Components.size(); ++i) {
            const TMagic_Component &component = data->Magic_Components[i];
            TCompareCRR line;
            line.ID = component.Component_ID;
            line.Name = component.Component_Name;
            line.Description = component.Component_Description;
            line.ComponentType = component.ComponentType;
            line.Folder = component.Folder;
            line.MciFile = component.MciFile;
            line.CabinetFile = component.CabinetFile;
            line.ProjectFile = component.ProjectFile;
            line.HelpFile = component.HelpFile;
            line.HelpKey = component.HelpKey;
            line.AssemblyName = component.AssemblyName;
            line.AssemblyPath = component.AssemblyPath;
            line.EndPointUrl = component.EndPointUrl;
            line.Comments = component.Comments;
            line.FlowISN = component.v10_ID;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = component.XMLNode;
            lines.push_back(line);
        }
    }
    aList = std::move(lines);
}

bool CompareComponents(const foundation::CompareOptions &aOptions,
                       const ComponentItemTest &aItemsEqual)
{
    KeyedComparison<TCompareCRR> how;
    how.key = isnOrTextKey<TCompareCRR>(aOptions, [](const TCompareCRR &r) { return r.Name; });
    how.itemsEqual = aItemsEqual;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_CRR, store.Right_CRR, how, aOptions, false);
}

void FillMenuEntryArguments(int aList, int aSlot, int aMenuID, int aEntryID)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TMenu_Argument> *target
        = sideList(aList, store.Left_MenuArguments, store.Right_MenuArguments);
    if (!target)
        return;
    std::vector<TMenu_Argument> lines;
    const model::TComp_Data *data = model::sideData(aSlot);
    if (data && aMenuID > 0) {
        for (std::size_t i = 0; i < data->Menu_Arguments.size(); ++i) {
            const TMenu_Arguments &argument = data->Menu_Arguments[i];
            if (argument.Main_Menu_ID != aMenuID || argument.Menu_Entry_ID != aEntryID)
                continue;
            TMenu_Argument line;
            line.Main_Menu_ID = argument.Main_Menu_ID;
            line.Menu_Entry_ID = argument.Menu_Entry_ID;
            line.Arg_ID = argument.Arg_ID;
            line.Arg_Var = argument.Arg_Var;
            line.Arg_Skip = argument.Skip;
            line.FlowISN = argument.FlowISN;
            line.IndexToData = static_cast<int>(i);
            lines.push_back(line);
        }
    }
    *target = std::move(lines);
}

bool CompareMenuArguments(const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TMenu_Argument> how;
    how.key
        = isnOrTextKey<TMenu_Argument>(aOptions, [](const TMenu_Argument &r) { return r.Arg_Var; });
    how.itemsEqual = [](const TMenu_Argument &l, const TMenu_Argument &r) {
        return l.Arg_Var == r.Arg_Var && l.Arg_Skip == r.Arg_Skip;
    };
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_MenuArguments, store.Right_MenuArguments, how, aOptions,
                             false);
}

void MarkProgramBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark)
{
    ComparisonStore &store = comparisonStore();
    if (auto *list = blankLineList(aList, store.Left_Progs, store.Right_Progs))
        MarkBlankLine(*list, aIndex, aColour, aMark);
}

void MarkFolderBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark)
{
    ComparisonStore &store = comparisonStore();
    if (auto *list = blankLineList(aList, store.Left_Folders, store.Right_Folders))
        MarkBlankLine(*list, aIndex, aColour, aMark);
}

void MarkProjectPropertyBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark)
{
    ComparisonStore &store = comparisonStore();
    if (auto *list = blankLineList(aList, store.Left_ProjProps, store.Right_ProjProps))
        MarkBlankLine(*list, aIndex, aColour, aMark);
}

void MarkAliasBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark)
{
    ComparisonStore &store = comparisonStore();
    if (auto *list = blankLineList(aList, store.Left_Aliases, store.Right_Aliases))
        MarkBlankLine(*list, aIndex, aColour, aMark);
}

void SetComponentBlankLineColor(int aList, int aIndex, RgbColor aColour)
{
    ComparisonStore &store = comparisonStore();
    if (auto *list = blankLineList(aList, store.Left_CRR, store.Right_CRR))
        SetBlankLineColor(*list, aIndex, aColour);
}

void SetMenuArgumentBlankLineColor(int aList, int aIndex, RgbColor aColour)
{
    ComparisonStore &store = comparisonStore();
    if (auto *list = blankLineList(aList, store.Left_MenuArguments, store.Right_MenuArguments))
        SetBlankLineColor(*list, aIndex, aColour);
}

} // namespace compare
