#pragma once
// The settings lines at the head of a component's details, shared by the merge program's and
// the compare program's component panes: the same captions, XML names and order, with the two
// differences the programs have (how type and folder read, and whether the MCI file is shown)
// taken from the caller.

#include "records/component_records.h"

#include <QString>
#include <optional>
#include <vector>

namespace compare {

struct ComponentSetting
{
    const char *Caption;
    // The line stays when its value is empty.
    bool KeepWhenEmpty;
    QString Shown;
    QString Value;
    const char *XMLName;
};

// The settings of aComponent in their order. aTypeText is the shown type; the folder line
// stands only when aFolderText holds a text; aWithMciFile adds the "Mci File" line after it.
std::vector<ComponentSetting> ComponentSettings(const records::TMagic_Component &aComponent,
                                                const QString &aTypeText,
                                                const std::optional<QString> &aFolderText,
                                                bool aWithMciFile);

} // namespace compare
