/*
 * Table-driven checks of the functions that turn stored property codes into the words shown in the
 * interface. A test lists rows of a label, a deferred decoder call and the expected text, and
 * expectAll runs the calls in order and compares the results. GetInvokeKind returns an enum value
 * instead of text, so its test has a table and loop of its own. The fixture gives every test an
 * English interface to start from; the last test loads a small translation file first and then
 * sends the same kind of rows through expectAll.
 */
#include "property_texts_fixture.h"
#include "text/property_decoders.h"

#include <functional>

using namespace text;

namespace {

using PropertyDecodersTest = text_test::TextFixture;

// One row of a decoder table. The call is wrapped in a function without parameters, so decoders
// that take one, two or three arguments, or a bool or enum option, fit in the same list.
struct DecoderCase
{
    // The comparison in expectAll reads the same for all rows, so this text is what tells a
    // failing row from its neighbours. Keep it distinct within a table.
    const char *label;
    // Each lambda has a type of its own; std::function gives them a common one that a vector can
    // hold. Calling an empty one throws, so a row must supply a callable.
    std::function<QString()> decode;
    // Read as UTF-8. QString treats null and empty text as equal, so a row that expects "" accepts
    // either from the decoder.
    const char *expected;
};

// Takes the rows as a vector so that callers can pass a braced list, which lives until the call
// returns.
void expectAll(const std::vector<DecoderCase> &aCases)
{
    // EXPECT_EQ records a failure and goes on, so one wrong row does not hide the rows after it.
    // The reported source position is the same for every row.
    for (const DecoderCase &c : aCases)
        EXPECT_EQ(c.decode(), QString::fromUtf8(c.expected)) << c.label;
}

} // namespace

// These decoders take the code alone. A code outside the decoder's list gives empty text, and the
// match is case-sensitive: "B" is "Batch" but "b" is nothing. Letters have no shared meaning
// across decoders: "N" is "None" for the transaction begin and "Yes" for the forced update, and
// the incremental flag says yes with "I" while "Y" is unknown to it. A common yes/no helper would
// therefore break some of these rows.
TEST_F(PropertyDecodersTest, SingleCodeDecoders)
{
    expectAll({
        { "task type B", [] { return DecodeTaskType("B"); }, "Batch" },
        { "task type W", [] { return DecodeTaskType("W"); }, "Web Client" },
        { "task type lower case", [] { return DecodeTaskType("b"); }, "" },
        { "evaluate I", [] { return DecodeEvaluateCondition("I"); },
          "Immediately when condition is changed" },
        { "evaluate unknown", [] { return DecodeEvaluateCondition("X"); }, "" },
        { "begin U", [] { return DecodeTransactionBegin("U"); }, "Before record update" },
        { "begin N", [] { return DecodeTransactionBegin("N"); }, "None" },
        { "locking M", [] { return DecodeLockingStrategy("M"); }, "No Lock" },
        { "cache T", [] { return DecodeCacheStrategy("T"); }, "As Main Table" },
        { "error R", [] { return DecodeErrorBehaviour("R"); }, "Recover" },
        { "error empty", [] { return DecodeErrorBehaviour(""); }, "" },
        // The stored forced-update flag is the opposite of what it shows.
        { "force update Y", [] { return DecodeForceUpdateFlag("Y"); }, "No" },
        { "force update N", [] { return DecodeForceUpdateFlag("N"); }, "Yes" },
        { "incremental I", [] { return DecodeIncrementalFlag("I"); }, "Yes" },
        { "incremental Y", [] { return DecodeIncrementalFlag("Y"); }, "" },
        { ".NET C", [] { return DecodeDotNetLanguage("C"); }, "C#" },
        { ".NET V", [] { return DecodeDotNetLanguage("V"); }, "VB.NET" },
        { ".NET other", [] { return DecodeDotNetLanguage("J"); }, "" },
    });
}

