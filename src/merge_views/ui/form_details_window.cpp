/*
 * Runs the window that merges one form of a task, with four previews above, stacked panes of
 * property, control and tag lines below, and strips describing the current line. A session starts
 * with load, which opens the form's working lines, prepares their texts, paints the previews and
 * fills the panes; later takes reach the screen through storeChanged. The window works on the
 * global merge state, so the working sets must belong to the loaded form. OpenFormDetails leaves
 * the takes to the user, while TakeFormFromBranch clicks the same take buttons unseen, and both
 * mark the form's row as taken only once no conflict inside it is left.
 */
#include "merge_views/ui/form_details_window.h"

#include "compare/form_item_texts.h"
#include "foundation/app_control.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "merge/forms_merge.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge_views/form_details_texts.h"
#include "merge_views/merged_form_painter.h"
#include "merge_views/ui/branch_windows.h"
#include "merge_views/ui/detail_section_panes.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "platform/ui/virtual_tree.h"
#include "records/project_slots.h"
#include "text/form_texts.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "views/ui/check_window_support.h"
#include "views/ui/form_painter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <optional>

namespace merge_views::ui {

using namespace records;

namespace {

// The two arrays run in parallel: the captions go to buildStack in the order in which the sections
// go to the base class, so a section added here needs its caption at the same place.
constexpr TSection FormDetailSections[] = { sFormProperties, sFormItems, sFormTags };
const char *const FormDetailCaptions[] = { "Properties", "Controls", "Tags table" };
// Left to right on the screen, as the panes below them.
constexpr TMrgSide FormPreviewOrder[] = { msLeft, msBase, msRight, msResult };

// One hook serves all windows of this class. Being a local static, it is made on first use,
// whatever the order in which files are initialised.
FormDetailsWindow::AnswerHook &formAnswerHook()
{
    static FormDetailsWindow::AnswerHook hook;
    return hook;
}

// Sides count from 1 and the arrays of this window from 0. The public getters check the index for
// 0 to 3; other callers must pass one of the four sides.
int formSideIndex(TMrgSide aSide)
{
    return int(aSide) - 1;
}

// The phrase is looked up by its English text, so changing a literal passed here also changes the
// key of its translation.
QString formTranslated(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromUtf8(aText));
}

// The side names of the pane headers, so that every window calls a side by one name: the
// captions the start-up was given, else the usual ones.
QString previewCaption(TMrgSide aSide)
{
    const foundation::TFileCaptions given = foundation::AppCtrl().FileCaptions;
    const foundation::TFileCaptions usual = foundation::DefaultFileCaptions();
    const auto caption = [](const QString &aGiven, const QString &aUsual) {
        // The colon is added after the translation, so the phrase is looked up without it. A
        // caption given at start-up goes through the translation as well.
        return foundation::TranslatePhrase(aGiven.isEmpty() ? aUsual : aGiven) + QLatin1Char(':');
    };
    switch (aSide) {
    case msLeft:
        return caption(given.LeftFileCaption, usual.LeftFileCaption);
    case msBase:
        return caption(given.BaseFileCaption, usual.BaseFileCaption);
    case msRight:
        return caption(given.RightFileCaption, usual.RightFileCaption);
    default:
        return caption(given.MergedFileCaption, usual.MergedFileCaption);
    }
}

// The pointer leads into the working set of the forms, not to a copy. It is null when there is no
// such set or the row lies outside the lines of that side; any side other than the three inputs
// means the Result.
const TMrgCommon *formLineOf(TMrgSide aSide, int aRow)
{
    const merge::SectionArrays *forms = merge::WorkingSet(sForms);
    if (!forms || aRow < 0)
        return nullptr;
    const MrgLines &lines = aSide == msLeft ? forms->Left
        : aSide == msRight                  ? forms->Right
        : aSide == msBase                   ? forms->Base
                                            : forms->Result;
    return aRow < int(lines.size()) ? &lines[std::size_t(aRow)] : nullptr;
}

// The Result has no input slot of its own, so it shares the ancestor's: texts of Result lines are
// looked up in the ancestor's data.
int formSlotOfSide(TMrgSide aSide)
{
    return aSide == msLeft ? kSourceBranchSlot
        : aSide == msRight ? kTargetBranchSlot
                           : kAncestorSlot;
}

// The options are read from the configuration at each call, so a changed setting takes effect with
// the next painting.
FormPaintOptions formPreviewOptions()
{
    FormPaintOptions options;
    ApplyMergeConfig(options, foundation::AppCtrl().MergeConfig);
    return options;
}

// The property lines of a control, as the child-controls frame describes them.
std::vector<TMrgFormItemProperty> formControlProperties(const TMrgCommon &aLine, int aSlot)
{
    std::vector<TMrgFormItemProperty> properties = aLine.FormItem()->Properties;
    // A line may come without property lines. They are then built in an array of one row, because
    // the builder works on whole arrays, and the caller's line keeps its empty list.
    if (properties.empty()) {
        MrgLines one;
        one.rows().push_back(aLine);
        merge::BuildFormItemPropertyLines(aSlot, one);
        properties = one[0].FormItem()->Properties;
    }
    return properties;
}

// IndexToData is the line's position in the display items of its own slot, so line and slot must
// belong together. A slot without data or an index outside the list gives null, and the caller
// then keeps the text it has.
const TDisplay_Item *formDisplayItemOf(int aSlot, const TMrgCommon &aLine)
{
    const model::TComp_Data *side = text::sideOf(model::SideInSlot(aSlot));
    const int index = aLine.IndexToData;
    if (!side || index < 0 || index >= int(side->Display_Items.size()))
        return nullptr;
    return &side->Display_Items[std::size_t(index)];
}

} // namespace

