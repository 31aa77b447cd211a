#pragma once
// One described property of one side of a merge line, as the line-detail strips and the detail
// windows list them: each side's details are a list of these, aligned row by row when written.

#include <QString>

namespace records {

struct TDetailLineProp
{
    int PropertyNameID = 0; // the interned property name; 0 for a row named by PropName alone
    QString PropName;
    QString ToShow; // written into the side's strip
    QString ToCompare; // compared with the other sides
    bool Changed = false;
};

} // namespace records