// The second argument picks the list of words, and the mode letter is then looked up in that list.
// "C" and "W" share the client list; "O", "B", "R" and an empty type use the other one. So "D"
// with "O" gives "Deferred" but "D" with "C" gives "Within active deferred", and "N" gives "Nested
// deferred" with "B" but "New deferred" with "W". A letter missing from the chosen list gives
// empty text, with no second try in the other list.
TEST_F(PropertyDecodersTest, TransactionModeDependsOnTaskType)
{
    expectAll({
        { "D online", [] { return DecodeTransactionMode("D", "O"); }, "Deferred" },
        { "N batch", [] { return DecodeTransactionMode("N", "B"); }, "Nested deferred" },
        { "W online", [] { return DecodeTransactionMode("W", "O"); }, "Within active transaction" },
        { "P browser", [] { return DecodeTransactionMode("P", "R"); }, "Physical" },
        { "D rich client", [] { return DecodeTransactionMode("D", "C"); },
          "Within active deferred" },
        { "N web client", [] { return DecodeTransactionMode("N", "W"); }, "New deferred" },
        { "O rich client", [] { return DecodeTransactionMode("O", "C"); }, "None" },
        // W is known for the other task types only, O for the client types only.
        { "W rich client", [] { return DecodeTransactionMode("W", "C"); }, "" },
        { "O batch", [] { return DecodeTransactionMode("O", "B"); }, "" },
        { "empty type", [] { return DecodeTransactionMode("D", ""); }, "Deferred" },
    });
}