// Takes the general entries of the control and rewrites their texts where this window shows more:
// field letters, custom lists, arguments, expression numbers and the changed name of MustInput.
// Entries and properties are matched by position alone, so both lists must keep the same order.
std::vector<TDetailLineProp> FormControlDetailEntries(const TMrgCommon &aLine, int aSlot,
                                                      const QString &aParentFormModel,
                                                      const QString &aBaseVersion)
{
    // This test has to come first, since the code below reads the control's data from the line.
    if (aLine.BlankLine)
        return {};
    const std::vector<TMrgFormItemProperty> properties = formControlProperties(aLine, aSlot);
    std::vector<TDetailLineProp> entries = FormItemDetailEntries(aLine, aSlot);
    const TMrgFormItem &item = *aLine.FormItem();
    const int program = aLine.Program_ID;
    const int task = aLine.Task_ID;
    const bool required = ShowsMustInputAsRequired(aBaseVersion, aParentFormModel);
    // The shorter list ends the loop; entries beyond the properties keep the text they came with.
    for (std::size_t i = 0; i < entries.size() && i < properties.size(); ++i) {
        TDetailLineProp &entry = entries[i];
        const TMrgFormItemProperty &p = properties[i];
        const QString caption = text::GetPropertyDisplayName(p.PropName, true);
        // Cuts the caption and the ": " after it from the front. With the caption "Width" and the
        // text "Width: 120", seven characters go and "120" remains; the end of the loop joins name
        // and value again in the same form.
        QString value = entry.ToShow.mid(caption.size() + 2);
        // A control without a Variable_ISN above 0 is tied to no field here and keeps the value of
        // its entry.
        if (p.PropName == QLatin1String("Data") && item.Variable_ISN > 0)
            value = text::GetFieldLetters(model::SideInSlot(aSlot), program, task,
                                          item.Variable_ISN, item.Variable_Parent_ISN);
        // The values of these list properties are built from the slot's data, found by the line's
        // program, task and item ids, instead of being taken from the entry's text.
        if (p.PropName == QLatin1String("Custom Properties")) {
            std::vector<TCustomProperty> list;
            text::GetDisplayItemCustomProperties(model::SideInSlot(aSlot), program, task, list,
                                                 item.Item_Id, item.Display_ID);
            compare::BuildCustomPropertiesText(model::SideInSlot(aSlot), program, task, list, true,
                                               value);
        } else if (p.PropName == QLatin1String("Custom Validators")) {
            std::vector<TCustomValidator> list;
            text::GetDisplayItemCustomValidators(model::SideInSlot(aSlot), program, task, list,
                                                 item.Item_Id, item.Display_ID);
            compare::BuildCustomValidatorsText(model::SideInSlot(aSlot), program, task, list, true,
                                               value);
        } else if (p.PropName == QLatin1String("Arguments")) {
            if (const TDisplay_Item *shown = formDisplayItemOf(aSlot, aLine))
                compare::BuildArgumentsText(model::SideInSlot(aSlot), program, task,
                                            shown->Arguments, value);
        }
        // The property holds the expression's ISN, while the user is shown its ID, so it is
        // translated first. An ID of 12 turns "Yes" into "Yes [Exp #12]"; when no ID above 0 is
        // found, nothing is added.
        if (p.Expression > 0) {
            const int id = text::GetExpressionIDByFlowISN(model::SideInSlot(aSlot), program, task,
                                                          p.Expression);
            if (id > 0)
                value += QStringLiteral(" [") + formTranslated("Exp") + QStringLiteral(" #")
                    + QString::number(id) + QStringLiteral("]");
        }
        QString name = caption;
        // Name and property ID change together, while the value stays. The tests above look at p,
        // not at the entry, so the new name does not disturb them. showLineDetails passes the same
        // model and version for all sides, so the sides agree on the name.
        if (required && p.PropName == QLatin1String("MustInput")) {
            entry.PropName = QStringLiteral("Required");
            entry.PropertyNameID = foundation::GetDisplayItemPropertyID(entry.PropName);
            name = text::GetPropertyDisplayName(entry.PropName, true);
        }
        entry.ToShow = name + QStringLiteral(": ") + value;
    }
    return entries;
}

