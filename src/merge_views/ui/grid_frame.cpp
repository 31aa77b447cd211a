/*
 * Shows one merge section in side-by-side panes, with a conflict count above and per-side detail
 * strips below. The frame does nothing useful until initialize has created its widgets, and the
 * methods that need them check for that first. Selecting a row turns that row's line on each side
 * into text entries, colours them by comparison with the ancestor and then reports the selection;
 * a take recounts the conflicts and rewrites the strips. Child controls go through the same frame,
 * but from four arrays bound to it and with no conflict count. A dialog wraps such a frame and can
 * get its answer from a hook in place of a modal wait.
 */
#include "merge_views/ui/grid_frame.h"

#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "foundation/ui/window_translation.h"
#include "merge/forms_merge.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "views/detail_line_props.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <QVBoxLayout>
#include <utility>
#include <vector>

#include <algorithm>

namespace merge_views::ui {

using views::ui::TranslateWindow;

using namespace records;

namespace {

QString gridTranslated(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromUtf8(aText));
}

// The source or the referenced half of every field of the relationship, joined by ", ".
QString relationshipFieldsText(int aSlot, int aRelationshipIsn, bool aSourceHalf)
{
    // A slot with no project side gives an empty text, so the caller then shows its caption with
    // nothing after it.
    const model::TComp_Data *side = text::sideOf(model::SideInSlot(aSlot));
    if (!side)
        return {};
    QStringList parts;
    // The side keeps the fields of its relationships in one list, so the ISN filter picks out this
    // one's. The parts keep the order of that list, which matters because the joined text is also
    // compared between sides.
    for (const TRelationshipField &f : side->DataRelationshipFields) {
        if (f.DataRelationships_ISN != aRelationshipIsn)
            continue;
        // The two halves of a field each carry their own criteria, so the source half may be a
        // column while the referenced half is a variable.
        const TDataSourceRelationshipFieldCriteria criteria
            = aSourceHalf ? f.SourceCriteria : f.ReferencesCriteria;
        const int table = aSourceHalf ? f.SourceTable_ISN : f.ReferencesTable_ISN;
        const int field = aSourceHalf ? f.SourceField : f.ReferencesField;
        const int variable = aSourceHalf ? f.SourceVariableVee : f.ReferencesVariableVee;
        // Any criteria other than fcColumn is described as a variable, in the form "Variable
        // [letters] name"; a column reads "Column #" followed by its number and name.
        if (criteria == fcColumn)
            parts << gridTranslated("Column") + QStringLiteral(" #")
                    + text::GetTableFieldNumberAndName(model::SideInSlot(aSlot), table, field);
        else
            parts << gridTranslated("Variable") + QStringLiteral(" [")
                    + text::GetSelectVariableLetters(model::SideInSlot(aSlot), 0, 0, variable)
                    + QStringLiteral("] ")
                    + text::GetVariableName(model::SideInSlot(aSlot), 0, 0, variable, 0);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Puts the strips into a new holder widget with a column of side names to their left. The strips
// move under the holder on both paths, so the holder owns them afterwards and the caller only has
// to place the returned widget.
QWidget *LabelledDetailStrips(DetailStrips *aStrips, QWidget *aParent, FileHeaderGroup *aHeaders)
{
    auto *holder = new QWidget(aParent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // The group's details labels name the sides with the run's captions.
    if (QWidget *details = aHeaders != nullptr ? aHeaders->detailsLabelsBesideStrips(
                               aStrips->strip(msLeft)->lineHeight(), aStrips->frameWidth())
                                               : nullptr) {
        details->setParent(holder);
        aStrips->setParent(holder);
        row->addWidget(details);
        row->addWidget(aStrips, 1);
        return holder;
    }
    // Without ready-made labels the column is built here. The top margin equals the strips' frame
    // width and there is no spacing, so label positions depend only on the line heights: with a
    // frame of 1 and lines of 20, the labels start at 1, 21, 41 and 61.
    auto *labels = new QWidget(holder);
    auto *column = new QVBoxLayout(labels);
    column->setContentsMargins(0, aStrips->frameWidth(), 0, 0);
    column->setSpacing(0);
    // The sides are named as the file headers above the panes name them, in every window. The
    // captions come translated: the labels pass the translator while empty, so that the window's
    // own translation leaves their texts alone.
    std::vector<std::pair<QLabel *, TMrgSide>> named;
    // The order of this table is the order of the labels from top to bottom.
    const std::pair<TMrgSide, const char *> sides[] = { { msLeft, "GridDetailsServerLbl" },
                                                        { msBase, "GridDetailsBaseLbl" },
                                                        { msRight, "GridDetailsLocalLbl" },
                                                        { msResult, "GridDetailsMergedLbl" } };
    for (const auto &[side, objectName] : sides) {
        auto *label = new QLabel(labels);
        label->setObjectName(QLatin1String(objectName));
        label->setFixedHeight(aStrips->strip(side)->lineHeight());
        column->addWidget(label);
        named.emplace_back(label, side);
    }
    // The stretch takes the spare height, which keeps the labels packed at the top when the holder
    // grows.
    column->addStretch(1);
    foundation::ui::TranslateFrameComponents(labels);
    for (const auto &[label, side] : named)
        label->setText(SideCaptionText(side));
    aStrips->setParent(holder);
    row->addWidget(labels);
    row->addWidget(aStrips, 1);
    return holder;
}

std::vector<GridDetailEntry> RelationshipDetailEntries(const TMrgCommon &aLine, int aSlot)
{
    if (aLine.BlankLine)
        return {};
    // The filler test above has to come first, because the relationship record is dereferenced
    // here without a check.
    const TDataRepositoryRelationship &r = *aLine.Relationship();
    const auto entry = [](const char *aLabel, const QString &aValue, const QString &aCompare) {
        return GridDetailEntry { gridTranslated(aLabel) + QStringLiteral(": ") + aValue, aCompare };
    };
    // The position of an entry is its identity: showRelationshipDetails compares entry i of one
    // side with entry i of another. Table entries are compared by ISN and the type by its number,
    // so a table with another name but the same ISN counts as unchanged.
    std::vector<GridDetailEntry> entries {
        entry("Name", r.Name, r.Name),
        entry("Source Table",
              text::GetTableNumberAndName(model::SideInSlot(aSlot), r.SourceTable_ISN),
              QString::number(r.SourceTable_ISN)),
        entry("Type", GetRelationshipCardinalityText(r.RelType, false), QString::number(r.RelType)),
        entry("Referenced Table",
              text::GetTableNumberAndName(model::SideInSlot(aSlot), r.ReferencesTable_ISN),
              QString::number(r.ReferencesTable_ISN)),
        entry("Comment", r.Comment, r.Comment),
    };
    const QString current = gridTranslated("Current Table") + QStringLiteral(":  ")
        + relationshipFieldsText(aSlot, r.ISN, true);
    const QString referenced = gridTranslated("Referenced Table") + QStringLiteral(":  ")
        + relationshipFieldsText(aSlot, r.ISN, false);
    // These two are compared by the text they show, so a differing column or variable name counts
    // as a change here.
    entries.push_back({ current, current });
    entries.push_back({ referenced, referenced });
    return entries;
}

GridFrame::GridFrame(QWidget *aParent)
    : QWidget(aParent)
{ }

GridFrame::~GridFrame() = default;

void GridFrame::initialize(TSection aSection)
{
    // A second call would build another set of panes and handlers, so the first section stays for
    // the life of the frame.
    if (m_panes)
        return;
    m_section = aSection;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Filled with the counts once a section is loaded.
    m_conflicts = new QLabel(this);
    m_conflicts->setObjectName(QStringLiteral("MrgDataConflictsNo"));
    // The child controls have no conflicts of their own to count.
    m_conflicts->setVisible(aSection != sFormItems);
    layout->addWidget(m_conflicts);
    m_panes = new DetailSectionPanes(aSection, false, this);
    // The screens may have been set before the panes existed; setResolutionScreens only stored
    // them then, and they are handed over here.
    m_panes->setResolutionScreens(m_screens);
    // The strips are filled before RowSelected runs, so a listener already finds them describing
    // the new row. RowSelected may be unset, and calling an empty std::function would throw, hence
    // the test.
    m_panes->setRowHandler([this](int aRow) {
        if (m_section == sFormItems)
            showFormItemDetails(aRow);
        else
            showRelationshipDetails(aRow);
        if (RowSelected)
            RowSelected(m_panes->reportedSide(), aRow);
    });
    // A take can change both the open conflicts and the Result line, so the count and the details
    // are brought up to date together.
    m_panes->setTakeHandler([this](int aRow) {
        refresh();
        showRelationshipDetails(aRow);
    });
    layout->addWidget(m_panes, 1);
    // Stays null for a section without header options, which makes LabelledDetailStrips build
    // labels of its own.
    FileHeaderGroup *headers = nullptr;
    if (const std::optional<FileHeaderGroupOptions> options = FileHeaderGroupOf(aSection))
        headers = m_panes->showFileHeaders(*options);
    m_strips = new DetailStrips(this);
    layout->addWidget(LabelledDetailStrips(m_strips, this, headers));
}

void GridFrame::setResolutionScreens(merge::ResolutionScreens *aScreens)
{
    m_screens = aScreens;
    if (m_panes)
        m_panes->setResolutionScreens(aScreens);
}

void GridFrame::prepareData()
{
    if (m_panes)
        m_panes->fill(0);
}

void GridFrame::prepareData(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                            const MrgLines &aResult)
{
    if (!m_panes)
        return;
    // The panes receive the address of m_bound, so the lines are kept in a member that outlives
    // this call. Binding comes before fill, which has to read from the new arrays.
    m_bound.Left = aLeft.share();
    m_bound.Right = aRight.share();
    m_bound.Base = aBase.share();
    m_bound.Result = aResult.share();
    m_panes->bind(&m_bound);
    m_panes->fill(0);
}

void GridFrame::resetData()
{
    if (m_panes)
        m_panes->refresh();
}

void GridFrame::clear()
{
    // The panes, the strips and the conflict label are all created by initialize, so this one test
    // covers the three of them.
    if (!m_panes)
        return;
    m_panes->clear();
    m_strips->ClearLineDetails();
    m_conflicts->hide();
}

void GridFrame::refresh()
{
    // Form items leave early because initialize hid their label, and the show() at the end would
    // bring it back.
    if (!m_conflicts || m_section == sFormItems)
        return;
    const int all = merge::UpdateSectionConflictsCount(0, 0, m_section, false);
    const int open = merge::UpdateSectionConflictsCount(0, 0, m_section, true);
    if (all == 0) {
        m_conflicts->hide();
        return;
    }
    // With 3 conflicts of which 3 are open the label ends in "3"; with 1 open it ends in "1 (3)",
    // and with none open in "0 (3)". It disappears only when the total itself is zero.
    QString count = QString::number(all);
    if (open != all)
        count = QStringLiteral("%1 (%2)").arg(open).arg(all);
    m_conflicts->setText(gridTranslated("Conflicts") + QStringLiteral(": ") + count);
    m_conflicts->show();
}

// Describes row aRow of all four panes. The same row number is used on each side, so the panes'
// lines have to be aligned; a side without a line there, or with a filler, leaves its strip empty.
void GridFrame::showRelationshipDetails(int aRow)
{
    if (!m_strips)
        return;
    // Entries are appended below, so the old ones must go first.
    m_strips->ClearLineDetails();
    const auto entriesOf = [&](TMrgSide aSide) -> std::vector<GridDetailEntry> {
        const DetailLinesSource *source = m_panes->paneSource(aSide);
        const TMrgCommon *line = source ? source->line(aRow) : nullptr;
        return line ? RelationshipDetailEntries(*line, SlotOfSide(aSide))
                    : std::vector<GridDetailEntry> {};
    };
    const std::vector<GridDetailEntry> left = entriesOf(msLeft);
    const std::vector<GridDetailEntry> base = entriesOf(msBase);
    const std::vector<GridDetailEntry> right = entriesOf(msRight);
    // The Result line is described in the slot of the side its stored take names.
    std::vector<GridDetailEntry> result;
    const MrgPointers pointers = merge::GetMrgResultPointers(0, 0, m_section);
    const DetailLinesSource *resultSource = m_panes->paneSource(msResult);
    // The take pointers and the pane's lines come from different places, so the row is checked
    // against the pointers before indexing and the line itself is tested for null.
    if (aRow >= 0 && aRow < int(pointers.size()) && resultSource)
        if (const TMrgCommon *line = resultSource->line(aRow))
            result = RelationshipDetailEntries(*line,
                                               SlotOfTake(pointers[std::size_t(aRow)].TakeLine));

    const std::size_t count = std::max({ left.size(), right.size(), base.size(), result.size() });
    // A side without an entry at i compares with the last text it had.
    QString leftText, rightText, baseText;
    // Left and right are each compared with the ancestor, not with each other. For a relationship
    // that exists only on the left, baseText stays empty throughout: the name is coloured as
    // changed, while an empty comment equals the empty base text and stays unchanged.
    for (std::size_t i = 0; i < count; ++i) {
        if (i < left.size())
            leftText = left[i].ToCompare;
        if (i < right.size())
            rightText = right[i].ToCompare;
        if (i < base.size())
            baseText = base[i].ToCompare;
        const QColor leftColour
            = leftText != baseText ? kDetailChangedColour : kDetailUnchangedColour;
        const QColor rightColour
            = rightText != baseText ? kDetailChangedColour : kDetailUnchangedColour;
        if (i < left.size())
            m_strips->strip(msLeft)->appendProperty(left[i].ToShow, leftColour);
        if (i < base.size())
            m_strips->strip(msBase)->appendProperty(base[i].ToShow);
        if (i < right.size())
            m_strips->strip(msRight)->appendProperty(right[i].ToShow, rightColour);
        if (i < result.size())
            m_strips->strip(msResult)->appendProperty(result[i].ToShow);
    }
    m_strips->FitDetailPanesWidth();
}

// The counterpart of showRelationshipDetails for controls. Entries are matched by property ID
// instead of by position, since two sides need not list the same properties in the same order.
void GridFrame::showFormItemDetails(int aRow)
{
    if (!m_strips)
        return;
    m_strips->ClearLineDetails();
    const auto entriesOf = [&](TMrgSide aSide) -> std::vector<TDetailLineProp> {
        const DetailLinesSource *source = m_panes->paneSource(aSide);
        const TMrgCommon *line = source ? source->line(aRow) : nullptr;
        return line ? FormItemDetailEntries(*line, SlotOfSide(aSide))
                    : std::vector<TDetailLineProp> {};
    };
    const std::vector<TDetailLineProp> left = entriesOf(msLeft);
    const std::vector<TDetailLineProp> base = entriesOf(msBase);
    const std::vector<TDetailLineProp> right = entriesOf(msRight);
    // No take pointers come with the controls: the Result is described as the side its line
    // takes (the ancestor where it takes none).
    std::vector<TDetailLineProp> result;
    // A filler or absent Result line leaves the Result strip empty.
    if (const TMrgCommon *line = m_panes->paneSource(msResult)->line(aRow);
        line && !line->BlankLine)
        result = line->TakeLine == tlLeft ? left : line->TakeLine == tlRight ? right : base;

    // An empty aRed is allowed and gives each entry the unchanged colour.
    const auto write = [&](TMrgSide aSide, const std::vector<TDetailLineProp> &aEntries,
                           const std::function<bool(const TDetailLineProp &)> &aRed) {
        for (const TDetailLineProp &entry : aEntries)
            m_strips->strip(aSide)->appendProperty(
                entry.ToShow, aRed && aRed(entry) ? kDetailChangedColour : kDetailUnchangedColour);
    };
    // The returned predicate holds a reference to the list, so that list must live as long as the
    // predicate. The base vector does, as a local of this method.
    const auto differs = [](const std::vector<TDetailLineProp> &aList) {
        return [&aList](const TDetailLineProp &aEntry) {
            return views::DetailPropDiffers(aList, aEntry.PropertyNameID, aEntry.ToCompare);
        };
    };
    write(msLeft, left, differs(base));
    write(msRight, right, differs(base));
    // An ancestor entry is coloured when either side differs from it, so a property edited on the
    // left alone is marked on the left and in the base, but not on the right.
    write(msBase, base, [&](const TDetailLineProp &aEntry) {
        return views::DetailPropDiffers(left, aEntry.PropertyNameID, aEntry.ToCompare)
            || views::DetailPropDiffers(right, aEntry.PropertyNameID, aEntry.ToCompare);
    });
    // The Result gets no predicate and is therefore shown without change colours.
    write(msResult, result, {});
    m_strips->FitDetailPanesWidth();
}

std::vector<TDetailLineProp> FormItemDetailEntries(const TMrgCommon &aLine, int aSlot)
{
    if (aLine.BlankLine)
        return {};
    // The property lines the merge filled; a line without them gets them from the side's
    // loaded control.
    std::vector<TMrgFormItemProperty> properties = aLine.FormItem()->Properties;
    // The builder works on an array of lines, so the line is put into an array of one and its
    // properties are read back from index 0.
    if (properties.empty()) {
        MrgLines one;
        one.rows().push_back(aLine);
        merge::BuildFormItemPropertyLines(aSlot, one);
        properties = one[0].FormItem()->Properties;
    }
    std::vector<TDetailLineProp> entries;
    entries.reserve(properties.size());
    for (const TMrgFormItemProperty &p : properties) {
        QString value;
        // Only the exact values "Y" and "N" become words, whatever the property; anything else, a
        // lower-case "y" included, goes through the formatter.
        if (p.PropValue == QLatin1String("Y"))
            value = gridTranslated("Yes");
        else if (p.PropValue == QLatin1String("N"))
            value = gridTranslated("No");
        else
            value = text::FormatPropertyValue(model::SideInSlot(aSlot), p.PropName, p.PropValue,
                                              QString(), text::TReferenceContext {});
        TDetailLineProp entry;
        entry.PropName = p.PropName;
        // The ID, not the display name, is what showFormItemDetails uses to find the same property
        // on another side.
        entry.PropertyNameID = foundation::GetDisplayItemPropertyID(p.PropName);
        entry.ToShow
            = text::GetPropertyDisplayName(p.PropName, true) + QStringLiteral(": ") + value;
        // The comparison uses the stored value, or the separate compare value where the flag asks
        // for it, so translation and formatting of the shown text cannot create a difference.
        entry.ToCompare = p.ComparePropValueForCompare ? p.PropValueForCompare : p.PropValue;
        entries.push_back(entry);
    }
    return entries;
}

namespace {

// One hook serves all windows of the process. As a function-local static it is constructed on
// first use and so does not depend on the order of static initialisation.
ChildControlsWindow::AnswerHook &childControlsHook()
{
    static ChildControlsWindow::AnswerHook hook;
    return hook;
}

} // namespace

ChildControlsWindow::ChildControlsWindow(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Child controls"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    // In a dialog a push button is auto-default, and Enter would press it; this keeps Enter from
    // closing the window.
    m_close->setAutoDefault(false);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, [this] { reject(); });
    // The frame made below translates its own captions.
    TranslateWindow(this);
    m_frame = new GridFrame(this);
    m_frame->initialize(sFormItems);
    // The frame is created last but belongs above the buttons, hence the insertion at index 0; the
    // stretch gives it the spare height.
    layout->insertWidget(0, m_frame, 1);
}

// Passing an empty hook brings back the normal modal wait.
void ChildControlsWindow::setAnswerHook(AnswerHook aHook)
{
    childControlsHook() = std::move(aHook);
}

int ChildControlsWindow::showControls(const MrgLines &aLeft, const MrgLines &aRight,
                                      const MrgLines &aBase, const MrgLines &aResult)
{
    m_frame->prepareData(aLeft, aRight, aBase, aResult);
    // The flag is added to the current state, so other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!childControlsHook())
        return exec();
    // Clears the result of an earlier showing, since result() is what is returned below.
    setResult(0);
    show();
    // Lets the pending show and layout events run before the hook looks at the window.
    QApplication::processEvents();
    const int answer = childControlsHook()(*this);
    // If the hook has already closed the window, that result stands and its return value is
    // dropped. A hook that returns 1 with the window open yields 1; one that rejects the dialog
    // and then returns 1 yields 0.
    if (isVisible())
        done(answer);
    return result();
}

} // namespace merge_views::ui