// Here the first argument names the property and decides how the code in the second is read. "D"
// is "XML Direct Access" under MEDIA but "Direct" under ACCESS, and "N" is "None" under SHARE but
// empty under ACCESS. Names must match in case, so "cache" finds nothing, and an unlisted name
// such as "COPIES" gives empty text. Several codes may share a text, as "S" and "T" do for MEDIA.
TEST_F(PropertyDecodersTest, PropertyDecoders)
{
    // Some codes are numbers held as text: IDENTIFY knows "84" and "85" but not "T". The optional
    // last argument widens the paper sizes: "48" is empty by default and "Envelope 10" with All,
    // while "65" is "A4" either way. The wide list still has gaps, as "50" shows, and the option
    // leaves MEDIA working. CHILD "0" expects empty text, not "No", so the absence of a child area
    // shows nothing.
    expectAll({
        { "open ACCESS W", [] { return DecodeDataSourceOpenProperty("ACCESS", "W"); }, "Write" },
        { "open SHARE N", [] { return DecodeDataSourceOpenProperty("SHARE", "N"); }, "None" },
        { "open ACCESS N", [] { return DecodeDataSourceOpenProperty("ACCESS", "N"); }, "" },
        { "open OPEN R", [] { return DecodeDataSourceOpenProperty("OPEN", "R"); }, "Reindex" },
        { "open CACHE Y", [] { return DecodeDataSourceOpenProperty("CACHE", "Y"); }, "Yes" },
        { "open cache Y", [] { return DecodeDataSourceOpenProperty("cache", "Y"); }, "" },
        { "open IDENTIFY 84", [] { return DecodeDataSourceOpenProperty("IDENTIFY", "84"); },
          "As Table" },
        { "open IDENTIFY 85", [] { return DecodeDataSourceOpenProperty("IDENTIFY", "85"); },
          "Position and Updated fields" },
        { "open IDENTIFY T", [] { return DecodeDataSourceOpenProperty("IDENTIFY", "T"); }, "" },
        { "io MEDIA S", [] { return DecodeIODeviceProperty("MEDIA", "S"); }, "File" },
        { "io MEDIA D", [] { return DecodeIODeviceProperty("MEDIA", "D"); }, "XML Direct Access" },
        { "io MEDIA X", [] { return DecodeIODeviceProperty("MEDIA", "X"); }, "" },
        { "io ACCESS D", [] { return DecodeIODeviceProperty("ACCESS", "D"); }, "Direct" },
        { "io FORMAT P", [] { return DecodeIODeviceProperty("FORMAT", "P"); }, "Page" },
        { "io PDLG Y", [] { return DecodeIODeviceProperty("PDLG", "Y"); }, "Yes" },
        // An unknown dialog code is shown as it is stored.
        { "io PDLG X", [] { return DecodeIODeviceProperty("PDLG", "X"); }, "X" },
        { "io ORIENTATION L", [] { return DecodeIODeviceProperty("ORIENTATION", "L"); },
          "Landscape" },
        { "io PAPERSIZE 65", [] { return DecodeIODeviceProperty("PAPERSIZE", "65"); }, "A4" },
        { "io PAPERSIZE 69", [] { return DecodeIODeviceProperty("PAPERSIZE", "69"); }, "Envelope" },
        { "io PAPERSIZE A", [] { return DecodeIODeviceProperty("PAPERSIZE", "A"); }, "" },
        // The compare program names every size; the merge program's list stops at "Envelope".
        { "io PAPERSIZE 48 common", [] { return DecodeIODeviceProperty("PAPERSIZE", "48"); }, "" },
        { "io PAPERSIZE 48 all",
          [] { return DecodeIODeviceProperty("PAPERSIZE", "48", PaperSizeNames::All); },
          "Envelope 10" },
        { "io PAPERSIZE 85 all",
          [] { return DecodeIODeviceProperty("PAPERSIZE", "85", PaperSizeNames::All); },
          "User Defined" },
        { "io PAPERSIZE 77 all",
          [] { return DecodeIODeviceProperty("PAPERSIZE", "77", PaperSizeNames::All); },
          "Multipurpose 8 X 11" },
        { "io PAPERSIZE 65 all",
          [] { return DecodeIODeviceProperty("PAPERSIZE", "65", PaperSizeNames::All); }, "A4" },
        { "io PAPERSIZE 50 all",
          [] { return DecodeIODeviceProperty("PAPERSIZE", "50", PaperSizeNames::All); }, "" },
        { "io MEDIA T all",
          [] { return DecodeIODeviceProperty("MEDIA", "T", PaperSizeNames::All); }, "File" },
        { "io CHARSET 4", [] { return DecodeIODeviceProperty("CHARSET", "4"); }, "UTF-8" },
        { "io CHARSET 2", [] { return DecodeIODeviceProperty("CHARSET", "2"); }, "" },
        { "io unknown name", [] { return DecodeIODeviceProperty("COPIES", "1"); }, "" },
        { "area D", [] { return DecodeFormAreaProperty("AREA", "D"); }, "Detail" },
        { "area H", [] { return DecodeFormAreaProperty("AREA", "H"); }, "Header" },
        { "area F", [] { return DecodeFormAreaProperty("AREA", "F"); }, "Footer" },
        { "area P", [] { return DecodeFormAreaProperty("AREA", "P"); }, "Page Header" },
        { "area G", [] { return DecodeFormAreaProperty("AREA", "G"); }, "Page Footer" },
        { "child 1", [] { return DecodeFormAreaProperty("CHILD", "1"); }, "Yes" },
        { "child 0", [] { return DecodeFormAreaProperty("CHILD", "0"); }, "" },
        { "event trigger U", [] { return DecodeEventProperty("TRIGGER_TYPE", "U"); }, "User" },
        { "event force exit R", [] { return DecodeEventProperty("FORCE_EXIT", "R"); },
          "Pre Record Update" },
        { "event force exit U", [] { return DecodeEventProperty("FORCE_EXIT", "U"); }, "" },
        { "sort type A", [] { return DecodeSortProperty("SORT_TYPE", "A"); },
          "According To Index" },
        { "sort direction D", [] { return DecodeSortProperty("DIRECTION", "D"); }, "Descending" },
        { "range ORDER A", [] { return DecodeRangeUsageProperty("ORDER", "A"); }, "Ascending" },
        { "range USAGE L", [] { return DecodeRangeUsageProperty("USAGE", "L"); }, "Locate" },
        { "range MODE E", [] { return DecodeRangeMode("MODE", "E"); }, "Equal" },
        { "range mode lower", [] { return DecodeRangeMode("mode", "E"); }, "" },
        { "box IMAGE Q", [] { return DecodeMessageBoxProperty("IMAGE", "Q"); }, "Question" },
        { "box BUTTONS A", [] { return DecodeMessageBoxProperty("BUTTONS", "A"); },
          "Abort Retry Ignore" },
        { "box BUTTONS R", [] { return DecodeMessageBoxProperty("BUTTONS", "R"); },
          "Retry Cancel" },
    });
}

