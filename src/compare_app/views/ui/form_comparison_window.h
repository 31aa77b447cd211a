// "Compare Forms": one form of a program or task in its left and its right version, side by
// side. Each side shows, top to bottom, two show check boxes with their colour samples, the
// form's picture (the changed and the deleted or added controls outlined in their mark's
// colour), its properties, its controls with their properties and its tags table. Rows are
// coloured by change mark, a click on a control (in its tree or on the picture) outlines it
// and its counterpart on the other side, and the two sides scroll together.
#pragma once

#include "compare_app/compare/form_pair_comparison.h"
#include "compare_app/views/ui/detail_pair_window.h"
#include "compare_app/views/ui/modal_answer.h"
#include "platform/ui/virtual_tree.h"
#include "records/form_item_records.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace compare_app::views::ui {

class TFormViews_form : public QDialog
{
public:
    // Paints its lists in aLook's colours (the forms too) and follows its switches, read in
    // place: the look must outlive the window.
    explicit TFormViews_form(const TreeViewState &aLook, QWidget *aParent = nullptr);
    ~TFormViews_form() override;

    // The two forms shown and everything listed of them.
    compare_app::compare::TDrawnForm LeftDrawnForm, RightDrawnForm;
    compare_app::compare::FormPairLists Lists;
    // The controls each picture outlines.
    std::vector<records::TFormItem_Selected> LeftSelectedFormItems, RightSelectedFormItems;
    // The comparison's options (the mark colours among them).
    foundation::CompareOptions Options;
    // Where the window would wait for the user: tests are handed the window instead.
    ModalAnswer AnswerModal;
    // The interface type of the left form.
    QString fParentFormType;

    // Paints a side's picture (0 left, 1 right) of the form; true when a picture was made.
    // Without one a FORM_GUI0 form leaves an empty 300 x 300 area.
    bool DrawFormImage(ProjectSide aSide, int aProgram, int aTask, int aDisplayID,
                       int aDisplayItemID = 0);
    // The boxes of the controls painted on a side's picture.
    const std::vector<records::TFormControlGrid> &hitGrid(ProjectSide aSide) const
    {
        return m_hitGrid[sideIndex(aSide)];
    }
    const QImage &picture(ProjectSide aSide) const { return m_picture[sideIndex(aSide)]; }
    // The controls a side's last painting listed (entry 0 holds none).
    const records::TFormItems &paintedItems(ProjectSide aSide) const
    {
        return m_painted[sideIndex(aSide)];
    }

    // The opener: paints both pictures, fills and marks the lists of the two forms (the
    // controls as the pictures listed them), outlines the changed, deleted and added controls,
    // repaints and shows the window modally (or hands it to the answer hook of the detail
    // windows).
    int OpenFormComparison(const compare_app::compare::TDrawnForm &aLeft,
                           const compare_app::compare::TDrawnForm &aRight);
    // Lays the window out for the lists as they stand: texts, trees, sizes.
    void prepareShow();

    // A click on a control row of a side's control tree: outlines that control alone on its
    // picture (the side's show check boxes go off). Property rows change nothing.
    void controlRowClicked(ProjectSide aSide, int aRow);
    // A click on a side's picture at a point of the picture: the control drawn there (if it
    // has a row) is chosen in its tree and outlined, and so is its counterpart on the other
    // side. False when no listed control lies under the point.
    bool pictureClicked(ProjectSide aSide, const QPoint &aPoint);
    // Rebuilds a side's outline list from its show check boxes and repaints the picture.
    void showCheckBoxClicked(ProjectSide aSide);

    platform::VirtualTree *FormPropertiesTV(ProjectSide aSide) const
    {
        return m_side[sideIndex(aSide)].properties;
    }
    platform::VirtualTree *FormItemsTV(ProjectSide aSide) const
    {
        return m_side[sideIndex(aSide)].items;
    }
    platform::VirtualTree *FormTagsTV(ProjectSide aSide) const
    {
        return m_side[sideIndex(aSide)].tags;
    }
    QCheckBox *ShowChangedBox(ProjectSide aSide) const
    {
        return m_side[sideIndex(aSide)].showChanged;
    }
    QCheckBox *ShowOneSideBox(ProjectSide aSide) const
    {
        return m_side[sideIndex(aSide)].showOneSide;
    }
    QLabel *FormImage(ProjectSide aSide) const { return m_side[sideIndex(aSide)].image; }
    QLabel *FormNameLabel(ProjectSide aSide) const { return m_side[sideIndex(aSide)].name; }
    QScrollArea *ScrollBox(ProjectSide aSide) const { return m_side[sideIndex(aSide)].box; }
    QLabel *TagsLabel(ProjectSide aSide) const { return m_side[sideIndex(aSide)].tagsLabel; }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    const TreeViewState &m_look;
    struct SideWidgets
    {
        QLabel *name = nullptr;
        QScrollArea *box = nullptr;
        QWidget *content = nullptr;
        QWidget *controlPanel = nullptr;
        QCheckBox *showChanged = nullptr;
        QCheckBox *showOneSide = nullptr;
        QLabel *changedSample = nullptr;
        QLabel *oneSideSample = nullptr;
        QLabel *image = nullptr;
        QLabel *propertiesLabel = nullptr;
        QLabel *itemsLabel = nullptr;
        QLabel *tagsLabel = nullptr;
        platform::VirtualTree *properties = nullptr;
        platform::VirtualTree *items = nullptr;
        platform::VirtualTree *tags = nullptr;
        std::unique_ptr<DetailRowsSource> sources[3];
    };

    void buildSide(ProjectSide aSide, QWidget *aColumn);
    void repaintSide(ProjectSide aSide);
    void sizeTrees();
    void selectRow(platform::VirtualTree *aTree, int aRow);
    std::vector<records::TFormItem_Selected> &selection(ProjectSide aSide)
    {
        return aSide == ProjectSide::Left ? LeftSelectedFormItems : RightSelectedFormItems;
    }
    const std::vector<records::TCompareFormItem> &items(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? Lists.LeftFormItems : Lists.RightFormItems;
    }

    SideWidgets m_side[2];
    std::vector<records::TFormControlGrid> m_hitGrid[2];
    QImage m_picture[2];
    records::TFormItems m_painted[2];
    bool m_scrollBusy = false;
};

} // namespace compare_app::views::ui
