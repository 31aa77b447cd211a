/*
 * Gives access to the option fields by their control names. Three constant tables, for check
 * states, texts and colours, pair each name with a pointer to a member of MergeOptions. Every
 * accessor calls find on the table of its type and applies the resulting pointer to this object.
 * The tables hold no values, so all instances share them.
 */
#include "foundation/merge_options.h"

namespace foundation {

namespace {

template<class T> struct Field
{
    const char *name;
    // Names a field within the class, not within one object; it needs this->* to reach a value.
    // Fields inherited from a base class fit too, because such a pointer converts from base to
    // derived.
    T MergeOptions::*member;
};

// Makes the text and the pointer from one token, so they cannot drift apart. Renaming a field
// therefore also changes the name by which callers find it.
#define OPTION(member)                                                                             \
    {                                                                                              \
#member, &MergeOptions::member                                                             \
    }

const Field<bool> boolFields[] = {
    OPTION(MenuSynchronizedScrolling),
    OPTION(menuColorScheme1),
    OPTION(menuColorScheme2),
    OPTION(menuColorScheme3),
    OPTION(menuColorSchemeCustom),
    OPTION(menuColorsLegendBtn),
    OPTION(menubtnNoOppositeColor),
    OPTION(menubtnOppositeVerticalLines),
    OPTION(menubtnOppositeFullColor),
    OPTION(cbLoadSupportingFiles),
    OPTION(cbShowLastUpdateDateAndTime),
    OPTION(cbMarkChangedIfLastUpdateHasChanged),
    OPTION(rbCompareUsedExpressionsByISN),
    OPTION(cbRunExternalTool),
    OPTION(chkShowSourceFileNames),
    OPTION(chkShowSourceFileNameLabels),
    OPTION(chkShowBranchProjectPathsOnMainScreen),
    OPTION(chkNotifyOnMissingProjectSource),
    OPTION(chkNotifyOnDifferentSourceVersions),
    OPTION(chkAddSourceFilesToErrorReport),
    OPTION(cbCompareWithISN),
    OPTION(cbShowDeleted),
    OPTION(cbShowAdded),
    OPTION(cbShowChanged),
    OPTION(cbShowMoved),
    OPTION(cbShowMovedAndChanged),
    OPTION(cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue),
    OPTION(cbApplicationMenuDetails),
};

const Field<QString> textFields[] = {
    OPTION(edtExternalToolCommand),      OPTION(edtExternalToolParameters),
    OPTION(MergeFilesDestinationFolder), OPTION(edtCMDSourceFolder),
    OPTION(edtCMDBranchFolder),          OPTION(edtINIFileName),
};

const Field<int> colorFields[] = {
    OPTION(ChangedColor), OPTION(DeletedColor),      OPTION(AddedColor),
    OPTION(MovedColor),   OPTION(MovedChangedColor),
};

#undef OPTION

// Searches in table order, comparing case exactly. The null result for an unknown name must be
// tested before use, as applying a null member pointer is undefined.
template<class T, std::size_t N>
T MergeOptions::*find(const Field<T> (&aFields)[N], const QString &aName)
{
    for (const Field<T> &f : aFields) {
        if (aName == QLatin1String(f.name))
            return f.member;
    }
    return nullptr;
}

} // namespace

// Covers check states and texts but not colours: "ChangedColor" gives false here although
// colorSetting knows it.
bool MergeOptions::hasControl(const QString &aControlName) const
{
    return find(boolFields, aControlName) || find(textFields, aControlName);
}

// False means either unchecked or not in the table; hasControl tells the two apart, except that it
// also accepts text fields.
bool MergeOptions::isChecked(const QString &aControlName) const
{
    const auto member = find(boolFields, aControlName);
    return member && this->*member;
}

// An unknown name is ignored without notice, as in the other setters. For "cbRunExternalTool",
// find returns that field's pointer and only this field changes.
void MergeOptions::setChecked(const QString &aControlName, bool aChecked)
{
    if (const auto member = find(boolFields, aControlName))
        this->*member = aChecked;
}

QString MergeOptions::controlText(const QString &aControlName) const
{
    const auto member = find(textFields, aControlName);
    return member ? this->*member : QString();
}

void MergeOptions::setControlText(const QString &aControlName, const QString &aText)
{
    if (const auto member = find(textFields, aControlName))
        this->*member = aText;
}

// The 0 for an unknown name cannot be told from a stored 0.
int MergeOptions::colorSetting(const QString &aColorName) const
{
    const auto member = find(colorFields, aColorName);
    return member ? this->*member : 0;
}

void MergeOptions::setColorSetting(const QString &aColorName, int aValue)
{
    if (const auto member = find(colorFields, aColorName))
        this->*member = aValue;
}

} // namespace foundation
