/*
 * Resolves a merge section and a side to the pane tree, take-button tree, panel or splitter that
 * shows it. A static list of name stems is expanded into the fifteen control names of a section,
 * and a provider looks those names up on the section's window. The results go into one table
 * shared by the whole program, indexed by the section's number and built on the first request. The
 * provider therefore has to be set before a request can find anything, and a request that cannot
 * be met yields null.
 */
#include "merge/section_pane_controls.h"

namespace merge {

using namespace records;

namespace {

// An empty MergeControlsTable means "not built yet"; there is no separate flag for it.
PaneControlsTable g_panes;

constexpr int kTableLength = records::SectionListLength; // one entry per section, plus one

// The two stems differ where several sections share one set of panels: the form items, properties
// and tags have their own trees but all use the FormItems panels.
struct PaneStems
{
    TSection section;
    const char *window;
    const char *trees; // {X}
    const char *panels; // {P}
};

// Rows are found by their section value, so their order is free. A section without a row here is
// treated as having no panes.
const PaneStems kStems[] = {
    { sArguments, "TMrgArguments_form", "Arguments", "Arguments" },
    { sDataView, "main", "DataView", "DataView" },
    { sDBTables, "main", "DBTables", "DBTables" },
    { sEvents, "main", "Events", "Events" },
    { sExpressions, "main", "Expressions", "Expressions" },
    { sForms, "main", "Forms", "Forms" },
    { sFormItems, "TMrgFormsDetails_form", "FormItems", "FormItems" },
    { sFormProperties, "TMrgFormsDetails_form", "FormProperties", "FormItems" },
    { sFormTags, "TMrgFormsDetails_form", "FormTags", "FormItems" },
    { sIODevices, "main", "IODevices", "IODevices" },
    { sLogic, "main", "Logic", "Logic" },
    { sRange, "main", "Range", "Range" },
    { sSort, "main", "Sort", "Sort" },
    { sSQL, "main", "SQL", "SQL" },
    { sTasks, "main", "Tasks", "Tasks" },
    { sTaskProps, "main", "TaskProps", "TaskProps" },
    { sModels, "main", "Models", "Models" },
    { sDataSources, "main", "DataSources", "DataSources" },
    { sDataSourcesProperties, "TMrgDataSourcesDetails_form", "DataSourcesProperties",
      "DataSourcesDetails" },
    { sDataSourcesColumns, "TMrgDataSourcesDetails_form", "DataSourcesColumns",
      "DataSourcesDetails" },
    { sDataSourcesIndexes, "TMrgDataSourcesDetails_form", "DataSourcesIndexes",
      "DataSourcesDetails" },
    { sDataSourcesForeignKeys, "TMrgDataSourcesDetails_form", "DataSourcesForeignKeys",
      "DataSourcesDetails" },
    { sHelps, "main", "Helps", "Helps" },
    { sRights, "main", "Rights", "Rights" },
    { sMenus, "main", "Menus", "Menus" },
    { sMenuProperties, "TMrgMenuProperties_form", "MenuProperties", "MenuProperties" },
    { sCRR, "main", "CRR", "CRR" },
    { sCompItems, "TfrmCompItems", "CompItems", "CompItems" },
    { sProgs, "main", "Progs", "Progs" },
    { sFolders, "main", "Folders", "Folders" },
    { sProjProps, "main", "ProjProps", "ProjProps" },
    { sAliases, "main", "Aliases", "Aliases" },
    { sRelationships, "TDataFrame", "Data", "Data" },
};

const PaneStems *stemsOf(TSection aSection)
{
    for (const PaneStems &s : kStems)
        if (s.section == aSection)
            return &s;
    return nullptr;
}

// The bounds check also covers the case without a provider, when the table is still empty. The
// pointer goes into the table's storage, so it must not be kept across a reset.
const TMrgFullDataControls *entryOf(TSection aSection)
{
    CreateMrgFullDataControls();
    const auto &table = g_panes.MergeControlsTable;
    if (int(aSection) >= int(table.size()))
        return nullptr;
    return &table[aSection];
}

// The arguments go in the order left, right, base, result; a side other than these four gives
// null.
template<class T> T *pick(TMrgSide aSide, T *aLeft, T *aRight, T *aBase, T *aResult)
{
    switch (aSide) {
    case msLeft:
        return aLeft;
    case msRight:
        return aRight;
    case msBase:
        return aBase;
    case msResult:
        return aResult;
    default:
        return nullptr;
    }
}

} // namespace

// All the controls have the same type, so the compiler cannot notice a swapped pair. The button
// trees start with the result and then follow left, right, base, unlike the trees and panels,
// which end with it.
TMrgFullDataControls
TMrgFullDataControls::New(TSection aSection, QObject *aTVLeft, QObject *aTVRight, QObject *aTVBase,
                          QObject *aTVResult, QObject *aPanelLeft, QObject *aPanelRight,
                          QObject *aPanelBase, QObject *aPanelResult, QObject *aSpltrLeft,
                          QObject *aSpltrBase, QObject *aSpltrResult, QObject *aBtnsTVResult,
                          QObject *aBtnsTVLeft, QObject *aBtnsTVRight, QObject *aBtnsTVBase)
{
    TMrgFullDataControls c;
    c.Section = aSection;
    c.TVLeft = aTVLeft;
    c.TVRight = aTVRight;
    c.TVBase = aTVBase;
    c.TVResult = aTVResult;
    c.PanelLeft = aPanelLeft;
    c.PanelRight = aPanelRight;
    c.PanelBase = aPanelBase;
    c.PanelResult = aPanelResult;
    c.SpltrLeft = aSpltrLeft;
    c.SpltrBase = aSpltrBase;
    c.SpltrResult = aSpltrResult;
    c.BtnsTVResult = aBtnsTVResult;
    c.BtnsTVLeft = aBtnsTVLeft;
    c.BtnsTVRight = aBtnsTVRight;
    c.BtnsTVBase = aBtnsTVBase;
    return c;
}

QObject *TMrgFullDataControls::GetTV(TMrgSide aSide) const
{
    return pick<QObject>(aSide, TVLeft, TVRight, TVBase, TVResult);
}

QObject *TMrgFullDataControls::GetMrgBtnsTV(TMrgSide aSide) const
{
    return pick<QObject>(aSide, BtnsTVLeft, BtnsTVRight, BtnsTVBase, BtnsTVResult);
}

QObject *TMrgFullDataControls::GetPanel(TMrgSide aSide) const
{
    return pick<QObject>(aSide, PanelLeft, PanelRight, PanelBase, PanelResult);
}

// The right side yields null, since that pane has no splitter.
QObject *TMrgFullDataControls::GetSplitter(TMrgSide aSide) const
{
    return pick<QObject>(aSide, SpltrLeft, static_cast<QObject *>(nullptr), SpltrBase, SpltrResult);
}

// For sFormProperties the left tree becomes "MrgFormPropertiesTV" while the left panel becomes
// "pnlMrgFormItemsLeft". The index of a name is also its position among the controls passed to
// New, so both must be changed together.
SectionPaneNames GetSectionPaneNames(TSection aSection)
{
    SectionPaneNames n;
    const PaneStems *stems = stemsOf(aSection);
    if (stems == nullptr)
        return n;
    const QString x = QString::fromLatin1(stems->trees);
    const QString p = QString::fromLatin1(stems->panels);
    n.window = QString::fromLatin1(stems->window);
    n.names[0] = QStringLiteral("Mrg%1TV").arg(x);
    n.names[1] = QStringLiteral("Mrg%1TV2").arg(x);
    n.names[2] = QStringLiteral("Mrg%1BaseTV").arg(x);
    n.names[3] = QStringLiteral("Mrg%1ResultTV").arg(x);
    n.names[4] = QStringLiteral("pnlMrg%1Left").arg(p);
    n.names[5] = QStringLiteral("pnlMrg%1Right").arg(p);
    n.names[6] = QStringLiteral("pnlMrg%1Base").arg(p);
    n.names[7] = QStringLiteral("pnlMrg%1Result").arg(p);
    n.names[8] = QStringLiteral("spltrMrg%1Left").arg(p);
    n.names[9] = QStringLiteral("spltrMrg%1Base").arg(p);
    n.names[10] = QStringLiteral("spltrMrg%1Result").arg(p);
    // Here the result's button tree comes before the left, right and base ones, as New expects.
    n.names[11] = QStringLiteral("Mrg%1ResultBtnsTV").arg(x);
    n.names[12] = QStringLiteral("Mrg%1LeftBtnsTV").arg(x);
    n.names[13] = QStringLiteral("Mrg%1RightBtnsTV").arg(x);
    n.names[14] = QStringLiteral("Mrg%1BaseBtnsTV").arg(x);
    // The two names the windows spell otherwise.
    if (aSection == sDBTables)
        n.names[13] = QStringLiteral("MrgDBTablesrightBtnsTV");
    if (aSection == sMenus)
        n.names[8] = QStringLiteral("spltrMrgMenusLEft");
    return n;
}

// Only the pointer is kept, so the provider must live until the table is built. Setting another
// one afterwards changes nothing in a table that is already filled.
void SetPaneControlsProvider(PaneControlsProvider *aProvider)
{
    g_panes.Provider = aProvider;
}

void CreateMrgFullDataControls()
{
    // Without a provider the table stays empty, so a later request tries again once one is set.
    if (!g_panes.MergeControlsTable.empty() || g_panes.Provider == nullptr)
        return;
    PaneControlsProvider &provider = *g_panes.Provider;
    // Sizing the table before the windows are created makes it count as built: a request made
    // during their creation gets null controls instead of starting a second build.
    g_panes.MergeControlsTable.resize(kTableLength);
    // The detail windows must exist before the loop, which looks up controls on them by name.
    provider.createDetailWindows();
    for (int s = 0; s <= records::GetSectionCount() - 1; ++s) {
        const auto section = static_cast<TSection>(s);
        const SectionPaneNames n = GetSectionPaneNames(section);
        // A skipped section keeps its default entry, whose controls are all null.
        if (n.window.isEmpty())
            continue;
        // The arguments window and the relationships frame may not be there.
        if ((section == sArguments || section == sRelationships)
            && !provider.windowExists(n.window))
            continue;
        QObject *c[kSectionPaneControlCount];
        for (int i = 0; i < kSectionPaneControlCount; ++i)
            c[i] = provider.control(n.window, n.names[i]);
        TMrgFullDataControls &entry = g_panes.MergeControlsTable[std::size_t(s)];
        entry = TMrgFullDataControls::New(section, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                                          c[8], c[9], c[10], c[11], c[12], c[13], c[14]);
        // Sections that share panels also share splitter names, so the provider can be handed the
        // same splitter more than once.
        for (QObject *splitter : { entry.SpltrLeft, entry.SpltrBase, entry.SpltrResult })
            if (splitter != nullptr)
                provider.disableSplitterAutoSnap(splitter);
    }
}

// Null means that no provider was set, that the section has no panes or its window was absent, or
// that the control was not found, so callers must check.
QObject *GetMrgTV(TSection aSection, TMrgSide aSide)
{
    const TMrgFullDataControls *e = entryOf(aSection);
    return e ? e->GetTV(aSide) : nullptr;
}

QObject *GetMrgTakeBtnsTV(TSection aSection, TMrgSide aSide)
{
    const TMrgFullDataControls *e = entryOf(aSection);
    return e ? e->GetMrgBtnsTV(aSide) : nullptr;
}

QObject *GetMrgPanel(TSection aSection, TMrgSide aSide)
{
    const TMrgFullDataControls *e = entryOf(aSection);
    return e ? e->GetPanel(aSide) : nullptr;
}

QObject *GetMrgSplitter(TSection aSection, TMrgSide aSide)
{
    const TMrgFullDataControls *e = entryOf(aSection);
    return e ? e->GetSplitter(aSide) : nullptr;
}

// Forgets the provider as well as the controls, without deleting either. SetPaneControlsProvider
// has to be called again before the table can be rebuilt.
void PaneControlsTable::reset()
{
    *this = PaneControlsTable {};
}

// Unlike the getters above, this does not trigger the build, so the table may still be empty.
PaneControlsTable &paneControlsTable()
{
    return g_panes;
}

} // namespace merge
