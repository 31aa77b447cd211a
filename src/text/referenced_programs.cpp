/*
 * Gathers the program ISNs that one side refers to. CollectReferencedProgramISNs walks the side's
 * call operations, expressions, display items and property tables in turn and hands the numbers it
 * finds to one local filter, which drops 0, negatives and repeats. Expressions carry their numbers
 * inside text, so ExtractProgLiteralISNs parses them out first. A number that cannot be read
 * becomes 0 on the way and is dropped with the rest.
 */
#include "text/referenced_programs.h"

#include "foundation/default_property_names.h"
#include "foundation/vocabulary_state.h"
#include "model/store.h"
#include "text/side_addressing.h"

namespace text {

using namespace model;

namespace {

int wholeInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// One pass that remembers the last opening and closing quote. In '{15,0}'PROG the quotes are at 0
// and 7 and the P at 8, directly after the closing quote; the comma at 4 ends the number, so the
// characters from 2 to 3 give 15. PROG inside quotes, or separated from the quote by a space, is
// not taken.
QList<int> ExtractProgLiteralISNs(const QString &expression)
{
    QList<int> isns;
    const int n = int(expression.size());
    int opening = -1, closing = -1;
    bool open = false;
    for (int i = 0; i + 1 < n; ++i) {
        const QChar c = expression[i];
        if (c == QLatin1Char('\'')) {
            if (open)
                closing = i;
            else
                opening = i;
            open = !open;
            continue;
        }
        // A literal '{isn,component}' directly followed by PROG.
        if (c != QLatin1Char('P') || i + 3 >= n || expression.mid(i + 1, 3) != QLatin1String("ROG")
            || open || closing != i - 1 || closing - opening < 4)
            continue;
        const int comma = expression.indexOf(QLatin1Char(','), opening + 2);
        if (comma < 0 || comma > closing - 2)
            continue;
        const int isn = wholeInt(expression.mid(opening + 2, comma - opening - 2));
        if (isn != 0 && !isns.contains(isn))
            isns.append(isn);
        // Together with the loop's own step this moves past the whole word PROG.
        i += 3;
    }
    return isns;
}

std::vector<TProgramNameLookup> CollectReferencedProgramISNs(model::SideRef aSide)
{
    std::vector<TProgramNameLookup> result;
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return result;
    // Every reference counts, whatever the length of the side's program-header list: the list
    // is asked for precisely when the headers are missing.
    const auto add = [&](int isn) {
        if (isn <= 0)
            return;
        for (const TProgramNameLookup &row : result) {
            if (row.ProgramISN == isn)
                return;
        }
        TProgramNameLookup row;
        row.ProgramISN = isn;
        result.push_back(row);
    };
    // A component id other than 0 marks an object of another project, whose ISN would mean nothing
    // among this side's programs.
    for (const TOperation_Call_Task &c : side->Operations_Call_Task) {
        if (c.Mode == QLatin1Char('P') && c.Magic_Component_ID == 0)
            add(c.CallObject_v10ID);
    }
    for (const TExpression &e : side->Expressions) {
        // A cheap test that spares expressions without a program literal the character scan.
        if (e.Expression.contains(QLatin1String("'PROG"))) {
            for (int isn : ExtractProgLiteralISNs(e.Expression))
                add(isn);
        }
    }
    for (const TDisplay_Item &item : side->Display_Items) {
        if (item.SubForm_Type == QLatin1Char('P') && item.PrgTask_Num > 0
            && item.PrgTask_Num_Magic_Component_ID == 0)
            add(item.PrgTask_Num);
    }
    // The names must be set up before the SelectProgram id is taken from them, because the
    // property rows below are matched against it.
    foundation::InitDefaultPropertyNames();
    const foundation::TDefaultProperties &names = foundation::Vocabulary().DefaultProperties;
    const int selectProgram = names.SelectProgramID;
    for (const TDisplay_Item_Property &p : side->Display_Item_Properties) {
        if (p.PropertyNameID == selectProgram && p.Magic_Component_ID == 0)
            add(wholeInt(p.Value));
    }
    for (const TDisplay_Item_Sub_Property &p : side->Display_Item_Sub_Properties) {
        if (p.Name == names.SelectProgram && p.Magic_Component_ID == 0)
            add(wholeInt(p.Value));
    }
    for (const TVirtual_Field_Property &p : side->Virtual_Props) {
        if (p.PropertyNameID == selectProgram && p.Magic_Component_ID == 0)
            add(wholeInt(p.Value));
    }
    for (const TVirtual_Field_Sub_Property &p : side->Virtual_SubProps) {
        if (p.PropertyNameID == selectProgram && p.Magic_Component_ID == 0)
            add(wholeInt(p.Value));
    }
    return result;
}

} // namespace text
