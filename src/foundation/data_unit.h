// Small records and helpers of the merge program's shared data: the property-element record of
// the merged-output tables, capacity growth of result arrays, index checks, conversions over the
// merge enumerations and the start-up loading log.
#pragma once

#include "records/merge_vocabulary.h"
#include "records/source_kinds.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace foundation {

struct TXMLElement
{
    records::TDataType DataType = records::dtUndefined;
    QString DisplayName;
    QString ElementName;
    bool IsAttribute = false;
    QStringList XMLPath;

    static TXMLElement New(const QString &aDisplayName, const QString &aElementName,
                           const QStringList &aXMLPath, bool aIsAttribute,
                           records::TDataType aDataType);
};

// A shared margin subtracted from available widths; nothing changes it.
constexpr int LeftMargin = 0;

// 0 <= aIndex < length: the test behind IsIndexInMrgCommonArray and IsIndexInMrgArgumentArray.
template<class Arr> bool IsIndexInArray(const Arr &aArray, long long aIndex)
{
    return aIndex >= 0 && aIndex < static_cast<long long>(aArray.size());
}

QString GetObjectTypeName(records::TObjectType aType);
records::TMrgTakeLine OppositeTakeLine(records::TMrgTakeLine aTakeLine);
records::TChangeSide OppositeChangeSide(records::TChangeSide aChangeSide);

// "Width" 1, "Height" 2, "X" 3, "Y" 4, "GridX" 5, "GridY" 6, "MinimumWidth" 7, "MinimumHeight" 8
// (exact case); anything else 0.
std::uint8_t GetDimensionPropertyCode(const QString &aPropertyName);
bool TryGetDimensionPropertyCode(const QString &aPropertyName, std::uint8_t &aCode);

// The start-up loading log: lines stamped with the milliseconds of the start-up stopwatch.
struct TLoadingLogState
{
    QStringList LoadingLog;
    QElapsedTimer LoadingStopwatch;
    // Set by the shell while the splash screen exists; called with the whole log after every line.
    std::function<void(const QStringList &aLog)> UpdateSplashScreen;
};

TLoadingLogState &LoadingLogState();
void ResetLoadingLog();

void StartLoadingStopwatch();
void AddLoadingLog(const QString &aText);
const QStringList &GetLoadingLog();

} // namespace foundation