FormDetailsWindow::FormDetailsWindow(QWidget *aParent)
    : StackedDetailWindow({ std::begin(FormDetailSections), std::end(FormDetailSections) },
                          sFormItems, FormDetailsSaved, aParent)
{
    setWindowTitle(formTranslated("Form details"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto *layout = new QVBoxLayout(this);
    conflictsLabel()->setText(formTranslated("Conflicts") + QStringLiteral(": ?"));
    conflictsLabel()->setObjectName(QStringLiteral("MrgFormDetailsConflictsNo"));
    layout->addWidget(conflictsLabel());

    // Above, the four previews side by side, each in a box of its own that scrolls with the
    // others; below, the form's lines, stacked in one box.
    m_splitter = new QSplitter(Qt::Vertical, this);
    auto *previewRow = new QSplitter(Qt::Horizontal, m_splitter);
    for (TMrgSide side : FormPreviewOrder) {
        // The arrays are filled by side number, not by place on the screen: the ancestor stands
        // second from the left but is stored under its own number, where the getters look for it.
        const std::size_t i = std::size_t(formSideIndex(side));
        auto *panel = new QWidget(previewRow);
        auto *panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        panelLayout->setSpacing(2);
        auto *caption = new QLabel(previewCaption(side), panel);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        panelLayout->addWidget(caption);
        auto *box = new QScrollArea(panel);
        box->setObjectName(QStringLiteral("MrgFormScrollBox%1").arg(int(side)));
        box->setFrameShape(QFrame::NoFrame);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto *image = new QLabel(box);
        image->setObjectName(QStringLiteral("MrgFormImage%1").arg(int(side)));
        image->setAlignment(Qt::AlignCenter);
        // A scroll area leaves the size of its widget alone unless told to resize it, so the fixed
        // size that setPreview gives the label decides how far the box scrolls.
        box->setWidget(image);
        panelLayout->addWidget(box, 1);
        previewRow->addWidget(panel);
        m_previewPanels[i] = panel;
        m_previewBoxes[i] = box;
        m_previews[i] = image;
        // Both bars are connected, and the box itself is passed along, so that
        // syncPreviewScrolling knows which one leads.
        for (QScrollBar *bar : { box->horizontalScrollBar(), box->verticalScrollBar() })
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, box](int) { syncPreviewScrolling(box); });
    }
    m_splitter->addWidget(previewRow);

    QStringList captions;
    for (const char *caption : FormDetailCaptions)
        captions << formTranslated(caption);
    m_splitter->addWidget(underFileHeaders(buildStack(captions, 2), FormDetailsHeaders()));
    // The panes must be made before the loop below attaches its guards and handlers to them.
    buildPanes();
    for (TSection section : FormDetailSections) {
        DetailSectionPanes *sectionPanes = panes(section);
        // A frame-set form is only taken whole: a click asks for the branch instead.
        sectionPanes->setTakeGuard([this](int) {
            // True lets the take go ahead, false drops the click. The test is made at the click
            // and not here, because one window is loaded with different forms in turn.
            if (!singleSideForm())
                return true;
            askForSide();
            // The question may have changed the takes, so the merged picture is drawn again
            // whatever the answer was.
            paintMergedPreview();
            return false;
        });
        // A table control shows its columns.
        if (section == sFormItems)
            for (TMrgSide side : { msLeft, msRight, msBase, msResult })
                sectionPanes->paneTree(side)->setDoubleClickHandler(
                    [this, side](int aRow, int) { showChildControls(side, aRow); });
    }
    // These factors share out the height gained or lost when the user resizes the window; the
    // heights at opening come from fitPreviewHeight.
    m_splitter->setStretchFactor(0, 2);
    m_splitter->setStretchFactor(1, 3);
    layout->addWidget(m_splitter, 1);

    layout->addWidget(buildStrips());
    layout->addLayout(buttonRow());
    saveButton()->setText(formTranslated("Save"));
    cancelButton()->setText(formTranslated("Cancel"));

    // load starts this timer and returns. It fires from the event loop, so the question comes up
    // over a window that is already on the screen instead of before it.
    m_forceSideTimer = new QTimer(this);
    m_forceSideTimer->setSingleShot(true);
    m_forceSideTimer->setInterval(100);
    connect(m_forceSideTimer, &QTimer::timeout, this, [this] {
        if (singleSideForm())
            askForSide();
    });
    // Leaves the user a second to see the outcome of the chosen side before the window closes as
    // saved. The visibility test keeps a window that was closed meanwhile from being ended twice.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(1000);
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            done(FormDetailsSaved);
    });
    resize(1480, 897);
}

FormDetailsWindow::~FormDetailsWindow() = default;

void FormDetailsWindow::setAnswerHook(AnswerHook aHook)
{
    formAnswerHook() = std::move(aHook);
}

// Gives an empty function when no hook is set, so the caller can test for it. The returned call
// looks the hook up when it runs, so a hook must still be set then, and it holds this window, so
// it must not outlive it.
std::function<int()> FormDetailsWindow::answerHookCall()
{
    if (!formAnswerHook())
        return {};
    return [this] { return formAnswerHook()(*this); };
}

// Walks from the task row to the form's column and on to the section, and gives null as soon as
// one step lies outside its vector. The pointer leads into those vectors and is lost when one of
// them grows or is replaced, so fetch it again after such a change.
TSectionData *FormDetailsWindow::storedSection(TSection aSection) const
{
    std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    const int column = formColumn();
    if (m_taskRow < 0 || m_taskRow >= int(store.size()) || column < 0)
        return nullptr;
    std::vector<TSectionArr> &forms = store[std::size_t(m_taskRow)].Form;
    if (column >= int(forms.size()))
        return nullptr;
    std::vector<TSectionData> &sections = forms[std::size_t(column)].Sections;
    return int(sections.size()) > int(aSection) ? &sections[std::size_t(aSection)] : nullptr;
}

QLabel *FormDetailsWindow::preview(TMrgSide aSide) const
{
    const int i = formSideIndex(aSide);
    return i >= 0 && i < 4 ? m_previews[std::size_t(i)] : nullptr;
}

QImage FormDetailsWindow::previewImage(TMrgSide aSide) const
{
    const int i = formSideIndex(aSide);
    return i >= 0 && i < 4 ? m_images[std::size_t(i)] : QImage();
}

const TFormItems &FormDetailsWindow::paintedItems(TMrgSide aSide) const
{
    // The shared empty list gives an unknown side something to refer to that lives as long as the
    // program.
    static const TFormItems none;
    const int i = formSideIndex(aSide);
    return i >= 0 && i < 4 ? m_items[std::size_t(i)] : none;
}

