/*
 * Translates the short codes stored for tasks, data sources, devices, forms, events, indexes and
 * other objects into words. The data sits in constant tables of code and word; where a decoder
 * covers several properties, a second table maps the property name to its codes. The public
 * functions only choose a table and pass it to a few helpers: findCode searches, plainWord gives
 * the word as it stands, translatedWord adds the phrase translation, and propertyWord first picks
 * the property. An unknown code usually ends as an empty text, but some decoders give the code
 * itself or a default instead. Nothing is kept between calls.
 */
#include "text/property_decoders.h"

#include "foundation/translation.h"

#include <QLatin1StringView>

#include <span>

namespace text {

namespace {

// One code and its word; a null word stands for the hint text that the caller passes.
struct CodeWord
{
    const char *code;
    const char *word;
};

using Codes = std::span<const CodeWord>;

// The codes of one property of a decoder that covers several.
struct PropertyCodes
{
    const char *name;
    // A view, not a copy: the array it points to must have static storage, which the tables below
    // get from standing at namespace scope.
    Codes codes;
    // An unknown code gives the code itself rather than the empty text.
    bool unknownGivesCode = false;
};

using Properties = std::span<const PropertyCodes>;

// Returns the row rather than its word so that callers can tell a code that is missing from one
// whose word is null or empty. The comparison is exact: "y" does not find "Y".
const CodeWord *findCode(Codes aCodes, const QString &aCode)
{
    for (const CodeWord &c : aCodes) {
        if (aCode == QLatin1StringView(c.code))
            return &c;
    }
    return nullptr;
}

// The untranslated word of a code; aHintText stands in for a null word.
QString plainWord(Codes aCodes, const QString &aCode, const QString &aHintText = {})
{
    const CodeWord *c = findCode(aCodes, aCode);
    if (c == nullptr)
        return {};
    // The words are read as Latin-1, so a word added to a table must keep to that character set.
    return c->word == nullptr ? aHintText : QString::fromLatin1(c->word);
}

QString translatedWord(Codes aCodes, const QString &aCode, const QString &aHintText = {})
{
    // The hint text passed by the caller goes through the phrase translation like any table word.
    return foundation::TranslatePhrase(plainWord(aCodes, aCode, aHintText));
}

QString propertyWord(Properties aProperties, const QString &aName, const QString &aCode,
                     const QString &aHintText = {})
{
    for (const PropertyCodes &p : aProperties) {
        if (aName != QLatin1StringView(p.name))
            continue;
        // "PDLG" with the code "X" gives "X", whereas "ACCESS" with "X" gives an empty text. The
        // test has to come before the normal lookup, which does not report whether the code was
        // found.
        if (p.unknownGivesCode && findCode(p.codes, aCode) == nullptr)
            return foundation::TranslatePhrase(aCode);
        // The first row with the name decides, even when its codes do not hold aCode; later rows
        // are not tried.
        return translatedWord(p.codes, aCode, aHintText);
    }
    // A property name that the decoder does not know gives an empty text, just as an unknown code
    // does.
    return {};
}

// Shared by several properties of data sources, devices and indexes, so a change of wording here
// shows in all of them.
constexpr CodeWord yesNo[] = { { "Y", "Yes" }, { "N", "No" } };
constexpr CodeWord ascendingDescending[] = { { "A", "Ascending" }, { "D", "Descending" } };

constexpr CodeWord taskTypes[] = {
    { "B", "Batch" },       { "O", "Online" },     { "R", "Browser" },
    { "C", "Rich Client" }, { "W", "Web Client" },
};

constexpr CodeWord evaluateConditions[] = {
    { "B", "Before entering record" },
    { "A", "After updating record" },
    { "I", "Immediately when condition is changed" },
};

// The same letters read differently here than in transactionModes: "D" is "Within active deferred"
// for a client task type and "Deferred" for the others. "W" and "P" have no word here, and "O" has
// none there.
constexpr CodeWord clientTransactionModes[] = {
    { "D", "Within active deferred" },
    { "N", "New deferred" },
    { "O", "None" },
};

constexpr CodeWord transactionModes[] = {
    { "D", "Deferred" },
    { "N", "Nested deferred" },
    { "W", "Within active transaction" },
    { "P", "Physical" },
};

// Task types whose transactions follow the client's table.
constexpr CodeWord clientTaskTypes[] = { { "C", "" }, { "W", "" } };

constexpr CodeWord transactionBegins[] = {
    { "T", "Before task prefix" },
    { "G", "Group" },
    { "L", "On record lock" },
    { "P", "Before record prefix" },
    { "S", "Before record suffix" },
    { "U", "Before record update" },
    { "N", "None" },
};

constexpr CodeWord lockingStrategies[] = {
    { "I", "Immediate" },
    { "O", "On Modify" },
    { "B", "Before Update" },
    { "M", "No Lock" },
};

// Unlike dsCache, the table for the repository's data sources, this one also knows "T", since a
// task can follow its main table.
constexpr CodeWord cacheStrategies[] = {
    { "P", "Position" },
    { "D", "Position and Data" },
    { "N", "None" },
    { "T", "As Main Table" },
};

constexpr CodeWord errorBehaviours[] = { { "R", "Recover" }, { "A", "Abort" } };

// Data sources as a task opens them.
constexpr CodeWord openAccess[] = { { "R", "Read" }, { "W", "Write" } };
// Kept apart from openAccess because sharing also has "None"; for ACCESS the code "N" has no word.
constexpr CodeWord openShare[] = { { "R", "Read" }, { "W", "Write" }, { "N", "None" } };
constexpr CodeWord openModes[] = {
    { "N", "Normal" },
    { "F", "Fast" },
    { "D", "Damaged" },
    { "R", "Reindex" },
};
// Stored as the decimal code of the letter: T, P, S and U.
constexpr CodeWord openIdentify[] = {
    { "84", "As Table" },
    { "80", "Position" },
    { "83", "Position and Selected fields" },
    { "85", "Position and Updated fields" },
};
// The names are matched exactly, in capitals. IDENTIFY is the one property here with numeric
// codes: "80" is found, the letter "P" is not.
constexpr PropertyCodes dataSourceOpenProperties[] = {
    { "ACCESS", openAccess }, { "SHARE", openShare },       { "OPEN", openModes },
    { "CACHE", yesNo },       { "IDENTIFY", openIdentify },
};

// I/O devices.
constexpr CodeWord ioMedia[] = {
    { "G", "Graphic Printer" },
    { "P", "Printer" },
    { "C", "Console" },
    { "F", "File" },
    { "S", "File" },
    { "R", "Requester" },
    { "D", "XML Direct Access" },
    { "V", "Variable" },
    { "I", "File" },
    { "N", "File" },
    { "T", "File" },
};
constexpr CodeWord ioAccess[] = {
    { "R", "Read" },
    { "W", "Write" },
    { "A", "Append" },
    { "D", "Direct" },
};
constexpr CodeWord ioFormats[] = { { "L", "Line" }, { "P", "Page" }, { "N", "None" } };
constexpr CodeWord ioOrientations[] = { { "P", "Portrait" }, { "L", "Landscape" } };
// Stored as the decimal code of a letter.
constexpr CodeWord ioPaperSizes[] = {
    { "68", "Default" },   { "76", "Letter" },    { "65", "A4" },     { "70", "Folio" },
    { "81", "Quarto" },    { "84", "Tabloid" },   { "82", "Ledger" }, { "71", "Legal" },
    { "83", "Statement" }, { "88", "Executive" }, { "51", "A3" },     { "53", "A5" },
    { "78", "Note" },      { "69", "Envelope" },
};
// The compare program names every paper size the studio offers; the merge program's shorter
// list leaves the rest unnamed.
constexpr CodeWord ioPaperSizesAll[] = {
    { "68", "Default" },
    { "85", "User Defined" },
    { "76", "Letter" },
    { "65", "A4" },
    { "70", "Folio" },
    { "81", "Quarto" },
    { "84", "Tabloid" },
    { "82", "Ledger" },
    { "71", "Legal" },
    { "83", "Statement" },
    { "88", "Executive" },
    { "51", "A3" },
    { "53", "A5" },
    { "78", "Note" },
    { "66", "B5" },
    { "69", "Envelope" },
    { "77", "Multipurpose 8 X 11" },
    { "52", "B4" },
    { "86", "Envelope B4" },
    { "80", "Envelope B5" },
    { "54", "Envelope C6" },
    { "79", "Envelope DL" },
    { "72", "Envelope Monarch" },
    { "57", "Envelope 9" },
    { "48", "Envelope 10" },
    { "49", "Envelope 11" },
};
constexpr CodeWord ioCharsets[] = {
    { "0", "Ansi" },
    { "1", "OEM" },
    { "3", "Unicode" },
    { "4", "UTF-8" },
};
// PDLG is the only property whose unknown codes are shown as they are; the others give an empty
// text.
constexpr PropertyCodes ioDeviceProperties[] = {
    { "MEDIA", ioMedia },
    { "ACCESS", ioAccess },
    { "FORMAT", ioFormats },
    { "PDLG", yesNo, true },
    { "ORIENTATION", ioOrientations },
    { "PAPERSIZE", ioPaperSizes },
    { "CHARSET", ioCharsets },
};
// Must match ioDeviceProperties row by row except for PAPERSIZE, so a property added to one
// belongs in the other as well. The paper size "80" gives "Envelope B5" here and an empty text
// with the shorter list.
constexpr PropertyCodes ioDevicePropertiesAllPaperSizes[] = {
    { "MEDIA", ioMedia },
    { "ACCESS", ioAccess },
    { "FORMAT", ioFormats },
    { "PDLG", yesNo, true },
    { "ORIENTATION", ioOrientations },
    { "PAPERSIZE", ioPaperSizesAll },
    { "CHARSET", ioCharsets },
};

constexpr CodeWord formAreas[] = {
    { "D", "Detail" },      { "H", "Header" },      { "F", "Footer" },
    { "P", "Page Header" }, { "G", "Page Footer" },
};
// Only a set flag has a word: "1" gives "Yes", and any other value, "0" included, gives an empty
// text.
constexpr CodeWord formChild[] = { { "1", "Yes" } };
constexpr PropertyCodes formAreaProperties[] = { { "AREA", formAreas }, { "CHILD", formChild } };

constexpr CodeWord eventTriggerTypes[] = {
    { "S", "System" },     { "I", "Internal" }, { "T", "Timer" },
    { "E", "Expression" }, { "N", "None" },     { "U", "User" },
};
constexpr CodeWord eventForceExits[] = {
    { "N", "None" },
    { "E", "Editing" },
    { "C", "Control" },
    { "R", "Pre Record Update" },
    { "P", "Post Record Update" },
};
constexpr PropertyCodes eventProperties[] = {
    { "TRIGGER_TYPE", eventTriggerTypes },
    { "FORCE_EXIT", eventForceExits },
};

constexpr CodeWord sortTypes[] = { { "U", "Unique" }, { "A", "According To Index" } };
constexpr PropertyCodes sortProperties[] = {
    { "SORT_TYPE", sortTypes },
    { "DIRECTION", ascendingDescending },
};

// Data sources of the data repository.
constexpr CodeWord dsCache[] = {
    { "P", "Position" },
    { "D", "Position and Data" },
    { "N", "None" },
};
constexpr CodeWord dsResident[] = {
    { "N", "No" },
    { "I", "Immediate" },
    { "D", "On Demand" },
    { "C", "Immediate and on Client" },
};
constexpr CodeWord dsIdentifyRows[] = {
    { "P", "Position" },
    { "S", "Position and Selected fields" },
    { "U", "Position and Updated fields" },
};
constexpr CodeWord dsPosition[]
    = { { "U", "Unique Index" }, { "D", "Default" }, { "R", "Row ID" } };
// Not the shared yesNo table, because "D" is a third answer here; in dsCursor the same letter
// means "Default".
constexpr CodeWord dsCheckExistence[] = { { "Y", "Yes" }, { "N", "No" }, { "D", "As Database" } };
constexpr CodeWord dsObjectTypes[] = { { "T", "Table" }, { "V", "View" } };
// The null word for "Y" makes plainWord put in the caller's hint text, so a set hint shows its
// content rather than "Yes". A decoder that uses this table has to pass that text on, or "Y" would
// look like an unknown code.
constexpr CodeWord hint[] = { { "Y", nullptr }, { "N", "No" } };
constexpr CodeWord dsCursor[] = { { "D", "Default" }, { "Y", "Yes" }, { "N", "No" } };
constexpr PropertyCodes dataSourceProperties[] = {
    { "Cache", dsCache },
    { "Resident", dsResident },
    { "IdentifyRowModifications", dsIdentifyRows },
    { "Position", dsPosition },
    { "CheckExistence", dsCheckExistence },
    { "ObjectType", dsObjectTypes },
    { "Hint", hint },
    { "Cursor", dsCursor },
};

// Indexes of a data source.
constexpr CodeWord indexTypes[] = { { "S", "Unique" }, { "N", "Non-unique" } };
constexpr CodeWord indexDirections[] = { { "O", "One-Way" }, { "T", "Two-Way" } };
constexpr CodeWord indexRangeModes[] = { { "Q", "Quick" }, { "F", "Full" } };
constexpr CodeWord indexSqlTypes[] = { { "R", "Real" }, { "V", "Virtual" } };
// DIRECTION means one-way or two-way here, and ascending or descending is under ORDER. In
// sortProperties it is DIRECTION that holds ascending or descending, so the two tables cannot
// share their rows.
constexpr PropertyCodes indexProperties[] = {
    { "TYPE", indexTypes },
    { "PRIMARY_KEY", yesNo },
    { "ORDER", ascendingDescending },
    { "DIRECTION", indexDirections },
    { "RANGE_MODE", indexRangeModes },
    { "SQL_INDEX_TYPE", indexSqlTypes },
    { "HINT", hint },
    { "CLUSTERED", yesNo },
    { "DROP_REINDEX", yesNo },
};

constexpr CodeWord rangeUsages[] = {
    { "O", "Range On" },
    { "F", "Range From" },
    { "L", "Locate" },
};
// ORDER uses the same words as the index table, while USAGE has codes of its own; "F" is "Range
// From" here and "Full" for an index's range mode.
constexpr PropertyCodes rangeUsageProperties[] = {
    { "ORDER", ascendingDescending },
    { "USAGE", rangeUsages },
};

constexpr CodeWord rangeModes[] = { { "F", "From" }, { "T", "To" }, { "E", "Equal" } };
constexpr PropertyCodes rangeModeProperties[] = { { "MODE", rangeModes } };

// The words run opposite to the letters: "Y" gives "No" and "N" gives "Yes". The shared yesNo
// table therefore cannot replace it.
constexpr CodeWord forceUpdateFlags[] = { { "Y", "No" }, { "N", "Yes" } };
// The set state is stored as "I", not "Y"; a "Y" has no row and gives an empty text.
constexpr CodeWord incrementalFlags[] = { { "N", "No" }, { "I", "Yes" } };

constexpr CodeWord messageBoxImages[] = {
    { "E", "Exclamation" }, { "C", "Critical" }, { "Q", "Question" },
    { "I", "Information" }, { "N", "None" },
};
constexpr CodeWord messageBoxButtons[] = {
    { "O", "OK" },
    { "K", "OK Cancel" },
    { "A", "Abort Retry Ignore" },
    { "Y", "Yes No Cancel" },
    { "N", "Yes No" },
    { "R", "Retry Cancel" },
};
// The property name must pick the table before the letter is read: "N" is "None" as an image and
// "Yes No" as buttons.
constexpr PropertyCodes messageBoxProperties[] = {
    { "IMAGE", messageBoxImages },
    { "BUTTONS", messageBoxButtons },
};

constexpr CodeWord dotNetLanguages[] = { { "C", "C#" }, { "V", "VB.NET" } };

// A type of its own because the result is an argument type rather than a word, which keeps it out
// of the CodeWord helpers.
struct InvokeKind
{
    const char *letter;
    records::TArgumentType kind;
};
constexpr InvokeKind invokeKinds[] = {
    { "W", records::atInvokeWS },     { "L", records::atInvokeWSL }, { "U", records::atInvokeUDP },
    { ".", records::atInvokeDotNet }, { "C", records::atInvokeCOM },
};

// A code missing from this table does not come out empty: DecodeInitialMode reads it as "By
// Expression", so leaving out a mode would mislabel it rather than leave it blank.
constexpr CodeWord initialModes[] = {
    { "M", "Modify" },    { "E", "Query" },  { "D", "Delete" },  { "C", "Create" },
    { "P", "As Parent" }, { "L", "Locate" }, { "R", "Range" },   { "K", "Key" },
    { "S", "Sort" },      { "O", "Files" },  { "N", "Options" },
};

constexpr CodeWord verifyModes[] = { { "E", "Error" }, { "W", "Warning" }, { "R", "Revert" } };
// Must hold the same codes as verifyModes, since the caller's choice between the two is meant to
// change the wording only.
constexpr CodeWord verifyModesLong[] = {
    { "E", "Verify Error" },
    { "W", "Verify Warning" },
    { "R", "Verify Revert" },
};

constexpr CodeWord serviceTypes[] = {
    { "D", ".Net" }, { "U", "Magic xpa" }, { "W", "WCF" }, { "J", "JAVA" }, { "A", "Apache Axis2" },
};

constexpr CodeWord helpTypes[] = {
    { "I", "Internal" }, { "P", "Prompt" }, { "W", "Windows" }, { "T", "Tooltip" }, { "U", "URL" },
};

} // namespace

QString DecodeTaskType(const QString &aCode)
{
    return translatedWord(taskTypes, aCode);
}

QString DecodeEvaluateCondition(const QString &aCode)
{
    return translatedWord(evaluateConditions, aCode);
}

QString DecodeTransactionMode(const QString &aMode, const QString &aTaskType)
{
    // Only the presence of a row counts; the words of clientTaskTypes are empty and never shown.
    // Any other task type, an empty one included, uses transactionModes.
    const bool client = findCode(clientTaskTypes, aTaskType) != nullptr;
    // The conversions to Codes are needed because the two arrays differ in length: as bare arrays
    // in a conditional they would decay to pointers and lose their sizes. For the code "N", task
    // type "C" gives "New deferred" and "B" gives "Nested deferred".
    return translatedWord(client ? Codes(clientTransactionModes) : Codes(transactionModes), aMode);
}

QString DecodeTransactionBegin(const QString &aCode)
{
    return translatedWord(transactionBegins, aCode);
}

QString DecodeLockingStrategy(const QString &aCode)
{
    return translatedWord(lockingStrategies, aCode);
}

QString DecodeCacheStrategy(const QString &aCode)
{
    return translatedWord(cacheStrategies, aCode);
}

QString DecodeErrorBehaviour(const QString &aCode)
{
    return translatedWord(errorBehaviours, aCode);
}

QString DecodeDataSourceOpenProperty(const QString &aName, const QString &aCode)
{
    return propertyWord(dataSourceOpenProperties, aName, aCode);
}

// The choice of list affects PAPERSIZE alone; every other property decodes the same either way.
QString DecodeIODeviceProperty(const QString &aName, const QString &aCode,
                               PaperSizeNames aPaperSizes)
{
    return propertyWord(aPaperSizes == PaperSizeNames::All
                            ? Properties(ioDevicePropertiesAllPaperSizes)
                            : Properties(ioDeviceProperties),
                        aName, aCode);
}

QString DecodeFormAreaProperty(const QString &aName, const QString &aCode)
{
    return propertyWord(formAreaProperties, aName, aCode);
}

QString DecodeEventProperty(const QString &aName, const QString &aCode)
{
    return propertyWord(eventProperties, aName, aCode);
}

QString DecodeSortProperty(const QString &aName, const QString &aCode)
{
    return propertyWord(sortProperties, aName, aCode);
}

// aHintText matters only for the property "Hint" with the code "Y"; for every other pair it is
// ignored.
QString DecodeDataSourceProperty(const QString &aName, const QString &aCode,
                                 const QString &aHintText)
{
    return propertyWord(dataSourceProperties, aName, aCode, aHintText);
}

// The hint property is spelled "HINT" here and "Hint" in DecodeDataSourceProperty; with exact
// comparison, a name passed to the wrong decoder gives an empty text.
QString DecodeIndexProperty(const QString &aName, const QString &aCode, const QString &aHintText)
{
    return propertyWord(indexProperties, aName, aCode, aHintText);
}

QString DecodeRangeUsageProperty(const QString &aName, const QString &aCode)
{
    return propertyWord(rangeUsageProperties, aName, aCode);
}

// Knows the single property "MODE"; any other name gives an empty text whatever the code.
QString DecodeRangeMode(const QString &aName, const QString &aCode)
{
    return propertyWord(rangeModeProperties, aName, aCode);
}

QString DecodeForceUpdateFlag(const QString &aCode)
{
    return translatedWord(forceUpdateFlags, aCode);
}

QString DecodeIncrementalFlag(const QString &aCode)
{
    return translatedWord(incrementalFlags, aCode);
}

QString DecodeMessageBoxProperty(const QString &aName, const QString &aCode)
{
    return propertyWord(messageBoxProperties, aName, aCode);
}

QString DecodeDotNetLanguage(const QString &aCode)
{
    // Names of languages are not phrases, so they skip the translation.
    return plainWord(dotNetLanguages, aCode);
}

records::TArgumentType GetInvokeKind(const QString &aTypeLetter)
{
    for (const InvokeKind &k : invokeKinds) {
        if (aTypeLetter == QLatin1StringView(k.letter))
            return k.kind;
    }
    // There is no value for "unknown": an empty letter or one without a row counts as an operating
    // system command.
    return records::atInvokeOSCmd;
}

QString DecodeInitialMode(const QString &aCode)
{
    const QString word = plainWord(initialModes, aCode);
    // The word is not translated here, the default included: "M" gives "Modify", while an empty or
    // unknown code gives "By Expression".
    return word.isEmpty() ? QStringLiteral("By Expression") : word;
}

QString DecodeVerifyMode(const QString &aCode, bool aLongForm)
{
    const CodeWord *c = findCode(aLongForm ? Codes(verifyModesLong) : Codes(verifyModes), aCode);
    // An unknown code is handed back so that it stays visible: "W" gives "Warning", or "Verify
    // Warning" in the long form, and "X" gives "X" in both. Nothing is translated.
    return c == nullptr ? aCode : QString::fromLatin1(c->word);
}

QString DecodeServiceType(const QString &aCode)
{
    // Returned untranslated; an unknown code gives an empty text.
    return plainWord(serviceTypes, aCode);
}

QString DecodeHelpType(const QString &aCode)
{
    // Also untranslated, so a caller that wants the word in the user's language has to translate
    // it itself.
    return plainWord(helpTypes, aCode);
}

} // namespace text
