// The element names that the busiest readers tell apart, each with a small number: an element's
// name is looked up once, in a table built at compile time, and the reader then dispatches on
// the number instead of comparing the name with each candidate in turn.
#pragma once

#include <QString>

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace model {

// NAME(enumerator, "element name"). Names that are not valid enumerators (a leading underscore)
// get one that says how they are written.
// clang-format off
#define MODEL_XML_NAMES(NAME) \
    NAME(AllowCreate, "AllowCreate") \
    NAME(AllowDelete, "AllowDelete") \
    NAME(AllowDrop, "AllowDrop") \
    NAME(AllowEmptyDataview, "AllowEmptyDataview") \
    NAME(AllowEvents, "AllowEvents") \
    NAME(AllowIndexChange, "AllowIndexChange") \
    NAME(AllowIndexOptimization, "AllowIndexOptimization") \
    NAME(AllowIOFiles, "AllowIOFiles") \
    NAME(AllowLocate, "AllowLocate") \
    NAME(AllowLocationInQuery, "AllowLocationInQuery") \
    NAME(AllowModify, "AllowModify") \
    NAME(AllowOptions, "AllowOptions") \
    NAME(AllowParking, "AllowParking") \
    NAME(AllowPrintingData, "AllowPrintingData") \
    NAME(AllowQuery, "AllowQuery") \
    NAME(AllowRange, "AllowRange") \
    NAME(AllowSorting, "AllowSorting") \
    NAME(Area, "Area") \
    NAME(Arguments, "Arguments") \
    NAME(ASS, "ASS") \
    NAME(BLOCK, "BLOCK") \
    NAME(BOX, "BOX") \
    NAME(Browser, "Browser") \
    NAME(BrowserTable, "BrowserTable") \
    NAME(CacheStrategy, "CacheStrategy") \
    NAME(CallTask, "CallTask") \
    NAME(CellModel, "CellModel") \
    NAME(Closeopentasks, "Closeopentasks") \
    NAME(CloseTaskWindow, "CloseTaskWindow") \
    NAME(Color, "Color") \
    NAME(Column, "Column") \
    NAME(Comment, "Comment") \
    NAME(UnderscoreComment, "_Comment") \
    NAME(Condition, "Condition") \
    NAME(ConfirmCancel, "ConfirmCancel") \
    NAME(ConfirmUpdate, "ConfirmUpdate") \
    NAME(ConnectTo, "ConnectTo") \
    NAME(ContextMenu, "ContextMenu") \
    NAME(ContextVariables, "ContextVariables") \
    NAME(Control, "Control") \
    NAME(ControlLayer, "ControlLayer") \
    NAME(ControlName, "ControlName") \
    NAME(UnderscoreControlName, "_ControlName") \
    NAME(CustomProperties, "CustomProperties") \
    NAME(CustomValidators, "CustomValidators") \
    NAME(Data, "Data") \
    NAME(DATAVIEW_RSLT_LIMIT, "DATAVIEW_RSLT_LIMIT") \
    NAME(DATAVIEW_SRC, "DATAVIEW_SRC") \
    NAME(DB, "DB") \
    NAME(DescriptionVariable, "DescriptionVariable") \
    NAME(DIFF_UPDATE, "DIFF_UPDATE") \
    NAME(Disabled, "Disabled") \
    NAME(DisplayField, "DisplayField") \
    NAME(UnderscoreDisplayField, "_DisplayField") \
    NAME(DisplayName, "DisplayName") \
    NAME(UnderscoreDitIndexForToolkit, "_DitIndexForToolkit") \
    NAME(DotnetObject, "DotnetObject") \
    NAME(EnableRTF, "EnableRTF") \
    NAME(END_BLK, "END_BLK") \
    NAME(END_LINK, "END_LINK") \
    NAME(EndTaskCondition, "EndTaskCondition") \
    NAME(EngineDirective, "EngineDirective") \
    NAME(ErrorStrategy, "ErrorStrategy") \
    NAME(Evaluate, "Evaluate") \
    NAME(EvaluateEndCondition, "EvaluateEndCondition") \
    NAME(Event, "Event") \
    NAME(ExecutionRight, "ExecutionRight") \
    NAME(External, "External") \
    NAME(FieldID, "FieldID") \
    NAME(Font, "Font") \
    NAME(ForceRecordDelete, "ForceRecordDelete") \
    NAME(ForceRecordSuffix, "ForceRecordSuffix") \
    NAME(ForegroundWindow, "ForegroundWindow") \
    NAME(Format, "Format") \
    NAME(FormIO, "FormIO") \
    NAME(FormName, "FormName") \
    NAME(FormUnits, "FormUnits") \
    NAME(GuiDisplay, "GuiDisplay") \
    NAME(GuiDisplayTable, "GuiDisplayTable") \
    NAME(GuiOutput, "GuiOutput") \
    NAME(GuiOutputTable, "GuiOutputTable") \
    NAME(HeadersVariable, "HeadersVariable") \
    NAME(HeadersVariableParent, "HeadersVariableParent") \
    NAME(Height, "Height") \
    NAME(HelpPrompt, "HelpPrompt") \
    NAME(HelpScreen, "HelpScreen") \
    NAME(HorizontalFactor, "HorizontalFactor") \
    NAME(UnderscoreHyperlink, "_Hyperlink") \
    NAME(Index, "Index") \
    NAME(UnderscoreIndex, "_Index") \
    NAME(InitialMode, "InitialMode") \
    NAME(INT_DIT_INFO, "INT_DIT_INFO") \
    NAME(INT_DSP_INFO, "INT_DSP_INFO") \
    NAME(INT_OLESUBFORM_INFO, "INT_OLESUBFORM_INFO") \
    NAME(INT_RCMP_INFO, "INT_RCMP_INFO") \
    NAME(INT_TABBING_ORDER_INFO, "INT_TABBING_ORDER_INFO") \
    NAME(Interactive, "Interactive") \
    NAME(Invoke, "Invoke") \
    NAME(IsParameter, "IsParameter") \
    NAME(JsonDefinition, "JsonDefinition") \
    NAME(KeepCreatedContext, "KeepCreatedContext") \
    NAME(Key, "Key") \
    NAME(LastModified, "LastModified") \
    NAME(Left, "Left") \
    NAME(Level, "Level") \
    NAME(LinkField, "LinkField") \
    NAME(UnderscoreLinkField, "_LinkField") \
    NAME(LNK, "LNK") \
    NAME(Locate, "Locate") \
    NAME(LockingStrategy, "LockingStrategy") \
    NAME(LogicLine, "LogicLine") \
    NAME(LogicLines, "LogicLines") \
    NAME(LogicUnit, "LogicUnit") \
    NAME(Model, "Model") \
    NAME(Modifiable, "Modifiable") \
    NAME(MultiLine, "MultiLine") \
    NAME(MultiLineEdit, "MultiLineEdit") \
    NAME(MultiMarking, "MultiMarking") \
    NAME(NodeId, "NodeId") \
    NAME(ObjectProperties, "ObjectProperties") \
    NAME(Offline, "Offline") \
    NAME(OpenTaskWindow, "OpenTaskWindow") \
    NAME(PARALLEL_EXECUTION, "PARALLEL_EXECUTION") \
    NAME(ParentId, "ParentId") \
    NAME(PersistentFormState, "PersistentFormState") \
    NAME(Placement, "Placement") \
    NAME(PreloadView, "PreloadView") \
    NAME(PrgTskFrmNum, "PrgTskFrmNum") \
    NAME(PropertyList, "PropertyList") \
    NAME(Public, "Public") \
    NAME(RaiseEvent, "RaiseEvent") \
    NAME(Range, "Range") \
    NAME(REAL_VNAME_TXT, "REAL_VNAME_TXT") \
    NAME(REC_EVT_I, "REC_EVT_I") \
    NAME(RecordCycle, "RecordCycle") \
    NAME(Refernce, "Refernce") \
    NAME(RefreshTaskWindow, "RefreshTaskWindow") \
    NAME(Remark, "Remark") \
    NAME(Resident, "Resident") \
    NAME(ReturnValue, "ReturnValue") \
    NAME(ReturnValueExpression, "ReturnValueExpression") \
    NAME(RichClient, "RichClient") \
    NAME(RichClientTable, "RichClientTable") \
    NAME(RightToLeft, "RightToLeft") \
    NAME(RouteParameters, "RouteParameters") \
    NAME(RoutePath, "RoutePath") \
    NAME(RunProjectAs, "RunProjectAs") \
    NAME(Scope, "Scope") \
    NAME(Select, "Select") \
    NAME(SelectionTable, "SelectionTable") \
    NAME(SelectProgram, "SelectProgram") \
    NAME(ShowGrid, "ShowGrid") \
    NAME(ShowZoomButton, "ShowZoomButton") \
    NAME(SIDE_WIN, "SIDE_WIN") \
    NAME(Sort, "Sort") \
    NAME(SourceTable, "SourceTable") \
    NAME(SQL, "SQL") \
    NAME(SqlWhereExist, "SqlWhereExist") \
    NAME(StaticType, "StaticType") \
    NAME(STP, "STP") \
    NAME(Style, "Style") \
    NAME(SystemMenu, "SystemMenu") \
    NAME(TabbingCycle, "TabbingCycle") \
    NAME(TabInto, "TabInto") \
    NAME(TagsTable, "TagsTable") \
    NAME(TaskID, "TaskID") \
    NAME(TaskNumber, "TaskNumber") \
    NAME(TaskProperties, "TaskProperties") \
    NAME(TaskType, "TaskType") \
    NAME(Text, "Text") \
    NAME(TextBased, "TextBased") \
    NAME(TitleBar, "TitleBar") \
    NAME(Tooltip, "Tooltip") \
    NAME(Top, "Top") \
    NAME(UnderscoreTotalVariabls, "_TotalVariabls") \
    NAME(TransactionBegin, "TransactionBegin") \
    NAME(TransactionMode, "TransactionMode") \
    NAME(TXT, "TXT") \
    NAME(Type, "Type") \
    NAME(Update, "Update") \
    NAME(VerticalFactor, "VerticalFactor") \
    NAME(Width, "Width") \
    NAME(WIN, "WIN") \
    NAME(X, "X") \
    NAME(X1, "X1") \
    NAME(X2, "X2") \
    NAME(Y, "Y") \
    NAME(Y1, "Y1") \
    NAME(Y2, "Y2") \
    NAME(ZoomButtonTooltip, "ZoomButtonTooltip")
// clang-format on

enum class XmlName : std::uint16_t {
    // Its value is 0, which also marks a free slot in the hash table and indexes the empty text in
    // kTexts. It has to stay first, or the numbers of the listed names would no longer match their
    // places in the text arrays.
    Other, // a name outside the table
#define MODEL_XML_NAME_ENUM(id, text) id,
    // The names take consecutive numbers in list order: AllowCreate is 1, AllowDelete 2, AllowDrop
    // 3. Inserting a name shifts all those behind it, so the numbers hold within one build and are
    // not fit for storing.
    MODEL_XML_NAMES(MODEL_XML_NAME_ENUM)
#undef MODEL_XML_NAME_ENUM
};

namespace xml_names_detail {

// Indexed by the value of XmlName, with the empty text at 0 for Other. Enum and array expand the
// same list, which keeps them in step, and the array's size follows from it. The views point at
// string literals, so they stay valid for the whole run.
inline constexpr std::array kTexts = { std::string_view(),
#define MODEL_XML_NAME_TEXT(id, text) std::string_view(text),
                                       MODEL_XML_NAMES(MODEL_XML_NAME_TEXT)
#undef MODEL_XML_NAME_TEXT
};

// The length and three of the name's bytes (first, middle, last), mixed: a name is hashed in
// constant time whatever its length, and the one compare that follows settles it. Names that
// share all four land in neighbouring slots.
constexpr std::uint32_t hashName(const char *aName, std::size_t aLength)
{
    // The step through uint8_t keeps bytes from 0x80 up from being sign-extended where char is
    // signed: 0xC3 becomes 195, not 0xFFFFFFC3.
    const auto byte = [aName](std::size_t i) { return std::uint32_t(std::uint8_t(aName[i])); };
    const std::uint32_t mixed = std::uint32_t(aLength) * 0x9E3779B1u ^ byte(0) * 0x85EBCA77u
        ^ byte(aLength / 2) * 0xC2B2AE3Du ^ byte(aLength - 1) * 0x27D4EB2Fu;
    // Callers keep only the low 10 bits, and the low bits of a product depend on nothing but the
    // low bits of its factors. The shift brings bits 15 to 24 down into that range, so they take
    // part in choosing the slot.
    return mixed ^ (mixed >> 15);
}

// Open addressing with linear probing; a quarter full at most, so a probe ends quickly.
inline constexpr std::size_t kSlots = 1024;
// The size includes the empty entry, so 1024 slots allow 256 entries, that is 255 names. The probe
// loops have no other end than a match or a free slot, so free slots must remain. When raising
// kSlots, keep it a power of two: masking with kSlots - 1 equals the remainder only then.
static_assert(kTexts.size() * 4 <= kSlots, "the name table needs more slots");

// Puts each id into the first free slot at or after the one its hash selects. NameOf must use the
// same hash, mask and step, or it would reach a free slot before the name and report Other.
constexpr std::array<std::uint16_t, kSlots> buildSlots()
{
    // The empty braces set every slot to 0, meaning free; a constexpr function also needs the
    // array initialised before it is read.
    std::array<std::uint16_t, kSlots> table {};
    // Starts at 1 because entry 0 is the empty text, which cannot be hashed, and because a stored
    // 0 would look like a free slot.
    for (std::size_t id = 1; id < kTexts.size(); ++id) {
        std::size_t slot = hashName(kTexts[id].data(), kTexts[id].size()) & (kSlots - 1);
        // The mask wraps the search round the end: if two names both select slot 1023, the first
        // stays there and the second tries slot 0 next.
        while (table[slot] != 0)
            slot = (slot + 1) & (kSlots - 1);
        // The cast loses nothing, as the size check above keeps ids at 255 or less.
        table[slot] = std::uint16_t(id);
    }
    return table;
}

// Being constexpr, the table is computed while compiling, so lookups need no set-up at run time
// and do not depend on the order in which static objects are initialised.
inline constexpr std::array<std::uint16_t, kSlots> kSlotsTable = buildSlots();

// Two enumerators with the same text would compile, but NameOf would only ever return the one
// listed first, since it is inserted first and met first on the probe path. A switch case for the
// other would never be reached.
constexpr bool namesAreDistinct()
{
    for (std::size_t a = 1; a < kTexts.size(); ++a) {
        // Starting behind a compares each pair once and never a name with itself. The comparison
        // is exact, so "Comment" and "_Comment" are different names.
        for (std::size_t b = a + 1; b < kTexts.size(); ++b) {
            if (kTexts[a] == kTexts[b])
                return false;
        }
    }
    return true;
}
static_assert(namesAreDistinct(), "a name is listed twice");

} // namespace xml_names_detail

// The number of a name as the parser holds it; XmlName::Other for any name outside the table.
XmlName NameOf(const char *aName);
// A null node is accepted: pugixml gives it an empty name, which yields XmlName::Other.
inline XmlName NameOf(const pugi::xml_node &aNode)
{
    return NameOf(aNode.name());
}

// The text of a listed name as the readers keep it; empty for XmlName::Other. Made from
// literals: a copy shares read-only data and allocates nothing.
QString NameAsText(XmlName aName);

// The text of a listed name; empty for XmlName::Other.
constexpr std::string_view NameText(XmlName aName)
{
    // There is no range check, so a value made by casting a number must be below the size of
    // kTexts.
    return xml_names_detail::kTexts[std::size_t(aName)];
}

} // namespace model
