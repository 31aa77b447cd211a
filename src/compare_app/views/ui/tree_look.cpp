/*
 * Turns the stored colour settings, the mark of a row and the blank-row style into the paint of
 * one tree cell. The five colours come from the options or a built-in scheme and stay
 * blue-green-red integers until ColorOfStored makes a QColor of them, so they pass to and from the
 * options without reordering bytes. PaintComparedCell picks the mark that counts, looks it up with
 * MarkColor and then applies the style. Nothing is kept here between calls.
 */
#include "compare_app/views/ui/tree_look.h"

namespace compare_app::views::ui {

ChangeColors ChangeColors::of(const foundation::CompareOptions &aOptions)
{
    ChangeColors result;
    result.AddedColor = RgbColor(aOptions.AddedColor);
    result.DeletedColor = RgbColor(aOptions.DeletedColor);
    result.ChangedColor = RgbColor(aOptions.ChangedColor);
    result.MovedColor = RgbColor(aOptions.MovedColor);
    result.MovedChangedColor = RgbColor(aOptions.MovedChangedColor);
    return result;
}

void ChangeColors::storeIn(foundation::CompareOptions &aOptions) const
{
    aOptions.AddedColor = int(AddedColor);
    aOptions.DeletedColor = int(DeletedColor);
    aOptions.ChangedColor = int(ChangedColor);
    aOptions.MovedColor = int(MovedColor);
    aOptions.MovedChangedColor = int(MovedChangedColor);
}

ChangeColors ColorScheme(int aScheme)
{
    // The member defaults of ChangeColors are scheme 1, so 1 and any number without a branch below
    // return them unchanged.
    ChangeColors result;
    if (aScheme == 2) {
        result.AddedColor = 0xA6E4FF;
        result.DeletedColor = 0xFFE4A6;
        result.ChangedColor = 0xEEA4FC;
        result.MovedColor = 0x00F09C;
        result.MovedChangedColor = 0xAFA6FF;
    } else if (aScheme == 3) {
        result.AddedColor = 0x80D9FF;
        result.DeletedColor = 0xFFD980;
        result.ChangedColor = 0xE77EFC;
        result.MovedColor = 0xC0F078;
        result.MovedChangedColor = 0x8C80FF;
    }
    return result;
}

bool MarkColor(const ChangeColors &aColors, const QString &aMark, RgbColor &aColor)
{
    // aColor is left as it was when the mark is unknown; PaintComparedCell relies on this to keep
    // the line colour it puts there first.
    if (aMark == QLatin1String("C"))
        aColor = aColors.ChangedColor;
    else if (aMark == QLatin1String("M"))
        aColor = aColors.MovedColor;
    else if (aMark == QLatin1String("D"))
        aColor = aColors.DeletedColor;
    else if (aMark == QLatin1String("A"))
        aColor = aColors.AddedColor;
    else if (aMark == QLatin1String("MC"))
        aColor = aColors.MovedChangedColor;
    else
        return false;
    return true;
}

QColor ColorOfStored(RgbColor aColor)
{
    // Red is the low byte: 0xFFEDD1 gives red 0xD1, green 0xED and blue 0xFF.
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

void TreeViewState::applyColorScheme(int aScheme)
{
    // Limited before it is stored, so that the button number and the colours agree: 0 or 7 both
    // end as scheme 1.
    colorScheme = aScheme >= 1 && aScheme <= 3 ? aScheme : 1;
    colors = ColorScheme(colorScheme);
}

ComparedCellPaint PaintComparedCell(const ComparedRowFacts &aRow, PaintThreshold aThreshold,
                                    int aColumn, const TreeViewState &aState)
{
    // The first column to be painted; -1 takes in the cell of a tree without columns, which is
    // asked for as column -1.
    int threshold = 0;
    switch (aThreshold) {
    case PaintThreshold::A:
        threshold = aRow.blank ? 1 : 0;
        break;
    case PaintThreshold::B:
    case PaintThreshold::BNeverLowered:
        threshold = -1;
        break;
    case PaintThreshold::C:
        threshold = 0;
        break;
    }
    // A blank row drops its own marks for the facing row's, even when that is empty.
    QString mark = aRow.markToShow.isEmpty() ? aRow.mark : aRow.markToShow;
    if (aRow.blank)
        mark = aRow.partnerMark;
    // The fallback when the mark has no colour setting.
    RgbColor color = aRow.lineColor;
    MarkColor(aState.colors, mark, color);
    // For A this lowers a blank row's threshold from 1 to 0, so column 0 is painted too;
    // BNeverLowered stays at -1.
    const bool styled = aState.menubtnOppositeVerticalLines || aState.menubtnOppositeFullColor;
    // A styled blank row is painted from the first column on (the programs trees paint every
    // cell anyway).
    if (aRow.blank && aThreshold != PaintThreshold::BNeverLowered && styled)
        threshold = 0;

    ComparedCellPaint result;
    if (aColumn < threshold)
        return result;
    result.painted = true;
    // Colour 0 stands for no colour: such a cell keeps the tree's white.
    if (color != 0)
        result.fill = ColorOfStored(color);
    if (!aRow.blank)
        return result;
    // Tested first, so white wins if a stripe or full-colour switch is on as well.
    if (aState.menubtnNoOppositeColor) {
        result.fill = Qt::white;
    } else if (aState.menubtnOppositeVerticalLines) {
        // Vertical stripes of the change colour on white; a row without a colour has nothing
        // to stripe with.
        result.fill = Qt::white;
        if (color != 0) {
            result.hatched = true;
            result.hatchColor = ColorOfStored(color);
        }
    }
    // "Full color", and no style button down, leave the cell filled in the colour.
    return result;
}

} // namespace compare_app::views::ui
