// The details of a chosen item pair under a repository page's trees: the models, data sources,
// helps, rights, menus and components pages. One routine serves them all; what differs between
// the pages is how a row names its item and a few texts.
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/window_helpers.h"

#include "compare_app/app/startup.h"
#include "compare_app/compare/change_records.h"
#include "compare_app/compare/index_properties.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/views/ui/data_source_detail_windows.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "foundation/compare_options.h"
#include "foundation/translation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QSplitter>

namespace compare_app::ui {

using compare_app::compare::DetailItemKey;
using compare_app::views::ui::ComparedTreePair;
using compare_app::views::ui::DetailPanePair;
using compare_app::views::ui::TreeKind;
using records::TRepository;

namespace {

// What the display reads of one side's row.
struct DetailRowFacts
{
    // Stays false for a row number outside the list, and then every other member keeps its default
    // too.
    bool exists = false;
    DetailItemKey key;
    // Copied from the row's vMode. The text shown for a pair without content depends on it: "D",
    // "A" and empty are told apart there.
    QString mark;
    // A blank row does exist in its list, but it stands for no item, so the display treats that
    // side as empty.
    bool blank = false;
    // The private JSON data sources' caption line.
    bool header = false;
    // A menu marked only because entries below it changed.
    bool changedBelow = false;
};

// Answers null for -1, which is what a tree without a selection yields, and for a row past the
// end. With 4 rows, 0 to 3 give a pointer and 4 gives null. The pointer goes into the vector, so
// it must not be kept across a change of the list.
template<class Row> const Row *detailRowAt(const std::vector<Row> &aRows, int aRow)
{
    return aRow >= 0 && aRow < int(aRows.size()) ? &aRows[aRow] : nullptr;
}

DetailRowFacts detailRowFacts(const compare_app::compare::RepositoryLists &l, int aRepository,
                              int aSide, int aRow)
{
    DetailRowFacts facts;
    // The row types share vMode and BlankLine but name their identifying numbers differently, so
    // each case passes its own key and the rest is read here once.
    const auto take = [&](const auto *aItem, DetailItemKey aKey) {
        if (!aItem)
            return;
        facts.exists = true;
        facts.key = aKey;
        facts.mark = aItem->vMode;
        facts.blank = aItem->BlankLine;
    };
    switch (aRepository) {
    case records::rpModels:
        if (const auto *r = detailRowAt(aSide == 0 ? l.LeftModels : l.RightModels, aRow))
            take(r, { r->ID, 0 });
        break;
    case records::rpDataSources:
        if (const auto *r
            = detailRowAt(aSide == 0 ? l.LeftDataSources : l.RightDataSources, aRow)) {
            take(r, { r->DataSourceID, 0 });
            facts.header = r->HeaderLine;
        }
        break;
    case records::rpHelps:
        if (const auto *r = detailRowAt(aSide == 0 ? l.LeftHelps : l.RightHelps, aRow))
            take(r, { r->ID, 0 });
        break;
    case records::rpRights:
        if (const auto *r = detailRowAt(aSide == 0 ? l.LeftRights : l.RightRights, aRow))
            take(r, { r->Right_ID, 0 });
        break;
    case records::rpMenus:
        if (const auto *r = detailRowAt(aSide == 0 ? l.LeftMenus : l.RightMenus, aRow)) {
            // A menu row is identified by two numbers, the main menu and the entry in it. The
            // other pages have one number and pass 0 as the second.
            take(r, { r->Main_Menu_ID, r->Menu_Entry_ID });
            facts.changedBelow = r->HeaderMarkedForChangedSubs;
        }
        break;
    case records::rpCRR:
        if (const auto *r = detailRowAt(aSide == 0 ? l.LeftComponents : l.RightComponents, aRow))
            take(r, { r->ID, 0 });
        break;
    // A page without detail panes gets the defaults, with exists false.
    default:
        break;
    }
    return facts;
}

// The kind number under which the change navigation knows a page's panes.
int detailChangeKind(int aRepository)
{
    switch (aRepository) {
    case records::rpModels:
        return 0;
    case records::rpDataSources:
        return 1;
    case records::rpHelps:
        return 3;
    case records::rpRights:
        return 4;
    case records::rpMenus:
        return 5;
    default:
        return 6;
    }
}

// The control names' stem of each page's panes.
QString detailPanesPrefix(int aRepository)
{
    switch (aRepository) {
    case records::rpModels:
        return QStringLiteral("Model");
    case records::rpDataSources:
        return QStringLiteral("DataSource");
    case records::rpHelps:
        return QStringLiteral("Help");
    case records::rpRights:
        return QStringLiteral("Right");
    case records::rpMenus:
        return QStringLiteral("Menu");
    default:
        return QStringLiteral("CRR");
    }
}

// The comment panes' names, left and right.
std::pair<QString, QString> detailCommentNames(int aRepository)
{
    switch (aRepository) {
    case records::rpModels:
        return { QStringLiteral("reComments_Models1"), QStringLiteral("reComments_Models2") };
    case records::rpDataSources:
        return { QStringLiteral("reComments_DataSource1"),
                 QStringLiteral("reComments_DataSource2") };
    case records::rpHelps:
        return { QStringLiteral("reComments_Helps1"), QStringLiteral("reComments_Helps2") };
    case records::rpRights:
        return { QStringLiteral("reComments_Right1"), QStringLiteral("reComments_Right2") };
    case records::rpMenus:
        return { QStringLiteral("reComments_Menu1"), QStringLiteral("reComments_Menu2") };
    default:
        return { QStringLiteral("reComments_CRR1"), QStringLiteral("reComments_CRR2") };
    }
}

// The tree kind of a section of a page, the properties' kind by page.
TreeKind detailTreeKind(int aRepository, const QString &aSection)
{
    using namespace compare_app::compare;
    if (aSection == kArgumentsSection)
        return TreeKind::MenuArguments;
    if (aSection == kColumnsSection)
        return TreeKind::DataSourceColumns;
    if (aSection == kIndexesSection)
        return TreeKind::DataSourceIndexes;
    if (aSection == kForeignKeysSection)
        return TreeKind::DataSourceForeignKeys;
    if (aSection == kRelationshipsSection)
        return TreeKind::DataSourceRelationships;
    switch (aRepository) {
    case records::rpModels:
        return TreeKind::ModelProperties;
    case records::rpDataSources:
        return TreeKind::DataSourceProperties;
    case records::rpHelps:
        return TreeKind::HelpProperties;
    case records::rpRights:
        return TreeKind::RightProperties;
    case records::rpMenus:
        return TreeKind::MenuProperties;
    default:
        return TreeKind::ComponentProperties;
    }
}

// Binds a section's pair of trees to the repository's detail lists of that section.
void bindDetailTrees(ComparedTreePair *aPair, compare_app::compare::RepositoryItemDetails &aLists,
                     const QString &aSection)
{
    using namespace compare_app::compare;
    if (aSection == kPropertiesSection)
        aPair->bind(&aLists.Properties[0], &aLists.Properties[1]);
    else if (aSection == kArgumentsSection)
        aPair->bind(&aLists.Arguments[0], &aLists.Arguments[1]);
    else if (aSection == kColumnsSection)
        aPair->bind(&aLists.Columns[0], &aLists.Columns[1]);
    else if (aSection == kIndexesSection)
        aPair->bind(&aLists.Indexes[0], &aLists.Indexes[1]);
    else if (aSection == kForeignKeysSection)
        aPair->bind(&aLists.ForeignKeys[0], &aLists.ForeignKeys[1]);
    else if (aSection == kRelationshipsSection)
        aPair->bind(&aLists.Relationships[0], &aLists.Relationships[1]);
}

} // namespace

// Builds the panes of the six pages and connects them with the trees above. It relies on the
// ribbon tab, the pages and m_trees being there already, and it is meant to run once, since each
// run appends to m_detailPanes.
void TForm1::createDetailPanes()
{
    using namespace compare_app::compare;
    cbALignLines = new QCheckBox(QStringLiteral("Align lines"), LayoutMenuTab);
    cbALignLines->setObjectName(QStringLiteral("cbALignLines"));
    // Goes in front of the ribbon's last entry: with 5 entries the index is 4 and the old last one
    // moves behind the check box. In an empty ribbon count() - 1 would be -1, which max turns into
    // 0.
    if (auto *ribbon = qobject_cast<QBoxLayout *>(LayoutMenuTab->layout()))
        ribbon->insertWidget(std::max(0, ribbon->count() - 1), cbALignLines);
    const TRepository pages[] = { records::rpModels, records::rpDataSources, records::rpHelps,
                                  records::rpRights, records::rpMenus,       records::rpCRR };
    for (TRepository repository : pages) {
        const RepositoryPage *page = repositoryPage(repository);
        RepositoryItemDetails *lists = m_projects.details.of(repository);
        // A page skipped here has no entry in m_detailPanes, so the look-ups below answer null for
        // it and a click on its rows shows no details.
        if (!page || !lists)
            continue;
        RepositoryDetailPanes entry;
        entry.Repository = repository;
        entry.Panes = new DetailPanePair(detailPanesPrefix(repository), page->BottomPanel);
        page->BottomPanel->layout()->addWidget(entry.Panes);
        for (const QString &section : DetailSectionsOf(repository)) {
            const QString caption
                = foundation::TranslateUIText(DetailSectionCaption(repository, section));
            // Comments are shown in text panes, not trees. They get no entry in Trees and are
            // reached through commentPane instead.
            if (section == kCommentsSection) {
                const auto [left, right] = detailCommentNames(repository);
                entry.Panes->addCommentSection(section, caption, left, right);
                continue;
            }
            auto *trees = new ComparedTreePair(detailTreeKind(repository, section), m_look);
            bindDetailTrees(trees, *lists, section);
            entry.Panes->addTreeSection(section, caption, trees);
            entry.Trees.emplace_back(section, trees);
            // A double-click on a column, index, foreign key or relationship both sides hold
            // opens its comparison window.
            if (repository == records::rpDataSources) {
                // The windows are made with the first data source section and shared by the trees
                // of all further ones.
                if (!m_dataSourceWindows) {
                    m_dataSourceWindows
                        = std::make_unique<compare_app::views::ui::DataSourceDetailWindows>(
                            m_look, AnswerDetailWindow);
                    // An index's settings, filled from each side's keys and compared.
                    m_dataSourceWindows->IndexProperties = [this](const records::TIndex &aLeft,
                                                                  const records::TIndex &aRight) {
                        // A reference to the project's one set of index lists, so the settings of
                        // the index opened before are overwritten by each call.
                        IndexPropertyLists &lists = m_projects.indexProperties;
                        lists = FillIndexProperties(m_look.sides(), aLeft.IndexToData,
                                                    aRight.IndexToData);
                        // Has to follow the fill, as it compares what both sides then hold. The
                        // colour comes from Options, which are renewed whenever a comparison is
                        // shown.
                        CompareIndexProperties(
                            lists, records::RgbColor(m_dataSourceWindows->Options.ChangedColor));
                        return std::pair { lists.IndexPropertiesLeft, lists.IndexPropertiesRight };
                    };
                }
                m_dataSourceWindows->attach(*trees);
            }
        }
        // The entry is complete at this point and is moved, not copied; nothing reads it
        // afterwards.
        m_detailPanes.push_back(std::move(entry));
    }
    // One handler serves the trees of all pages, so the page number decides where the chosen row
    // is shown.
    m_trees->setItemHandler(
        [this](int aRepository, compare_app::compare::ProjectSide aSide, int aRow) {
            const int side = int(compare_app::compare::sideIndex(aSide));
            // The programs page shows its choice in the code view, not in detail panes.
            if (aRepository == records::rpPrograms)
                ShowSelectedProgramDetails(side, aRow);
            else
                ShowSelectedRepositoryDetails(aRepository, side, aRow);
        });
    // The detail windows keep their own copy of the options. Taking it at this signal brings
    // settings changed since the last comparison into the windows opened next.
    connect(this, &TForm1::comparisonShown, this, [this] {
        if (m_dataSourceWindows)
            m_dataSourceWindows->Options = currentCompareOptions();
    });
    connect(this, &TForm1::comparisonCleared, this, [this] {
        for (const RepositoryDetailPanes &p : m_detailPanes)
            ClearRepositoryDetails(p.Repository);
        // Forgets the last pair, which the check box would otherwise try to show again out of a
        // comparison that is gone.
        m_lastShownDetails = {};
    });
    // Levelling or not changes the layout of the pair shown: it is shown again.
    connect(cbALignLines, &QCheckBox::toggled, this, [this] {
        // A row below 0 means that there is no pair to lay out again. Otherwise the whole display
        // routine runs, because the layout depends on the filled lists and the heights of the
        // panes.
        if (m_lastShownDetails.row >= 0)
            ShowSelectedRepositoryDetails(m_lastShownDetails.repository, m_lastShownDetails.side,
                                          m_lastShownDetails.row);
    });
}

// Answers null for a page without detail panes, such as the programs page. The pointer goes into
// m_detailPanes and holds as long as that vector does not grow, which happens in
// createDetailPanes.
const RepositoryDetailPanes *TForm1::repositoryDetailPanes(int aRepositoryNumber) const
{
    for (const RepositoryDetailPanes &p : m_detailPanes) {
        if (p.Repository == aRepositoryNumber)
            return &p;
    }
    return nullptr;
}

DetailPanePair *TForm1::detailPanes(int aRepositoryNumber) const
{
    const RepositoryDetailPanes *p = repositoryDetailPanes(aRepositoryNumber);
    return p ? p->Panes : nullptr;
}

// Null has two causes: the page has no panes, or the section has no trees, as is the case with the
// comments.
ComparedTreePair *TForm1::detailTrees(int aRepositoryNumber, const QString &aSection) const
{
    const RepositoryDetailPanes *p = repositoryDetailPanes(aRepositoryNumber);
    if (!p)
        return nullptr;
    for (const auto &[section, trees] : p->Trees) {
        if (section == aSection)
            return trees;
    }
    return nullptr;
}

// Empties the data first and the display after it, since the trees are bound to these lists. A
// page that has lists but no panes still gets its lists cleared.
void TForm1::ClearRepositoryDetails(int aRepositoryNumber)
{
    if (compare_app::compare::RepositoryItemDetails *lists
        = m_projects.details.of(aRepositoryNumber))
        lists->clear();
    const RepositoryDetailPanes *p = repositoryDetailPanes(aRepositoryNumber);
    if (!p)
        return;
    for (const auto &entry : p->Trees)
        entry.second->clear();
    for (int side = 0; side < 2; ++side) {
        if (compare_app::views::ui::CommentPane *pane = p->Panes->commentPane(PaneOfSide(side)))
            pane->setComment(QString());
    }
    // Two empty texts also take away a message such as "Deleted" that the last pair may have left.
    p->Panes->showTexts(QString(), QString());
}

// Works in a fixed order: find both rows, fill and compare the lists, fill the panes, measure and
// lay them out, and only then decide between contents and a text. Each step reads what the one
// before it left, so they can't be swapped freely.
void TForm1::ShowSelectedRepositoryDetails(int aRepository, int aSide, int aRow)
{
    using namespace compare_app::compare;
    const RepositoryDetailPanes *entry = repositoryDetailPanes(aRepository);
    ComparedTreePair *items = m_trees->pair(aRepository);
    RepositoryItemDetails *lists = m_projects.details.of(aRepository);
    // The side is tested because it serves as an index into arrays of two and gives the other side
    // as 1 - aSide.
    if (!entry || !items || !lists || (aSide != 0 && aSide != 1))
        return;
    DetailPanePair *panes = entry->Panes;
    // A reference, so that the reset at the end reaches the tree pair's own flags.
    compare_app::views::ui::TreePressFlags &view = items->pressFlags();
    const int other = 1 - aSide;
    // Outside a command-line comparison a pair needs a row chosen on both sides.
    if (!compare_app::app::startupState().CommandLineDiffMode
        && items->tree(PaneOfSide(other))->selectedRow() < 0)
        return;

    // The busy mark and the held layout belong together. Each way out from here on has to undo
    // both, the early return for caption lines as well as the normal end.
    DetailsBusy = true;
    panes->setLayoutHeld(true);
    m_lastShownDetails = { aRepository, aSide, aRow };
    panes->hideContent();
    int rows[2];
    rows[aSide] = aRow;
    // Decides where the other side's row comes from. If row 5 is clicked on the left while row 9
    // is selected on the right, a pair from selections is 5 and 9; otherwise the same row number
    // is taken on both sides, 5 and 5.
    const bool fromSelection = view.PairFromSelections || m_state.PairFromSelections
        || (aRepository == records::rpModels && m_state.SingleProjectMode);
    // In a command-line comparison the selection may be -1 here; detailRowFacts then reports that
    // side as not existing.
    rows[other] = fromSelection ? items->tree(PaneOfSide(other))->selectedRow() : aRow;
    // Index 0 is the left side and 1 the right, whichever of them was clicked. The texts further
    // down depend on this.
    const DetailRowFacts facts[2] = { detailRowFacts(m_projects.lists, aRepository, 0, rows[0]),
                                      detailRowFacts(m_projects.lists, aRepository, 1, rows[1]) };
    // A caption line names no item that could be compared, so the hold is released and the routine
    // ends with the contents hidden.
    if (aRepository == records::rpDataSources && (facts[0].header || facts[1].header)) {
        DetailsBusy = false;
        panes->setLayoutHeld(false);
        return;
    }

    // The lists are emptied before the fill because a side without an item is not filled at all,
    // and would otherwise still show the item chosen before.
    lists->clear();
    for (const auto &trees : entry->Trees)
        trees.second->clear();
    // Starts from the options with the repositories loaded and adds the window's current colours.
    // The fill and the comparison must get the same set.
    foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
    colors().storeIn(options);
    for (int side = 0; side < 2; ++side) {
        // An id of 0, a blank row or a row outside the list leaves the side unfilled.
        if (facts[side].exists && facts[side].key.id > 0 && !facts[side].blank)
            FillItemDetails(m_projects.details, aRepository, m_look.side(PaneOfSide(side)),
                            facts[side].key, options);
    }
    // With only one side filled there is nothing to compare it with, so its rows stay as the fill
    // left them.
    if (lists->Shown[0] && lists->Shown[1])
        CompareItemDetails(m_projects.details, aRepository, options, m_look.sides());
    // Every caption in its style again, whatever fonts the window was given since.
    for (int side = 0; side < 2; ++side) {
        for (const QString &section : panes->side(PaneOfSide(side))->sections())
            compare_app::views::ui::StyleSectionCaption(
                panes->side(PaneOfSide(side))->captionOf(section));
    }
    FillDetailDisplayTexts(m_projects.details, aRepository, m_look.sides(),
                           { m_trees->GetSelectedModelFlowISN(PaneOfSide(0)),
                             m_trees->GetSelectedModelFlowISN(PaneOfSide(1)) });

    // The contents: trees and comments from the lists as they now stand, all of one width, the
    // comments as high as their text needs at that width.
    for (const auto &[section, trees] : entry->Trees) {
        // The height is set from the number of rows the section has on that side, so 3 rows on the
        // left and 7 on the right give trees of different height.
        trees->fill();
        for (int side = 0; side < 2; ++side) {
            platform::VirtualTree *tree = trees->tree(PaneOfSide(side));
            tree->setFixedHeight(compare_app::views::ui::FitTreeHeight(
                tree, DetailSectionRowCount(*lists, aRepository, PaneOfSide(side), section)));
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (compare_app::views::ui::CommentPane *comment = panes->commentPane(PaneOfSide(side)))
            comment->setComment(lists->Comments[side]);
    }
    // The widths must be final before the next loop asks for the comments' heights, since a
    // narrower pane wraps the same text into more lines.
    panes->fitWidths();
    for (int side = 0; side < 2; ++side) {
        if (compare_app::views::ui::CommentPane *comment = panes->commentPane(PaneOfSide(side)))
            comment->applyRequestedHeight();
    }
    // The colour marks a difference between the two comments, so both panes take it or neither
    // does.
    if (lists->Shown[0] && lists->Shown[1]
        && CommentsTakeChangedColor(lists->Comments[0], lists->Comments[1])) {
        for (int side = 0; side < 2; ++side)
            panes->commentPane(PaneOfSide(side))
                ->setPaneColor(compare_app::views::ui::ColorOfStored(colors().ChangedColor));
    }
    // Comes after all heights are set, with the check box deciding whether the sections are
    // levelled between the sides.
    panes->applyLayout(
        LayoutDetailSections(m_projects.details, aRepository, cbALignLines->isChecked()));
    DetailsBusy = false;
    panes->setLayoutHeld(false);

    // The panes, or a text where a side has no item or nothing is to be shown.
    const bool bothItems = facts[0].exists && facts[1].exists && facts[0].key.id > 0
        && facts[1].key.id > 0 && !facts[0].blank && !facts[1].blank;
    // A pair of items shows the sections in which they differ, or a text when they do not
    // differ at all; an item on one side only shows a text.
    bool showText = !bothItems;
    const QStringList changedSections = ChangedDetailSections(m_projects.details, aRepository);
    if (!showText) {
        showText = changedSections.isEmpty();
        if (!showText)
            panes->ShowOnlySections(changedSections);
    }
    // Can hold only when showText is true as well, because both follow from an empty list of
    // changed sections. It merely selects a different text.
    const bool subsChanged = aRepository == records::rpMenus && bothItems
        && changedSections.isEmpty() && (facts[0].changedBelow || facts[1].changedBelow);
    if (showText || subsChanged) {
        QString texts[2];
        if (subsChanged) {
            texts[0] = texts[1]
                = foundation::TranslateUIText(QStringLiteral("Menu has changes in submenus."));
        } else {
            // Only the left row's mark is read, and the order of the three tests matters. A blank
            // left row with an empty mark first gets "No changes found" on both sides; the last
            // test then clears the left and puts "Added" on the right. A mark of "D" sets the left
            // text alone. With any other mark on a row that is not blank, both texts stay empty.
            if (facts[0].mark.isEmpty())
                texts[0] = texts[1]
                    = foundation::TranslateUIText(QStringLiteral("No changes found"));
            if (facts[0].mark == QLatin1String("D"))
                texts[0] = foundation::TranslateUIText(QStringLiteral("Deleted"));
            if (facts[0].blank || facts[0].mark == QLatin1String("A")) {
                texts[0].clear();
                texts[1] = foundation::TranslateUIText(QStringLiteral("Added"));
            }
        }
        panes->showTexts(texts[0], texts[1]);
    } else {
        panes->showContent();
    }
    panes->StackPanes();
    // Prev/Next change walk the changed rows of the pair shown, and nothing when only a text is.
    if (showText || subsChanged) {
        // The records of the pair shown before have to go, or Prev/Next would still step through
        // them. The buttons are updated after that, so that they follow the emptied list.
        m_projects.changes.DetailChanges.clear();
        UpdateDetailChangeButtons(0);
    } else {
        BuildDetailChangeRecords(detailChangeKind(aRepository));
    }
    if (const RepositoryPage *page = repositoryPage(aRepository)) {
        page->BottomPanel->show();
        page->Splitter->show();
        // A panel shown for the first time gets the lower half of the page.
        const QList<int> sizes = page->Splitter->sizes();
        // A lower size of 0 means the panel has had no room yet; any other size is kept as it is.
        // A total of 601 is split into 300 and 301, the second part taking the remainder so that
        // no pixel is lost.
        if (sizes.size() == 2 && sizes[1] == 0) {
            const int total = sizes[0] + sizes[1];
            page->Splitter->setSizes({ total / 2, total - total / 2 });
        }
    }
    // The request to pair by selection counts for one display. Left standing, it would make the
    // next click pair with the old selection instead of the same row.
    view.PairFromSelections = false;
    m_state.PairFromSelections = false;
}

void TForm1::ShowSelectBothSidesHint()
{
    const QString hint
        = foundation::TranslateUIText(QStringLiteral("Select both sides to compare"));
    for (const RepositoryPage &p : m_pages) {
        // The test relies on the order of the repository numbers: pages numbered above rpCRR keep
        // their label, and so would a new page added behind it.
        if (p.Repository <= records::rpCRR && p.ChangesLabel)
            p.ChangesLabel->setText(hint);
    }
}

} // namespace compare_app::ui
