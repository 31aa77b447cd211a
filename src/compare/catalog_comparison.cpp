/*
 * Prepares catalogue rows for CompareKeyedRows, which does the actual comparison. Each Fill copies
 * the records of one side into flat lines and returns none for a side without data. Each Compare
 * describes its catalogue in a KeyedComparison, as a key, an item test and a few flags, and moves
 * both lists into the shared routine. Programs, folders, components and menu arguments can be
 * keyed by ISN or by text, while project properties and aliases go by name whatever the option
 * says. IndexToData leads from a line back to its record, so it holds only as long as the side's
 * array keeps its order.
 */
#include "compare/catalog_comparison.h"

#include "model/project_store.h"

namespace compare {

namespace {

// Keyed by ISN when "Compare with ISNs" is checked, else by a text of the row.
template<class Row, class Text>
std::function<QString(const Row &)> isnOrTextKey(const foundation::CompareOptions &aOptions,
                                                 Text aText)
{
    // The flag is read once and captured by value together with aText, so the returned function
    // holds no reference to aOptions.
    const bool byIsn = aOptions.cbCompareWithISN;
    // A row with ISN 12 named "Orders" on the left and "Sales" on the right has one key by ISN but
    // two different keys by name. The ISN key reads FlowISN, so each Fill whose rows are keyed
    // this way must set that field.
    return [byIsn, aText](const Row &row) { return byIsn ? IsnKey(row.FlowISN) : aText(row); };
}

// Returns a pointer into aData, not a copy, so it is valid only while the side's data lives. A
// null result means an unknown kind, as opposed to a known kind whose list is empty.
const std::vector<model::TFolderRec> *folderList(const model::TComp_Data &aData, int aKind)
{
    switch (aKind) {
    case fkModels:
        return &aData.gFolders_Models;
    case fkTables:
        return &aData.gFolders_Tables;
    // Not to be confused with fkProgs below: the two kinds read different lists, gFolders_Programs
    // and gFolders_Progs.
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

std::vector<TCompareProg> FillPrograms(const model::SideRef &aSide)
{
    std::vector<TCompareProg> lines;
    if (const model::TComp_Data *data = aSide.data) {
        lines.reserve(data->Progs.size());
        for (std::size_t i = 0; i < data->Progs.size(); ++i) {
            const TProgsDetail &prog = data->Progs[i];
            TCompareProg line;
            line.ID = prog.ProgramID;
            line.Name = prog.ProgramName;
            line.ISN = prog.ProgISN;
            line.FolderISN = prog.FolderISN;
            // The program's ISN goes into both ISN and FlowISN; the second is the one the key
            // function reads.
            line.FlowISN = prog.ProgISN;
            // The position in Progs counts from 0 and is independent of ID, which comes from the
            // record.
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = prog.XMLNode;
            lines.push_back(line);
        }
    }
    return lines;
}

ComparedRows<TCompareProg> ComparePrograms(std::vector<TCompareProg> aLeft,
                                           std::vector<TCompareProg> aRight,
                                           const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TCompareProg> how;
    how.key = isnOrTextKey<TCompareProg>(aOptions, [](const TCompareProg &r) { return r.Name; });
    // The item test looks at the folder alone, so a program that sits in another folder on the
    // other side is not an equal item.
    how.itemsEqual
        = [](const TCompareProg &l, const TCompareProg &r) { return l.FolderISN == r.FolderISN; };
    how.blankRowsTakeMark = true;
    // The lists were taken by value and are moved on, so the rows are not copied again on the way
    // to the shared routine.
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

std::vector<TCompareFolder> FillFolders(int aKind, const model::SideRef &aSide)
{
    std::vector<TCompareFolder> lines;
    const model::TComp_Data *data = aSide.data;
    // A side without data and a kind without folders both end up as null here, and both give an
    // empty result.
    const std::vector<model::TFolderRec> *folders = data ? folderList(*data, aKind) : nullptr;
    if (folders) {
        lines.reserve(folders->size());
        for (std::size_t i = 0; i < folders->size(); ++i) {
            const model::TFolderRec &folder = (*folders)[i];
            TCompareFolder line;
            // The folder's id is its position counted from 1, so the first folder has ID 1 and
            // IndexToData 0. Inserting a folder shifts the ids of those after it; FolderIsn is
            // what identifies a folder independently of its place.
            line.ID = static_cast<int>(i) + 1;
            line.Name = folder.FolderName;
            line.ISN = folder.FolderIsn;
            line.FlowISN = folder.FolderIsn;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = folder.XMLNode;
            lines.push_back(line);
        }
    }
    return lines;
}

ComparedRows<TCompareFolder> CompareFolders(std::vector<TCompareFolder> aLeft,
                                            std::vector<TCompareFolder> aRight,
                                            const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TCompareFolder> how;
    how.key
        = isnOrTextKey<TCompareFolder>(aOptions, [](const TCompareFolder &r) { return r.Name; });
    // Matters when the key is the ISN: folders with ISN 5 named "Old" and "New" share a key but
    // fail this test. With names as keys, rows that share a key also pass it.
    how.itemsEqual
        = [](const TCompareFolder &l, const TCompareFolder &r) { return l.Name == r.Name; };
    how.blankRowsTakeMark = true;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

std::vector<TCompareProjectProperty> FillProjectProperties(const model::SideRef &aSide)
{
    std::vector<TCompareProjectProperty> lines;
    if (const model::TComp_Data *data = aSide.data) {
        lines.reserve(data->ProjectProperties.size());
        for (std::size_t i = 0; i < data->ProjectProperties.size(); ++i) {
            const TProjectProperty &property = data->ProjectProperties[i];
            TCompareProjectProperty line;
            // Header lines stand at level 0 and the properties at level 1 below them.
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
    return lines;
}

ComparedRows<TCompareProjectProperty>
CompareProjectProperties(std::vector<TCompareProjectProperty> aLeft,
                         std::vector<TCompareProjectProperty> aRight,
                         const foundation::CompareOptions &aOptions)
{
    using Row = TCompareProjectProperty;
    // Used by both the item test and the pairing rule so that they agree on what equal arguments
    // are. The lambdas capture it by copy, because they are stored in how.
    const auto sameArguments = [](const Row &l, const Row &r) {
        return l.Arg_Val == r.Arg_Val && l.Arg_Obj == r.Arg_Obj && l.Arg_Comp == r.Arg_Comp;
    };
    KeyedComparison<Row> how;
    // The key ignores the ISN option, although the lines do carry a FlowISN.
    how.key = [](const Row &r) { return r.PropertyName; };
    // Covers the name and the three argument fields; the value is compared in pairAsChanged.
    how.itemsEqual = [sameArguments](const Row &l, const Row &r) {
        return l.PropertyName == r.PropertyName && sameArguments(l, r);
    };
    // A property is the same item by its name, whatever its ISN.
    how.pairAsChanged = [sameArguments](const Row &l, const Row &r) {
        // Two rows named "Timeout" with the values 10 and 20 satisfy this rule. If value and
        // arguments are all the same it is false, as it is for rows with different names.
        return l.PropertyName == r.PropertyName
            && (l.PropertyValue != r.PropertyValue || !sameArguments(l, r));
    };
    how.blankRowsTakeMark = true;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

std::vector<TCompareAliases> FillAliases(const model::SideRef &aSide)
{
    std::vector<TCompareAliases> lines;
    if (const model::TComp_Data *data = aSide.data) {
        lines.reserve(data->Aliases.size());
        for (std::size_t i = 0; i < data->Aliases.size(); ++i) {
            const TAlias &alias = data->Aliases[i];
            TCompareAliases line;
            // As with folders, the id is the position counted from 1, while IndexToData counts
            // from 0.
            line.ID = static_cast<int>(i) + 1;
            line.Name = alias.Name;
            line.DotNetType = alias.DotNetType;
            line.FlowISN = alias.ISN;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = alias.XMLNode;
            lines.push_back(line);
        }
    }
    return lines;
}

ComparedRows<TCompareAliases> CompareAliases(std::vector<TCompareAliases> aLeft,
                                             std::vector<TCompareAliases> aRight,
                                             const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TCompareAliases> how;
    // Aliases are matched by name even when comparing with ISNs is checked.
    how.key = [](const TCompareAliases &r) { return r.Name; };
    // For two aliases with the same name the .NET type decides: "Text" standing for System.String
    // on one side and System.Object on the other is not an equal item.
    how.itemsEqual = [](const TCompareAliases &l, const TCompareAliases &r) {
        return l.Name == r.Name && l.DotNetType == r.DotNetType;
    };
    how.changedWhateverShown = true;
    how.showEveryMark = true;
    how.blankRowsTakeMark = true;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

// The loop starts at index 1, so an array of three elements gives two lines, and an empty array
// gives none because 1 is already past its end.
std::vector<TCompareCRR> FillComponents(const model::SideRef &aSide)
{
    std::vector<TCompareCRR> lines;
    if (const model::TComp_Data *data = aSide.data) {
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
            // For components v10_ID plays the part of the ISN, so this is the value that keys the
            // rows when comparing with ISNs.
            line.FlowISN = component.v10_ID;
            // Keeps the real array position, so the first line has index 1 and not 0. Code that
            // goes back to Magic_Components can use it without adding an offset.
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = component.XMLNode;
            lines.push_back(line);
        }
    }
    return lines;
}

ComparedRows<TCompareCRR> CompareComponents(std::vector<TCompareCRR> aLeft,
                                            std::vector<TCompareCRR> aRight,
                                            const foundation::CompareOptions &aOptions,
                                            const ComponentItemTest &aItemsEqual)
{
    KeyedComparison<TCompareCRR> how;
    how.key = isnOrTextKey<TCompareCRR>(aOptions, [](const TCompareCRR &r) { return r.Name; });
    // The caller supplies the item test, so which component fields count as a difference is
    // decided outside this function; only the key is chosen here.
    how.itemsEqual = aItemsEqual;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

// Walks the whole argument array and keeps the matches in stored order, so the arguments of one
// entry need not be adjacent.
std::vector<TMenu_Argument> FillMenuEntryArguments(const model::SideRef &aSide, int aMenuID,
                                                   int aEntryID)
{
    std::vector<TMenu_Argument> lines;
    const model::TComp_Data *data = aSide.data;
    // A menu id of 0 or less gives no lines, even if a record carried that id. The entry id has no
    // such check and is simply compared.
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
    return lines;
}

ComparedRows<TMenu_Argument> CompareMenuArguments(std::vector<TMenu_Argument> aLeft,
                                                  std::vector<TMenu_Argument> aRight,
                                                  const foundation::CompareOptions &aOptions)
{
    KeyedComparison<TMenu_Argument> how;
    // Without ISNs the key is the variable, so two arguments of one entry that pass the same
    // variable get the same key.
    how.key
        = isnOrTextKey<TMenu_Argument>(aOptions, [](const TMenu_Argument &r) { return r.Arg_Var; });
    // With ISN keys this finds a changed variable as well as a changed skip setting. With
    // variables as keys, rows that share a key can differ only in the skip setting.
    how.itemsEqual = [](const TMenu_Argument &l, const TMenu_Argument &r) {
        return l.Arg_Var == r.Arg_Var && l.Arg_Skip == r.Arg_Skip;
    };
    // blankRowsTakeMark keeps its default here and for components, unlike in the other four
    // comparisons.
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

} // namespace compare
