#pragma once
// The comparison of two logic lines, or of two section items, by comparison keys: each side's
// stored values and display texts are gathered into a key, and the two are equal when their keys
// are. A key is a list of parts compared part by part, so no two different sets of values can
// run together into one text (return ids 1 and 23 never equal 12 and 3). Lines of the kinds that
// carry generic properties must then also agree in those.

#include "foundation/compare_options.h"
#include "model/sides.h"
#include "records/operation_records.h"
#include "records/record_enums.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace compare {

using records::TOperationType;
using records::TOperProp;

// One generic property whose value differs between two operations.
struct TChangedOperProp
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_Level_ID = 0;
    int Operation_ID = 0;
    TOperationType OpType = records::otNone;
    quint8 PropID = 0;
    int PropertyISNID = 0;
    int PropertyNameID = 0;
    QString PropertyValue1;
    QString PropertyValueToShow1;
    QString PropertyValue2;
    QString PropertyValueToShow2;
    int a = 0;
};

// A comparison key: its parts in order.
using ComparisonKey = QStringList;

// True when the two lines are equal. The left line is read from aLeftSide, the right one from
// aRightSide. Expressions that a header returns or an I/O device names are
// compared by ISN or by text as aOptions.rbCompareUsedExpressionsByISN says.
//
// A logic-unit header line (both kinds otNone, empty sections) is compared by its header texts
// (type, sub-kind, variable, "of"/"on" text, scope, property, return and condition), or, when the
// left header is a data view's main source, by that source's changed name, component, table,
// key, return, condition and comment, and by the tasks' SQL flag. A section item (both kinds
// otNone, both sections one of the nine keyed sections) is compared by its section key; an
// operation line by its kind's key. Lines of the kinds with generic properties that are equal so
// far must also have no differing generic property. A header index outside Break_Levels gives
// empty header texts; an operation or item index outside its array gives no key, and a line with
// no key equals only another line with no key.
bool CompareLogicLines(const foundation::CompareOptions &aOptions, TOperationType LeftKind,
                       TOperationType RightKind, const QString &LeftSection,
                       const QString &RightSection, int LeftIndex, int RightIndex,
                       int LeftHeaderIndex, int RightHeaderIndex, const model::SideRef &aLeftSide,
                       const model::SideRef &aRightSide);

// The key of operation aIndex of a kind in a side (Call, Raise Event, Evaluate, Block, Verify,
// Input Form, Output Form, Invoke, Declare, Link); nothing for another kind or a missing row.
std::optional<ComparisonKey> OperationKey(TOperationType aKind, const model::SideRef &aSide,
                                          int aIndex);

// The key of item aIndex of a section's array in a side ("IODEVICE", "EVENT", "SORT",
// "RANGEVARS", "DATASOURCE", "MODELS", "HELPS", "RIGHTS", "CRR"); nothing for another section or
// a missing row.
std::optional<ComparisonKey> SectionItemKey(const foundation::CompareOptions &aOptions,
                                            const QString &aSection, const model::SideRef &aSide,
                                            int aIndex);

// The generic properties whose values differ between two operations of one kind, paired by
// property name id (the first right property of a name answers each left one): a property that
// differs is listed with the left value first; one present on the right only with its right
// value first and an empty second value; one present on the left only with its left value and an
// empty second value. For Invoke lines the compiled code and its compile time are not compared.
// aChanged is replaced whole; the sides are not read.
void BuildChangedOperProps(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                           TOperationType aKind, const std::vector<TOperProp> &aLeftProps,
                           const std::vector<TOperProp> &aRightProps,
                           std::vector<TChangedOperProp> &aChanged);

} // namespace compare
