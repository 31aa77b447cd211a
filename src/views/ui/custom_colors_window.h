// The colours window, where the user picks the colours that mark changed, deleted, added, moved
// and moved-and-changed lines. The merge program shows the first three; the compare program
// also the two colours of moved lines.
#pragma once

#include "foundation/compare_options.h"

#include <QColor>
#include <QDialog>
#include <QPushButton>

#include <functional>

namespace views::ui {

// A button that shows a colour and lets the user choose another.
class TColorSelector : public QPushButton
{
public:
    explicit TColorSelector(const QString &aCaption, QWidget *aParent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &aColor);
    // Asks for a new colour (through ChooseColor) and takes it unless the answer is invalid.
    void chooseColor();

    // Answer hook of the colour dialog, given the current colour; an invalid colour is a
    // cancel. By default the real dialog.
    std::function<QColor(const QColor &aCurrent)> ChooseColor;

private:
    QColor m_color;
};

struct TCustomColorsOptions
{
    // The colours read and written (the caller's comparison options); unset: a record of the
    // window's own with the default colours.
    foundation::CompareOptions *Colors = nullptr;
    // The selectors of moved and of moved-and-changed lines.
    bool ShowMovedColors = false;
};

class TCustomColors_form : public QDialog
{
public:
    explicit TCustomColors_form(const TCustomColorsOptions &aOptions = {},
                                QWidget *aOwner = nullptr);

    // The selectors take the five colours; every showing does it, modal or not (the compare
    // program shows the window without waiting for it).
    void prepareShow();
    int showModal();

    // Copies the selectors back into the colours, repaints every tree, re-colours the legend and
    // closes; Cancel closes without changes.
    void btnApplyClick();

    // Set by the main window; unset, nothing is repainted.
    std::function<void()> RefreshAllTrees;
    std::function<void()> ApplyLegendColors;

    TColorSelector *ColorBtn_Changed = nullptr;
    TColorSelector *ColorBtn_Deleted = nullptr;
    TColorSelector *ColorBtn_Added = nullptr;
    TColorSelector *ColorBtn_Moved = nullptr;
    TColorSelector *ColorBtn_ChangedAndMoved = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnCancel = nullptr;

    // The five selectors, in the order changed, deleted, added, moved, changed and moved.
    QList<TColorSelector *> selectors() const;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    foundation::CompareOptions m_ownColors;
    foundation::CompareOptions &m_colors;
};

// A stored blue-green-red colour as a Qt colour and back.
QColor StoredToColor(int aStored);
int ColorToStored(const QColor &aColor);

} // namespace views::ui