QScrollArea *FormDetailsWindow::previewBox(TMrgSide aSide) const
{
    const int i = formSideIndex(aSide);
    return i >= 0 && i < 4 ? m_previewBoxes[std::size_t(i)] : nullptr;
}

// Asks whether the panel was hidden by the layout, not whether it can be seen, so the answer also
// holds while the window itself is not shown, as in TakeFormFromBranch.
bool FormDetailsWindow::sideShown(TMrgSide aSide) const
{
    const int i = formSideIndex(aSide);
    return i >= 0 && i < 4 && !m_previewPanels[std::size_t(i)]->isHidden();
}

// Needs both the setting and a frame-set model. The model is set by load, so the answer belongs to
// the form loaded last.
bool FormDetailsWindow::singleSideForm() const
{
    return foundation::AppCtrl().MergeConfig.FrameFormsMergeSingleSide
        && IsFramesetFormModel(m_parentFormModel);
}

// Binds the window to another form. The steps depend on each other: the row members come first
// because the calls below work from them, and texts and pictures must be ready before the panes
// and the layout use them.
void FormDetailsWindow::load(int aTaskRow, int aFormRow, const QString &aParentFormModel)
{
    m_taskRow = aTaskRow;
    m_formRow = aFormRow;
    m_parentFormModel = aParentFormModel;
    // A timer left from the form before would ask about, or close, the new one.
    m_forceSideTimer->stop();
    m_closeTimer->stop();
    // The old pictures must go here, because paintMergedPreview keeps the picture it has when it
    // cannot draw a new one, and that would be the picture of the form before.
    for (std::size_t i = 0; i < 4; ++i) {
        m_images[i] = QImage();
        m_items[i].clear();
        m_previews[i]->clear();
    }
    // The takes are filed under the form's column.
    merge::mergeState().CurrentFormColumn = formColumn();
    openObject(aTaskRow, formColumn());
    // The sections with conflicts and changes of the task's forms.
    keepSectionSets(sForms);
    // Read once the form's sections are open; applySideLayout uses the kept answer.
    m_singleView = singleView();
    prepareDisplayTexts();
    saveStoreEntries();
    // The pictures come before the layout, since the width of a single view follows the ancestor's
    // picture and fitPreviewHeight needs the heights of all four.
    paintPreviews();

    for (DetailSectionPanes *panes : allPanes())
        panes->fill(aTaskRow, formColumn());
    applySideLayout();
    stack();
    // Follows applySideLayout, which may change the size of the window that the heights are shared
    // out from.
    fitPreviewHeight();
    updateConflictsLabel();
    scrollToTop();
    for (QScrollArea *box : m_previewBoxes) {
        box->horizontalScrollBar()->setValue(0);
        box->verticalScrollBar()->setValue(0);
    }
    if (singleSideForm())
        m_forceSideTimer->start();
}

// Writes the texts to be shown into the working lines of the four sides, which the panes then
// read. A side without lines for a section is skipped. Tag texts are prepared by side, the others
// by slot, which for the Result is the ancestor's.
void FormDetailsWindow::prepareDisplayTexts()
{
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        const int slot = formSlotOfSide(side);
        if (MrgLines *properties = WorkingLines(sFormProperties, side)) {
            PrepareFormPropertyTexts(*properties, slot);
            text::RecalcFormDimensionLines(properties->rows());
        }
        if (MrgLines *controls = WorkingLines(sFormItems, side))
            PrepareFormControlTexts(*controls, slot);
        if (MrgLines *tags = WorkingLines(sFormTags, side))
            PrepareFormTagTexts(*tags, side);
    }
}

bool FormDetailsWindow::singleView() const
{
    // A form that no branch changed has nothing to merge: the ancestor alone is shown.
    const merge::MergeProgress &progress = merge::mergeState().Progress;
    // One conflict or change in the form's own row or in one of its three sections is enough to
    // bring up all four sides.
    for (TSection s : { sForms, sFormProperties, sFormItems, sFormTags })
        if (progress.SectionsWithConflicts.test(std::size_t(s))
            || progress.SectionsWithChanges.test(std::size_t(s)))
            return false;
    return true;
}

// Chooses between three layouts: the two branches for a form taken whole, the ancestor alone for
// an unchanged form, and otherwise all four sides. The first wins over the second, so an unchanged
// frame-set form still shows its branches while the setting is on.
void FormDetailsWindow::applySideLayout()
{
    const bool frameset = singleSideForm();
    const bool single = !frameset && m_singleView;
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        const bool shown = frameset ? side == msLeft || side == msRight
            : single                ? side == msBase
                                    : true;
        m_previewPanels[std::size_t(formSideIndex(side))]->setVisible(shown);
        // Hides the panel around the tree and not just the tree, so that what stands in the panel
        // with it, such as a header placed above the pane, goes too.
        for (DetailSectionPanes *panes : allPanes())
            panes->paneTree(side)->parentWidget()->setVisible(shown);
    }
    // Four sides take the whole screen, so that the merged preview at the right is never cut
    // by the screen's edge; one or two sides open at their own width, centred.
    if (!frameset && !single) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Only the maximized flag is taken away, so other window states survive. It has to go before
    // the resize, which is meant for a normal window.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The ancestor alone gets its picture's width plus 40 pixels, but at least 600: a picture 500
    // wide would need 540 and gets 600, one 800 wide gets 840.
    if (frameset)
        resize(1000, height());
    else
        resize(std::max(600, m_images[std::size_t(formSideIndex(msBase))].width() + 40), height());
    views::ui::CenterOnScreen(this);
}

