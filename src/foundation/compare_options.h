// The options the comparisons and the texts they compare read: which identity pairs items, which
// marks are shown and in which colours, when a change counts, and how a few texts are written.
// Each program keeps its own options record with its own controls and hands the comparison this
// part of it as a parameter; the fields carry the control names.
#pragma once

namespace foundation {

struct CompareOptions
{
    // Line colours, stored as blue-green-red integers.
    int ChangedColor = 13750783;
    int DeletedColor = 14540253;
    int AddedColor = 16772561;
    int MovedColor = 13230793;
    int MovedChangedColor = 10732282;

    // Keyed by ISN and every mark shown by default: with "Changed" off a merge would never see a
    // changed item.
    bool cbCompareWithISN = true;
    bool cbShowDeleted = true;
    bool cbShowAdded = true;
    bool cbShowChanged = true;
    bool cbShowMoved = true;
    bool cbShowMovedAndChanged = true;
    bool cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue = false;
    bool cbMarkChangedIfLastUpdateHasChanged = false;
    // Expressions a line uses are compared by their ISNs, else by their texts.
    bool rbCompareUsedExpressionsByISN = true;
    // With the supporting files loaded, component items are named from their component's
    // project; without, by their numbers.
    bool cbLoadSupportingFiles = true;
    // Written by the menu fill, which switches the detailed menu view on.
    bool cbApplicationMenuDetails = false;
    // The report format chosen beside rbExcelReport: remark lines are shown without their
    // indent in an HTML report. Not kept in the settings.
    bool rbHTMLReport = false;
};

} // namespace foundation
