/*
 * Holds small conversions over the merge enumerations and property names, and keeps the start-up
 * loading log. The conversions are stateless, while the log functions share one module-wide state:
 * StartLoadingStopwatch sets the zero point, AddLoadingLog stamps and stores lines, and
 * ResetLoadingLog clears everything.
 */
#include "foundation/data_unit.h"

namespace foundation {

using namespace records;

namespace {

// The single state behind all log functions. It has no lock, so calls from several threads would
// have to be coordinated by the callers.
TLoadingLogState loadingLogState;

// The position in this list decides the code, so inserting or reordering names changes the codes
// that callers receive.
const char *const dimensionProperties[]
    = { "Width", "Height", "X", "Y", "GridX", "GridY", "MinimumWidth", "MinimumHeight" };

} // namespace

TXMLElement TXMLElement::New(const QString &aDisplayName, const QString &aElementName,
                             const QStringList &aXMLPath, bool aIsAttribute, TDataType aDataType)
{
    TXMLElement element;
    element.DataType = aDataType;
    element.DisplayName = aDisplayName;
    element.ElementName = aElementName;
    element.IsAttribute = aIsAttribute;
    element.XMLPath = aXMLPath;
    return element;
}

QString GetObjectTypeName(TObjectType aType)
{
    switch (aType) {
    case obModel:
        return QStringLiteral("Models");
    case obDataSource:
        return QStringLiteral("Data Source");
    case obProgram:
        return QStringLiteral("Program");
    case obHelp:
        return QStringLiteral("Helps");
    case obRight:
        return QStringLiteral("Rights");
    case obMenu:
        return QStringLiteral("Menuss");
    case obComponent:
        return QStringLiteral("Component");
    case obSupportingFile:
        return QStringLiteral("Supporting xml file");
    case obProgs:
        return QStringLiteral("Progs.xml");
    case obProjProps:
        return QStringLiteral("ProjProps.xml");
    default:
        return QString();
    }
}

TMrgTakeLine OppositeTakeLine(TMrgTakeLine aTakeLine)
{
    // Left and right swap, so applying this twice restores either one. Every other value collapses
    // to tlNone and can't be recovered.
    switch (aTakeLine) {
    case tlLeft:
        return tlRight;
    case tlRight:
        return tlLeft;
    default:
        return tlNone;
    }
}

TChangeSide OppositeChangeSide(TChangeSide aChangeSide)
{
    switch (aChangeSide) {
    case csLeft:
        return csRight;
    case csRight:
        return csLeft;
    default:
        return csNone;
    }
}

std::uint8_t GetDimensionPropertyCode(const QString &aPropertyName)
{
    // Counting starts at 1 to leave 0 free for "not found". "X" is the third name, so two
    // increments give 3.
    std::uint8_t code = 1;
    for (const char *name : dimensionProperties) {
        if (aPropertyName == QLatin1String(name))
            return code;
        ++code;
    }
    return 0;
}

bool TryGetDimensionPropertyCode(const QString &aPropertyName, std::uint8_t &aCode)
{
    // The output is overwritten on failure too, with 0, so a caller can't keep a preset value in
    // it.
    aCode = GetDimensionPropertyCode(aPropertyName);
    return aCode != 0;
}

TLoadingLogState &LoadingLogState()
{
    return loadingLogState;
}

void ResetLoadingLog()
{
    loadingLogState.LoadingLog.clear();
    // An invalid stopwatch makes AddLoadingLog stamp 0 again until the next start.
    loadingLogState.LoadingStopwatch.invalidate();
    // The callback is dropped as well, so it has to be set again after a reset if the splash
    // screen should follow the log.
    loadingLogState.UpdateSplashScreen = nullptr;
}

void StartLoadingStopwatch()
{
    loadingLogState.LoadingStopwatch.start();
}

void AddLoadingLog(const QString &aText)
{
    TLoadingLogState &s = loadingLogState;
    // Before the stopwatch runs, lines are stamped 0.
    const qint64 elapsed = s.LoadingStopwatch.isValid() ? s.LoadingStopwatch.elapsed() : 0;
    s.LoadingLog.append(QString::number(elapsed) + QStringLiteral(": ") + aText);
    // The callback is optional, and calling an empty std::function would throw.
    if (s.UpdateSplashScreen)
        s.UpdateSplashScreen(s.LoadingLog);
}

const QStringList &GetLoadingLog()
{
    return loadingLogState.LoadingLog;
}

} // namespace foundation