// The third argument carries the hint text and is returned just for the hint property with code
// "Y"; "N" gives "No" even when a text is passed, and Cache "D" ignores the "h". The two decoders
// spell their names differently: "Hint" for a data source, "HINT" for an index, where "Hint" gives
// empty text. The Cache list also differs from DecodeCacheStrategy, which knows "T" as "As Main
// Table" while this one returns nothing for it.
TEST_F(PropertyDecodersTest, DataSourceAndIndexPropertiesWithHint)
{
    expectAll({
        { "Cache D", [] { return DecodeDataSourceProperty("Cache", "D", "h"); },
          "Position and Data" },
        { "Cache T", [] { return DecodeDataSourceProperty("Cache", "T", "h"); }, "" },
        { "cache lower", [] { return DecodeDataSourceProperty("cache", "D", "h"); }, "" },
        { "Resident C", [] { return DecodeDataSourceProperty("Resident", "C", ""); },
          "Immediate and on Client" },
        { "Identify S",
          [] { return DecodeDataSourceProperty("IdentifyRowModifications", "S", ""); },
          "Position and Selected fields" },
        { "Position R", [] { return DecodeDataSourceProperty("Position", "R", ""); }, "Row ID" },
        { "CheckExistence D", [] { return DecodeDataSourceProperty("CheckExistence", "D", ""); },
          "As Database" },
        { "ObjectType V", [] { return DecodeDataSourceProperty("ObjectType", "V", ""); }, "View" },
        { "Hint Y", [] { return DecodeDataSourceProperty("Hint", "Y", "INDEX(a)"); }, "INDEX(a)" },
        { "Hint N", [] { return DecodeDataSourceProperty("Hint", "N", "INDEX(a)"); }, "No" },
        { "Cursor D", [] { return DecodeDataSourceProperty("Cursor", "D", ""); }, "Default" },
        { "index TYPE S", [] { return DecodeIndexProperty("TYPE", "S", ""); }, "Unique" },
        { "index TYPE N", [] { return DecodeIndexProperty("TYPE", "N", ""); }, "Non-unique" },
        { "index DIRECTION T", [] { return DecodeIndexProperty("DIRECTION", "T", ""); },
          "Two-Way" },
        { "index RANGE_MODE Q", [] { return DecodeIndexProperty("RANGE_MODE", "Q", ""); },
          "Quick" },
        { "index SQL type V", [] { return DecodeIndexProperty("SQL_INDEX_TYPE", "V", ""); },
          "Virtual" },
        { "index HINT Y", [] { return DecodeIndexProperty("HINT", "Y", "hint text"); },
          "hint text" },
        { "index Hint Y", [] { return DecodeIndexProperty("Hint", "Y", "hint text"); }, "" },
        { "index DROP_REINDEX N", [] { return DecodeIndexProperty("DROP_REINDEX", "N", ""); },
          "No" },
    });
}

