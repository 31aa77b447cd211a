// The alignment of a form's control lines into rows, against a model that moves the lines
// within the arrays one row at a time (simple, and slow on large forms): random arrays of
// controls with repeated and missing ISNs, shared variables, additions, table controls and
// conflicts must come out alike, line for line.
#include "merge/forms_merge.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace merge;
using namespace records;

namespace form_item_alignment {

const QString kAdded = QStringLiteral("A");
const QString kDeleted = QStringLiteral("D");

TMrgCommon blank()
{
    TMrgCommon line;
    line.BlankLine = true;
    return line;
}

void modelMove(MrgLines &aLines, int aFrom, int aRow)
{
    auto &rows = aLines.rows();
    TMrgCommon line = std::move(rows[std::size_t(aFrom)]);
    rows.erase(rows.begin() + aFrom);
    while (static_cast<int>(rows.size()) < aRow)
        rows.push_back(blank());
    rows.insert(rows.begin() + aRow, std::move(line));
}

void modelBlankAt(MrgLines &aLines, int aRow)
{
    auto &rows = aLines.rows();
    while (static_cast<int>(rows.size()) < aRow)
        rows.push_back(blank());
    rows.insert(rows.begin() + aRow, blank());
}

// The first line with that ISN at or after the row (or, with none, with that variable) moved
// to the row; a blank filler inserted there when none matches. Nothing for ISN 0.
void modelPlace(MrgLines &aLines, int aISN, int aRow, int aVariableISN)
{
    if (aISN == 0)
        return;
    int found = -1;
    for (int i = aRow; i < static_cast<int>(aLines.size()) && found < 0; ++i)
        if (aLines[i].FlowISN == aISN)
            found = i;
    if (found < 0 && aVariableISN > 0) {
        for (int i = aRow; i < static_cast<int>(aLines.size()) && found < 0; ++i)
            if (aLines[i].FormItem()->Variable_ISN == aVariableISN)
                found = i;
    }
    if (found >= 0)
        modelMove(aLines, found, aRow);
    else
        modelBlankAt(aLines, aRow);
}

bool exists(const MrgLines &aLines, int aRow)
{
    return aRow >= 0 && aRow < static_cast<int>(aLines.size());
}

// The alignment as the arrays' own moves do it.
void modelAlign(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    MrgLines rows;
    int i = 0;
    for (TMrgCommon &b : aBase) {
        if (b.ChangeSide != csBoth)
            continue;
        b.tmpProcessed = true;
        rows.rows().push_back(b);
        const bool table = b.Extras()->TableControl.IsTableControl;
        modelPlace(aLeft, table ? b.Extras()->TableControl.LeftFlowISN : b.FlowISN, i,
                   b.FormItem()->Variable_ISN);
        modelPlace(aRight, table ? b.Extras()->TableControl.RightFlowISN : b.FlowISN, i,
                   b.FormItem()->Variable_ISN);
        for (MrgLines *side : { &aLeft, &aRight })
            if (exists(*side, i))
                (*side)[i].tmpProcessed = true;
        ++i;
    }
    const auto additions = [&](MrgLines &aSide, MrgLines &aOther, TChangeSide aChange) {
        for (int j = i; j < static_cast<int>(aSide.size()); ++j) {
            if (aSide[j].tmpProcessed || aSide[j].vMode != kAdded)
                continue;
            TMrgCommon b = blank();
            b.ChangeSide = aChange;
            (aChange == csRight ? b.RightSideCompare : b.LeftSideCompare).vMode = kAdded;
            rows.rows().push_back(b);
            modelMove(aSide, j, i);
            aSide[i].tmpProcessed = true;
            modelBlankAt(aOther, i);
            ++i;
        }
    };
    additions(aRight, aLeft, csRight);
    additions(aLeft, aRight, csLeft);
    for (const bool changedOnly : { true, false }) {
        for (TMrgCommon &b : aBase) {
            if (b.tmpProcessed)
                continue;
            const bool oneSided = b.ChangeSide == csLeft || b.ChangeSide == csRight;
            if (changedOnly && !oneSided)
                continue;
            b.tmpProcessed = true;
            rows.rows().push_back(b);
            modelPlace(aLeft, b.FlowISN, i, 0);
            modelPlace(aRight, b.FlowISN, i, 0);
            if (changedOnly && exists(aLeft, i) && exists(aRight, i) && aLeft[i].BlankLine
                && aRight[i].BlankLine) {
                rows[i].LeftSideCompare.vMode = kDeleted;
                rows[i].RightSideCompare.vMode = kDeleted;
            }
            ++i;
        }
    }
    aBase = rows;
}

// A control line: ISN 0 to 9 (0 and repeats on purpose), a variable now and then.
TMrgCommon control(std::mt19937 &aRandom)
{
    TMrgCommon line;
    line.FlowISN = int(aRandom() % 10);
    if (aRandom() % 3 == 0)
        line.FormItem().edit().Variable_ISN = 1 + int(aRandom() % 4);
    if (aRandom() % 3 == 0)
        line.vMode = kAdded;
    line.tmpProcessed = aRandom() % 8 == 0;
    line.BlankLine = aRandom() % 10 == 0;
    const TChangeSide sides[] = { csNone, csLeft, csRight, csBoth };
    line.ChangeSide = sides[aRandom() % 4];
    if (aRandom() % 12 == 0) {
        line.Extras().edit().TableControl.IsTableControl = true;
        line.Extras().edit().TableControl.LeftFlowISN = int(aRandom() % 10);
        line.Extras().edit().TableControl.RightFlowISN = int(aRandom() % 10);
    }
    return line;
}

MrgLines controls(std::mt19937 &aRandom)
{
    MrgLines lines;
    const int count = int(aRandom() % 12);
    for (int k = 0; k < count; ++k)
        lines.rows().push_back(control(aRandom));
    return lines;
}

// What tells the lines apart: where each one went and what the alignment set on it.
std::string alignedShape(const MrgLines &aLines)
{
    std::string text;
    for (const TMrgCommon &line : aLines)
        text += std::to_string(line.FlowISN) + '/' + std::to_string(line.FormItem()->Variable_ISN)
            + (line.BlankLine ? "b" : "") + (line.tmpProcessed ? "p" : "")
            + line.vMode.toStdString() + ':' + std::to_string(int(line.ChangeSide)) + ':'
            + line.LeftSideCompare.vMode.toStdString() + ':'
            + line.RightSideCompare.vMode.toStdString() + ' ';
    return text;
}

} // namespace form_item_alignment

using namespace form_item_alignment;

TEST(FormItemAlignment, RowsComeOutAsMovingTheLinesOneRowAtATime)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 3000; ++round) {
        MrgLines left = controls(random);
        MrgLines right = controls(random);
        MrgLines base = controls(random);
        MrgLines modelLeft = left.clone();
        MrgLines modelRight = right.clone();
        MrgLines modelBase = base.clone();
        AlignFormItemArrays(left, right, base);
        modelAlign(modelLeft, modelRight, modelBase);
        ASSERT_EQ(alignedShape(left), alignedShape(modelLeft)) << "round " << round;
        ASSERT_EQ(alignedShape(right), alignedShape(modelRight)) << "round " << round;
        ASSERT_EQ(alignedShape(base), alignedShape(modelBase)) << "round " << round;
    }
}