// A row that is missing or blank on the side gives ids with present unset. Callers must test
// present before they use the numbers.
FormDetailsWindow::FormIds FormDetailsWindow::formIdsOf(TMrgSide aSide) const
{
    FormIds ids;
    const TMrgCommon *line = formLineOf(aSide, m_formRow);
    if (!line || line->BlankLine)
        return ids;
    ids.present = true;
    ids.program = line->Program_ID;
    ids.task = line->Task_ID;
    ids.display = line->Form()->Display_ID;
    return ids;
}

FormDetailsWindow::FormIds FormDetailsWindow::mergedFormIds() const
{
    // The merged form is the ancestor's; a form the ancestor lacks is that of a branch.
    for (TMrgSide side : { msBase, msLeft, msRight }) {
        // The branches are tried in this order, so a form that both of them added without the
        // ancestor is drawn with the ids of the source branch.
        const FormIds ids = formIdsOf(side);
        if (ids.present)
            return ids;
    }
    return {};
}

// Keeps picture and label in step: the image is stored even when it is null, because the layout
// and the merged preview read their sizes from m_images.
void FormDetailsWindow::setPreview(TMrgSide aSide, const QImage &aImage)
{
    const std::size_t i = std::size_t(formSideIndex(aSide));
    m_images[i] = aImage;
    QLabel *label = m_previews[i];
    if (aImage.isNull()) {
        label->clear();
        // A size of zero leaves the box nothing to scroll, where the old size would leave empty
        // room behind.
        label->setFixedSize(0, 0);
        return;
    }
    label->setPixmap(QPixmap::fromImage(aImage));
    // The picture keeps two pixels of room on every side.
    label->setFixedSize(aImage.width() + 4, aImage.height() + 4);
}

// Moving the other boxes makes their bars report a change too, which calls this again; the flag
// stops that. Without it, a box with a smaller picture would pull the leading one back: scrolled
// to 300, a box that ends at 120 stops there and would send 120 to all the others.
void FormDetailsWindow::syncPreviewScrolling(QScrollArea *aScrolled)
{
    if (m_syncingPreviews)
        return;
    m_syncingPreviews = true;
    const int x = aScrolled->horizontalScrollBar()->value();
    const int y = aScrolled->verticalScrollBar()->value();
    for (QScrollArea *box : m_previewBoxes) {
        if (box == aScrolled)
            continue;
        box->horizontalScrollBar()->setValue(x);
        box->verticalScrollBar()->setValue(y);
    }
    m_syncingPreviews = false;
}

void FormDetailsWindow::fitPreviewHeight()
{
    // The previews take the room of the tallest one, at most half the window.
    int tallest = 0;
    for (const QImage &image : m_images)
        tallest = std::max(tallest, image.height());
    // The splitter may not have its final height before the window is shown, so half the window's
    // height is the least to reckon with.
    const int total = std::max(m_splitter->height(), height() / 2);
    // Adds the label's 4 pixels, two text lines for the caption and 10 more. With a total of 800
    // and a text height of 16, a picture 300 high gets 300 + 4 + 32 + 10 = 346 and the panes 454;
    // one 500 high would want 546 and is held at 400.
    const int wanted = std::min(tallest + 4 + 2 * fontMetrics().height() + 10, total / 2);
    m_splitter->setSizes({ wanted, std::max(total - wanted, 1) });
}

// Draws the three inputs from their own slots and collects the items painted on them for
// paintedItems. A side without the form gets a null picture, which empties its preview.
void FormDetailsWindow::paintPreviews()
{
    const FormPaintOptions options = formPreviewOptions();
    for (TMrgSide side : { msLeft, msBase, msRight }) {
        const FormIds ids = formIdsOf(side);
        TFormItems &items = m_items[std::size_t(formSideIndex(side))];
        items.clear();
        std::optional<QImage> picture;
        if (ids.present) {
            try {
                picture = DrawFormBitmap(formSlotOfSide(side), ids.program, ids.task, ids.display,
                                         options, items);
            } catch (...) {
                // The preview is lost; the window and its lines stay.
                picture.reset();
            }
        }
        setPreview(side, picture ? *picture : QImage());
    }
    // Comes last because it measures the three pictures just stored.
    paintMergedPreview();
}

void FormDetailsWindow::paintMergedPreview()
{
    const FormIds ids = mergedFormIds();
    if (!ids.present)
        return;
    // Width and height are sought separately and may come from different sides: pictures of 300 by
    // 500 and 400 by 200 give 400 by 500.
    SizePair largest;
    for (TMrgSide side : { msLeft, msBase, msRight }) {
        const QImage &image = m_images[std::size_t(formSideIndex(side))];
        largest.width = std::max(largest.width, image.width());
        largest.height = std::max(largest.height, image.height());
    }
    // Drawn into a local list, so that a painting that fails leaves both the old picture and the
    // items that belong to it.
    TFormItems items;
    std::optional<QImage> picture;
    try {
        picture = DrawMergedFormBitmap(kAncestorSlot, ids.program, ids.task, ids.display,
                                       formPreviewOptions(), largest, items);
    } catch (...) {
        picture.reset();
    }
    // Without a new picture the merged preview keeps the one it had.
    if (!picture)
        return;
    m_items[std::size_t(formSideIndex(msResult))] = std::move(items);
    setPreview(msResult, *picture);
}

