#pragma once
// What the line-detail strips of the repository screens (models, helps, folders) show for the
// selected item: each side's item property by property, the Left and Right texts marked where
// they differ from the ancestor's property of the same name.

#include "merge_views/line_details.h"

namespace merge_views {

// The rows of a model line read in project slot aSlot: name, class, attribute, picture, the
// folder, public name and comment where set, then every model property with its raised events
// and sub-properties. None for a filler line.
DetailLineProps BuildModelDetailProps(int aSlot, const records::TMrgCommon &aLine);
// The rows of a help line: name, type, the text, folder and public name where set, the font,
// the comment where there is one, then the help's properties.
DetailLineProps BuildHelpDetailProps(int aSlot, const records::TMrgCommon &aLine);
// The one row of a folder line: its name.
DetailLineProps BuildFolderDetailProps(const records::TMrgCommon &aLine);

// The value of a help's property as the strips show it: a help, program or data-source
// reference as the referenced item's number, any other value by its caption.
QString DescribeHelpPropertyValue(int aSlot, const QString &aName, const QString &aValue);

// The value of a repository property as a person reads it: references (helps, rights,
// programs, data sources, menus, keys, variables) resolved to the referenced item's number or
// name, any other value by its caption. A menu's tooltip (aActiveSection sMenus or
// sMenuProperties) is a text and stays as it is.
QString ResolveRepositoryPropertyValue(int aSlot, const QString &aName, const QString &aValue,
                                       records::TSection aActiveSection);

// The branch and ancestor sides' rows of a repository item.
struct RepositorySideProps
{
    DetailLineProps Props;
    bool Written = true; // false: the side's pane stays empty (a filler line)
};

// The texts of the four panes of a repository item. Each side's row is compared with the
// ancestor's row of the same name (the n-th row of a name with the ancestor's n-th row of that
// name), so a row that only one side has marks that row alone, red whatever its value. The
// ancestor and the Result are written in the pane's own colour.
LineDetailTexts AlignRepositoryLineDetails(const RepositorySideProps &aLeft,
                                           const RepositorySideProps &aRight,
                                           const RepositorySideProps &aBase,
                                           const RepositorySideProps &aResult);

// The four panes' texts for line aLine of the models, helps or folders section, read from its
// working lines. Empty for another section.
LineDetailTexts RepositoryLineDetails(records::TSection aSection, int aLine);

} // namespace merge_views
