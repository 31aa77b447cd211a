// The texts of the form details window: the display texts it prepares in the lines of a form's
// properties, controls and tags when it opens, the cell texts its trees show, and the described
// properties of a row on every side for the strip under the panes.
//
// Every side reads names in its own loaded project: the source branch's lines in slot 300, the
// target branch's in 301, the ancestor's and the Result's in 302, except where a Result line
// names the branch it takes.
//
// The described properties of a property row and a tag row carry the property's name (and id),
// so that a branch entry is paired with the ancestor's entry of the same name and shows red only
// where its value really differs.
#pragma once

#include "records/detail_line_records.h"
#include "records/merge_records.h"

#include <QString>

#include <vector>

namespace merge_views {

// The form models that are frame sets.
bool IsFramesetFormModel(const QString &aFormModel);

// The display text of a repository property value: a reference read as a number becomes the
// number of the object it names (help screen, right, program, data source, menu), a key
// combination its name, a variable its letters; any other value its option text. A menu's
// tooltip is a text and stays as it is.
QString ResolveRepositoryPropertyValue(int aSlot, const QString &aName, const QString &aValue,
                                       bool aMenuTooltip = false);

// PropName_toShow and PropValue_toShow of every property line, read in aSlot.
void PrepareFormPropertyTexts(records::MrgLines &aLines, int aSlot);
// Variable_AA and Name of every control with a variable, and Control_Type_toShow.
void PrepareFormControlTexts(records::MrgLines &aLines, int aSlot);
// The shown texts of every tag line of a side; a Result line is read in the slot of the side
// it takes (the ancestor's when it takes none).
void PrepareFormTagTexts(records::MrgLines &aLines, records::TMrgSide aSide);

// The cell of a properties tree: property, value, and the number of the property's expression
// (read in the slot of the side; for the Result in that of the branch its change came from).
QString FormPropertyCellText(const records::TMrgCommon &aLine, records::TMrgSide aSide,
                             int aColumn);

// One described property for a property line; none for a filler or a line without a name.
std::vector<records::TDetailLineProp> FormPropertyDetailEntries(const records::TMrgCommon &aLine,
                                                                int aSlot);
// The six described properties of a tag line; none for a filler.
std::vector<records::TDetailLineProp> FormTagDetailEntries(const records::TMrgCommon &aLine);

// Sets Changed on each entry of a branch that the ancestor's list has not with the same compared
// text: entries are paired by PropertyNameID when it is above 0, else by PropName (an entry
// without either pairs with nothing and is changed).
void MarkChangedDetailEntries(std::vector<records::TDetailLineProp> &aBranch,
                              const std::vector<records::TDetailLineProp> &aBase);

// The property "MustInput" of a control is shown as "Required" in web-client forms of an
// ancestor from version 14.60 on (aBaseVersion as the source's version text, "1460...").
bool ShowsMustInputAsRequired(const QString &aBaseVersion, const QString &aFormModel);

} // namespace merge_views