// Describes one row on all four sides in the strips. The strips are cleared before the section is
// looked up, so a section without panes leaves them empty instead of showing the row before.
void FormDetailsWindow::showLineDetails(TSection aSection, int aRow)
{
    detailStrips()->ClearLineDetails();
    DetailSectionPanes *panes = this->panes(aSection);
    if (!panes)
        return;
    const auto entriesOf = [&](TMrgSide aSide) -> std::vector<TDetailLineProp> {
        const DetailLinesSource *source = panes->paneSource(aSide);
        // A side without a source or without a line in this row gives no entries, and its strip
        // stays empty.
        const TMrgCommon *line = source ? source->line(aRow) : nullptr;
        if (!line)
            return {};
        const int slot = formSlotOfSide(aSide);
        switch (aSection) {
        case sFormProperties:
            return FormPropertyDetailEntries(*line, slot);
        case sFormItems:
            return FormControlDetailEntries(*line, slot, m_parentFormModel, m_baseVersion);
        case sFormTags:
            return FormTagDetailEntries(*line);
        default:
            return {};
        }
    };
    std::vector<TDetailLineProp> left = entriesOf(msLeft);
    const std::vector<TDetailLineProp> base = entriesOf(msBase);
    std::vector<TDetailLineProp> right = entriesOf(msRight);
    // The branches are compared with the ancestor, so its entries must be complete by now; the
    // ancestor's own list is not marked.
    MarkChangedDetailEntries(left, base);
    MarkChangedDetailEntries(right, base);
    // The Result is described as the side its take names; the working take pointers follow
    // every take made here.
    std::vector<TDetailLineProp> result;
    if (const merge::SectionArrays *set = merge::WorkingSet(aSection);
        set && aRow >= 0 && aRow < int(set->Pointers.size())) {
        const TMrgTakeLine take = set->Pointers[std::size_t(aRow)].TakeLine;
        // A take that names neither branch shows the ancestor's entries. For a row outside the
        // take pointers the Result strip stays empty.
        result = take == tlLeft ? left : take == tlRight ? right : base;
    }
    const auto write
        = [&](TMrgSide aSide, const std::vector<TDetailLineProp> &aEntries, bool aMarks) {
              // The Result may be a copy of a branch's entries and carry their change marks, so
              // aMarks and not the entry alone decides whether the changed colour is used.
              for (const TDetailLineProp &entry : aEntries)
                  detailStrips()->strip(aSide)->appendProperty(
                      entry.ToShow,
                      aMarks && entry.Changed ? kDetailChangedColour : kDetailUnchangedColour);
          };
    write(msLeft, left, true);
    write(msBase, base, false);
    write(msRight, right, true);
    write(msResult, result, false);
    detailStrips()->FitDetailPanesWidth();
}

// Shows the controls inside table controls in a window of their own. The row clicked decides
// whether the window opens; the lines are drawn anew for the whole form on the three input sides.
// True means that the window was shown.
bool FormDetailsWindow::showChildControls(TMrgSide aTree, int aRow)
{
    DetailSectionPanes *controls = panes(sFormItems);
    const TMrgCommon *row = controls ? controls->paneSource(aTree)->line(aRow) : nullptr;
    if (!row || row->BlankLine || !merge::IsTableControlLine(*row))
        return false;
    bool shown = false;
    try {
        const FormPaintOptions painted = [] {
            FormPaintOptions options = formPreviewOptions();
            options.SuppressFormPreviews = true;
            return options;
        }();
        // The form is drawn for the list of items that the drawing fills in; the picture itself is
        // thrown away. A side without the form takes part with no lines.
        const auto sideLines = [&](TMrgSide aSide) {
            const FormIds ids = formIdsOf(aSide);
            if (!ids.present)
                return MrgLines {};
            TFormItems items;
            (void)DrawFormBitmap(formSlotOfSide(aSide), ids.program, ids.task, ids.display, painted,
                                 items);
            return merge::ConvertFormItemsToMrgLines(items);
        };
        MrgLines left = sideLines(msLeft);
        MrgLines base = sideLines(msBase);
        MrgLines right = sideLines(msRight);
        // The order counts, as these calls hand the same three arrays on: the children are picked
        // out first, then compared with the ancestor and aligned, and the Result is built from the
        // aligned rows. All four arrays are local, so the working sets keep their lines.
        merge::KeepTableControlChildren(left, right, base);
        merge::CompareFormItemsWithBase(left, right, base, foundation::AppCtrl().MergeConfig);
        merge::AlignFormItemArrays(left, right, base);
        MrgLines result = merge::BuildFormItemsResultLines(left, right, base);
        merge::SyncVModeToShowArrays({ &left, &right, &base, &result });
        ChildControlsWindow window(this);
        window.showControls(left, right, base, result);
        shown = true;
    } catch (...) {
        // The child controls are only shown; the form's own lines are untouched.
    }
    return shown;
}

// Asks which branch the whole form is taken from. A prompt set in m_singleSidePrompt answers in
// place of the dialog. A choice starts the timer that closes the window as saved; without one the
// window stays open.
bool FormDetailsWindow::askForSide()
{
    const QString message = foundation::UserMessages().Merge_Single_Side_FramSetForms;
    bool chosen = false;
    if (m_singleSidePrompt) {
        chosen = m_singleSidePrompt(message, m_formRow);
    } else {
        TfrmForceMergeSide prompt(this);
        // The dialog reports a choice through this call alone, so a dialog closed without it
        // leaves chosen false.
        prompt.SaveAndCloseFormDetails = [&chosen] { chosen = true; };
        prompt.showForceMergeSide(message, m_formRow);
    }
    if (chosen)
        m_closeTimer->start();
    return chosen;
}

