// Window helpers of the compare program: placing a window in the middle of the screen or over a
// tree, counting a box's controls of one class, and the panel that keeps a paired panel at half
// its parent's width.
#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;

#include <typeinfo>

namespace compare_app::ui {

// Left and top from the screen's size and the window's, each halved with integer division; the
// size is kept.
void CenterForm(QWidget *aForm);

// The window's middle over the tree's middle, its top at the tree's top, unless either is
// missing or aKeep is set.
void CenterFormOverTree(QWidget *aForm, const QWidget *aTree, bool aKeep);

// The box's direct child controls whose class is exactly aClass (subclasses do not count); 0
// when the box is missing.
int CountControlsOfClass(const QWidget *aBox, const std::type_info &aClass);

// A ribbon group inserted at aAt in the ribbon tab's row: its buttons in the row returned, its
// caption centred under them, as every tab of the ribbon shows its groups.
QHBoxLayout *RibbonGroupRow(QWidget *aTab, QBoxLayout *aRibbon, int aAt, const QString &aCaption);

// A panel whose resize gives its child panel half of the panel's parent's width.
class THalfWidthPanel : public QWidget
{
public:
    using QWidget::QWidget;

    void SetChildPanelWidthAsHalf(bool aOn) { FSetChildPanelWidthAsHalf = aOn; }
    void SetChildPanel(QWidget *aPanel) { FChildPanel = aPanel; }

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    bool FSetChildPanelWidthAsHalf = false;
    QWidget *FChildPanel = nullptr;
};

} // namespace compare_app::ui
