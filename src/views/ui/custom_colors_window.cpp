/*
 * Lets the user pick the line colours on swatch buttons and writes them back on Apply. Each
 * showing loads the selectors from the bound colour record; picks then live only in the selectors
 * until Apply copies them into the record, runs the two repaint hooks and closes. Cancel leaves
 * the record untouched, and the next showing loads it afresh.
 */
#include "views/ui/custom_colors_window.h"

#include "foundation/merge_options.h"
#include "views/ui/check_window_support.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace views::ui {

// Goes through RgbColor before the Qt conversion; the setters of the selectors expect the result,
// not the stored number.
QColor StoredToColor(int aStored)
{
    return ToQColor(records::RgbColor(aStored));
}

// Red takes the lowest byte, green the next and blue the third: red 255, green 128, blue 0 give
// 33023. Alpha is dropped.
int ColorToStored(const QColor &aColor)
{
    return aColor.red() | (aColor.green() << 8) | (aColor.blue() << 16);
}

TColorSelector::TColorSelector(const QString &aCaption, QWidget *aParent)
    : QPushButton(aCaption, aParent)
{
    // Replacing this hook answers the choice without a dialog.
    ChooseColor = [this](const QColor &aCurrent) { return QColorDialog::getColor(aCurrent, this); };
    connect(this, &QPushButton::clicked, this, [this] { chooseColor(); });
    setColor(Qt::white);
}

void TColorSelector::setColor(const QColor &aColor)
{
    m_color = aColor;
    QPixmap swatch(28, 14);
    swatch.fill(aColor);
    setIcon(QIcon(swatch));
    // The icon size follows the swatch, so the button shows it at its full 28 x 14 rather than at
    // the style's icon size.
    setIconSize(swatch.size());
}

void TColorSelector::chooseColor()
{
    // An unset hook yields an invalid colour, which counts as a cancel and keeps the current one.
    const QColor chosen = ChooseColor ? ChooseColor(m_color) : QColor();
    if (chosen.isValid())
        setColor(chosen);
}

// The colours are bound by reference, not copied, so a caller's record must outlive the window.
TCustomColors_form::TCustomColors_form(const TCustomColorsOptions &aOptions, QWidget *aOwner)
    : QDialog(aOwner)
    , m_colors(aOptions.Colors ? *aOptions.Colors : m_ownColors)
{
    setWindowTitle(QStringLiteral("Customize colors"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Choose colors to identify lines"), this));
    auto *grid = new QGridLayout;
    const auto add = [&](int aRow, const QString &aCaption) {
        auto *selector = new TColorSelector(aCaption, this);
        selector->setMinimumWidth(180);
        selector->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
        grid->addWidget(selector, aRow, 0);
        return selector;
    };
    ColorBtn_Changed = add(0, QStringLiteral("Changed"));
    ColorBtn_Deleted = add(1, QStringLiteral("Deleted"));
    ColorBtn_Added = add(2, QStringLiteral("Added"));
    ColorBtn_Moved = add(3, QStringLiteral("Moved"));
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    ColorBtn_ChangedAndMoved = add(4, QStringLiteral("Changed && Moved"));
    // Hidden selectors still exist, and they are loaded and written back like the others, so their
    // colours survive Apply.
    ColorBtn_Moved->setVisible(aOptions.ShowMovedColors);
    ColorBtn_ChangedAndMoved->setVisible(aOptions.ShowMovedColors);
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateWindow(this);
    // The size is settled before centring, since a centred position depends on it.
    adjustSize();
    CenterOnScreen(this);
}

QList<TColorSelector *> TCustomColors_form::selectors() const
{
    return { ColorBtn_Changed, ColorBtn_Deleted, ColorBtn_Added, ColorBtn_Moved,
             ColorBtn_ChangedAndMoved };
}

void TCustomColors_form::prepareShow()
{
    ColorBtn_Changed->setColor(StoredToColor(m_colors.ChangedColor));
    ColorBtn_Deleted->setColor(StoredToColor(m_colors.DeletedColor));
    ColorBtn_Added->setColor(StoredToColor(m_colors.AddedColor));
    ColorBtn_Moved->setColor(StoredToColor(m_colors.MovedColor));
    ColorBtn_ChangedAndMoved->setColor(StoredToColor(m_colors.MovedChangedColor));
}

int TCustomColors_form::showModal()
{
    return exec();
}

void TCustomColors_form::showEvent(QShowEvent *aEvent)
{
    // Loaded before the base class handles the event, so the window appears with current colours.
    prepareShow();
    QDialog::showEvent(aEvent);
}

void TCustomColors_form::btnApplyClick()
{
    // The record is updated before the hooks run, so that repainting can use the new colours.
    m_colors.ChangedColor = ColorToStored(ColorBtn_Changed->color());
    m_colors.DeletedColor = ColorToStored(ColorBtn_Deleted->color());
    m_colors.AddedColor = ColorToStored(ColorBtn_Added->color());
    m_colors.MovedColor = ColorToStored(ColorBtn_Moved->color());
    m_colors.MovedChangedColor = ColorToStored(ColorBtn_ChangedAndMoved->color());
    if (RefreshAllTrees)
        RefreshAllTrees();
    if (ApplyLegendColors)
        ApplyLegendColors();
    accept();
}

} // namespace views::ui