// Keeps the takes made for this form before the session, so that restoreTakeRecords can undo those
// made during it.
void FormDetailsWindow::saveTakeRecords()
{
    const int column = formColumn();
    // The record of the user's takes of this form.
    const std::vector<TMrgChangedResultPointer> &records
        = merge::mergeState().ChangedResultPointers;
    // Starts from an empty record, so a form without earlier takes has present unset and nothing
    // stays from the form opened before.
    m_savedTakes = SavedTakeRecord {};
    // The list may grow to reach the task row when a take is made, so its length is kept as well.
    m_savedTakes.rows = records.size();
    if (m_taskRow >= 0 && m_taskRow < int(records.size())) {
        const std::vector<TMrgFormsDetailsPointer> &forms = records[std::size_t(m_taskRow)].Forms;
        if (column < int(forms.size())) {
            const TMrgFormsDetailsPointer &form = forms[std::size_t(column)];
            m_savedTakes.present = true;
            m_savedTakes.items = form.FormItemsResultPointers.clone();
            m_savedTakes.properties = form.FormPropertiesResultPointers.clone();
            m_savedTakes.tags = form.FormTagsResultPointers.clone();
        }
    }
}

// Puts back what saveTakeRecords kept, for the same task row and form column; load must not have
// moved the window to another form in between. Cloning again keeps the saved copy apart from the
// record that later takes change.
void FormDetailsWindow::restoreTakeRecords()
{
    const int column = formColumn();
    std::vector<TMrgChangedResultPointer> &records = merge::mergeState().ChangedResultPointers;
    if (m_taskRow >= 0 && m_taskRow < int(records.size())) {
        std::vector<TMrgFormsDetailsPointer> &forms = records[std::size_t(m_taskRow)].Forms;
        if (m_savedTakes.present && column < int(forms.size())) {
            TMrgFormsDetailsPointer &form = forms[std::size_t(column)];
            form.FormItemsResultPointers = m_savedTakes.items.clone();
            form.FormPropertiesResultPointers = m_savedTakes.properties.clone();
            form.FormTagsResultPointers = m_savedTakes.tags.clone();
        } else if (!m_savedTakes.present && column < int(forms.size())) {
            // The form had no record of takes: it has none again.
            forms[std::size_t(column)] = TMrgFormsDetailsPointer {};
        }
    }
    // Rows added since the save go again: with 3 rows saved and 6 now, the last three are dropped.
    // This follows the reset above, which may still work on a row that is cut here.
    if (records.size() > m_savedTakes.rows)
        records.resize(m_savedTakes.rows);
}

// Takes change the Result alone; the other three previews show the inputs and need no new
// painting.
void FormDetailsWindow::storeChanged()
{
    paintMergedPreview();
}

// Closing by button, key or timer ends here, so this is the place to stop both timers; otherwise a
// question or a second close could follow on a closed window.
void FormDetailsWindow::done(int aResult)
{
    m_forceSideTimer->stop();
    m_closeTimer->stop();
    StackedDetailWindow::done(aResult);
}