// An unrecognised letter does not give an error value here. Lower-case "w" and empty text both end
// in atInvokeOSCmd, the same result as "O", so the returned kind alone cannot tell a stored "O"
// from a letter that was not matched.
TEST_F(PropertyDecodersTest, InvokeKindByTypeLetter)
{
    const struct
    {
        const char *letter;
        records::TArgumentType kind;
    } cases[] = {
        { "W", records::atInvokeWS },    { "L", records::atInvokeWSL },
        { "U", records::atInvokeUDP },   { ".", records::atInvokeDotNet },
        { "C", records::atInvokeCOM },   { "O", records::atInvokeOSCmd },
        { "w", records::atInvokeOSCmd }, { "", records::atInvokeOSCmd },
    };
    // The letter serves as the failure label, so a failure with a blank label belongs to the row
    // with the empty letter.
    for (const auto &c : cases)
        EXPECT_EQ(GetInvokeKind(c.letter), c.kind) << c.letter;
}

// The fallbacks differ between these decoders, and callers see the difference. DecodeInitialMode
// turns empty text into "By Expression", just like "X"; DecodeVerifyMode hands an unknown code
// back as it is; the service and help decoders give empty text. The flag of DecodeVerifyMode asks
// for the long form: "W" with true becomes "Verify Warning", "E" with false stays plain "Error",
// and the unknown "Q" gets no prefix even with true.
TEST_F(PropertyDecodersTest, ModeServiceAndHelpDecoders)
{
    expectAll({
        { "initial M", [] { return DecodeInitialMode("M"); }, "Modify" },
        { "initial E", [] { return DecodeInitialMode("E"); }, "Query" },
        { "initial P", [] { return DecodeInitialMode("P"); }, "As Parent" },
        { "initial N", [] { return DecodeInitialMode("N"); }, "Options" },
        { "initial X", [] { return DecodeInitialMode("X"); }, "By Expression" },
        { "initial empty", [] { return DecodeInitialMode(""); }, "By Expression" },
        { "verify E", [] { return DecodeVerifyMode("E", false); }, "Error" },
        { "verify W long", [] { return DecodeVerifyMode("W", true); }, "Verify Warning" },
        { "verify R long", [] { return DecodeVerifyMode("R", true); }, "Verify Revert" },
        { "verify other", [] { return DecodeVerifyMode("Q", true); }, "Q" },
        { "service U", [] { return DecodeServiceType("U"); }, "Magic xpa" },
        { "service A", [] { return DecodeServiceType("A"); }, "Apache Axis2" },
        { "service X", [] { return DecodeServiceType("X"); }, "" },
        { "help T", [] { return DecodeHelpType("T"); }, "Tooltip" },
        { "help U", [] { return DecodeHelpType("U"); }, "URL" },
        { "help X", [] { return DecodeHelpType("X"); }, "" },
    });
}

// Translation is applied to the decoded text, not to the code. Text that is passed through is
// looked up too: the unknown dialog code "X" and the hint "INDEX(a)" both come back translated. A
// word without a pair stays English, and an unknown task type remains empty.
TEST_F(PropertyDecodersTest, JapaneseInterfaceTranslatesWordsButNotLanguagesOrKinds)
{
    // The lines alternate between English and Japanese, so an odd line would shift every pair
    // after it. The pair for "C#" is there on purpose: without it, the row expecting "C#" would
    // pass even if the language decoder did translate. This must run before the rows are decoded.
    // The ASSERT checks inside the helper leave just the helper, so after a file error the rows
    // below still run and fail as well.
    useJapanese("Header\nHEDDA\nX\nEKKUSU\nINDEX(a)\nHINTO\nC#\nSHII\n");
    expectAll({
        { "area H", [] { return DecodeFormAreaProperty("AREA", "H"); }, "HEDDA" },
        { "area F has no translation", [] { return DecodeFormAreaProperty("AREA", "F"); },
          "Footer" },
        { "PDLG X", [] { return DecodeIODeviceProperty("PDLG", "X"); }, "EKKUSU" },
        { "hint text", [] { return DecodeDataSourceProperty("Hint", "Y", "INDEX(a)"); }, "HINTO" },
        { ".NET C", [] { return DecodeDotNetLanguage("C"); }, "C#" },
        { "unknown stays empty", [] { return DecodeTaskType("Z"); }, "" },
    });
}