namespace {

// Like formLineOf, but for a given array and open to changes; a row outside the array gives null.
TMrgCommon *formLineAt(MrgLines &aLines, int aFormRow)
{
    return aFormRow >= 0 && aFormRow < int(aLines.size()) ? &aLines[std::size_t(aFormRow)]
                                                          : nullptr;
}

// The form's name as its Result row shows it: the name of the branch whose name property the
// form's Result took, so that the Forms page names the form as it will be written.
void showTakenFormName(MrgLines &aForms, const MrgLines &aLeft, const MrgLines &aRight,
                       int aFormRow)
{
    // Runs after the takes are made, as it reads the branch from the Result line of the FormName
    // property. If that line took the target branch, the name comes from the form's row on the
    // right.
    TMrgCommon *result = formLineAt(aForms, aFormRow);
    const merge::SectionArrays *properties = merge::WorkingSet(sFormProperties);
    if (!result || !properties)
        return;
    for (const TMrgCommon &line : properties->Result) {
        if (line.FormProperty()->PropName != QLatin1String("FormName"))
            continue;
        // The forms array itself stands for "no branch" here and is recognised by its address
        // below; the name in the Result row then stays as it is.
        const MrgLines &taken = line.TakeLine == tlLeft ? aLeft
            : line.TakeLine == tlRight                  ? aRight
                                                        : aForms;
        if (&taken != &aForms && aFormRow < int(taken.size()))
            result->Form().edit().FormName = taken[std::size_t(aFormRow)].Form()->FormName;
        return;
    }
}

// Marks the form's row taken once every conflict inside it is: as the row of a form the user
// saved in its window.
void markFormRowTaken(int aTaskRow, int aFormRow, merge::ResolutionScreens &aScreens)
{
    merge::SectionArrays *forms = merge::WorkingSet(sForms);
    if (!forms)
        return;
    TMrgCommon *base = formLineAt(forms->Base, aFormRow);
    TMrgCommon *result = formLineAt(forms->Result, aFormRow);
    // Without an ancestor row there is nothing to file the decision under, so the row is left as
    // it was.
    if (!base)
        return;
    const auto isBranch = [](TMrgTakeLine aTake) { return aTake == tlLeft || aTake == tlRight; };
    const auto isBranchChange
        = [](TChangeSide aSide) { return aSide == csLeft || aSide == csRight; };
    // The source branch serves as the mark of a taken row, whichever branch the lines inside came
    // from. A Result or ancestor row that already names a branch keeps it: one with tlRight stays
    // tlRight, one that names neither gets tlLeft.
    if (aFormRow < int(forms->Pointers.size()))
        forms->Pointers[std::size_t(aFormRow)].TakeLine = tlLeft;
    if (result) {
        if (!isBranchChange(result->ChangeSide))
            result->ChangeSide = csLeft;
        if (!isBranch(result->TakeLine))
            result->TakeLine = tlLeft;
    }
    if (!isBranchChange(base->ChangeSide))
        base->ChangeSide = csLeft;
    // The form's decisions are filed under the task row the form belongs to.
    if (!isBranch(base->TakeLine)) {
        base->TakeLine = tlLeft;
        merge::SetBaseLineTakeLine(sForms, aTaskRow, 0, forms->Base, tlLeft, aFormRow);
    }
    // The name has to be in the Result before the next call hands these lines to the store.
    showTakenFormName(forms->Result, forms->Left, forms->Right, aFormRow);
    merge::SetMrgSectionResult(sForms, aTaskRow, 0, forms->Result);
    merge::SetMrgResultPointers(sForms, aTaskRow, 0, forms->Result, forms->Pointers, aFormRow);
    // Counted last, when the Result and its pointers have been handed over with the row marked as
    // taken.
    merge::UpdateConflictsCounters(aTaskRow, 0, sForms, aScreens);
}

// Whether some side has a form in the row.
bool formInRow(int aFormRow, QString *aSourceModel)
{
    // The row must exist in all three inputs, even if blank in some of them. The model handed back
    // is the one in the source branch's row, and aSourceModel must not be null.
    merge::SectionArrays *forms = merge::WorkingSet(sForms);
    if (!forms)
        return false;
    const TMrgCommon *left = formLineAt(forms->Left, aFormRow);
    const TMrgCommon *right = formLineAt(forms->Right, aFormRow);
    const TMrgCommon *base = formLineAt(forms->Base, aFormRow);
    if (!left || !right || !base)
        return false;
    *aSourceModel = left->Form()->FormModel;
    // The sum is 0 when the row has no form on any side; a form found in the target branch alone,
    // with 0 + 7 + 0, is enough.
    return left->Form()->Display_ID + right->Form()->Display_ID + base->Form()->Display_ID != 0;
}

} // namespace

// The outcome tells the caller what became of the row: NoForm and Cancelled come before any
// marking, and Open means saved with conflicts left, so the row stays unmarked until a later
// visit.
FormDetailsOutcome OpenFormDetails(int aTaskRow, int aFormRow, FormDetailsWindow &aWindow,
                                   merge::ResolutionScreens &aScreens)
{
    QString model;
    if (!formInRow(aFormRow, &model))
        return FormDetailsOutcome::NoForm;
    // The screens are set before load, so that they are in place for whatever the window does from
    // then on.
    aWindow.setResolutionScreens(&aScreens);
    aWindow.load(aTaskRow, aFormRow, model);
    if (aWindow.exec() != FormDetailsSaved)
        return FormDetailsOutcome::Cancelled;
    if (!merge::FormDetailsConflictsTaken())
        return FormDetailsOutcome::Open;
    markFormRowTaken(aTaskRow, aFormRow, aScreens);
    return FormDetailsOutcome::Resolved;
}

// Settles the conflicts of a form with one branch and leaves its other lines as they were merged.
// Any take other than the two branches is turned down with Open before the window is touched.
FormDetailsOutcome TakeFormFromBranch(int aTaskRow, int aFormRow, TMrgTakeLine aSide,
                                      FormDetailsWindow &aWindow,
                                      merge::ResolutionScreens &aScreens)
{
    if (aSide != tlLeft && aSide != tlRight)
        return FormDetailsOutcome::Open;
    QString model;
    if (!formInRow(aFormRow, &model))
        return FormDetailsOutcome::NoForm;
    // The window's own takes, made as its take buttons make them, without showing it.
    aWindow.setResolutionScreens(&aScreens);
    aWindow.load(aTaskRow, aFormRow, model);
    for (const TSection section : { sFormProperties, sFormItems, sFormTags }) {
        DetailSectionPanes *panes = aWindow.panes(section);
        if (!panes)
            continue;
        // The rows are asked for anew at each step, because a click may change them. Button 0
        // takes the source branch and button 2 the target branch, both on the Result's pane.
        for (int row = 0; row < int(panes->takeRows().size()); ++row)
            if (panes->takeRows()[std::size_t(row)].Conflict)
                panes->clickTakeButton(msResult, row, aSide == tlLeft ? 0 : 2);
    }
    const bool taken = merge::FormDetailsConflictsTaken();
    // The window was loaded but not run, so its session is ended by hand: this stops a timer that
    // load may have started and lets the base class finish as after a save or a cancel.
    aWindow.done(taken ? FormDetailsSaved : QDialog::Rejected);
    if (!taken)
        return FormDetailsOutcome::Open;
    // Reached only with all conflicts taken, by the same test and marking as in OpenFormDetails,
    // so both ways leave the form's row in the same state.
    markFormRowTaken(aTaskRow, aFormRow, aScreens);
    return FormDetailsOutcome::Resolved;
}

} // namespace merge_views::ui
