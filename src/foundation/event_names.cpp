/*
 * Turns event numbers into display names for three kinds of events: internal actions, key
 * combinations and errors. The names sit in constant tables, and the Init functions turn those
 * into row lists held in the shared state that Vocabulary() returns. Internal and error events
 * have one constant row per number, while key combinations are generated from rules that pair a
 * run of consecutive codes with a modifier prefix and a list of keys. A lookup first has its list
 * built if that is empty, then scans it for the number, so callers need no set-up call. A number
 * without a row gives an empty text.
 */
#include "foundation/event_names.h"

#include "foundation/vocabulary_state.h"

#include <iterator>

namespace foundation {

namespace {

// One internal event as a compile-time constant. InitMagicInternalEvents copies these rows in
// table order into the shared list, and GetInternalEventName finds them by Action, not by
// position, so gaps between the codes do no harm. A new row needs a code of its own: the scan
// stops at the first match, and a second row with the same code would never be returned.
struct InternalEventRow
{
    // The key of the lookup. Names may repeat under different codes, as 23 and 449 both give "Open
    // Application", so a name cannot be turned back into one code.
    qint32 Action;
    // A NUL-terminated literal, as QString::fromUtf16 is given no length and reads up to the NUL.
    // A backslash is doubled in the source only: code 313 reads Mark\Unmark with a single one.
    const char16_t *Name;
};

// By action code. "Open Application" and "Close Application" really do occur twice.
constexpr InternalEventRow kInternalEventRows[] = {
    { 3, u"OLE2" },
    { 4, u"Mark Previous Char" },
    { 5, u"Mark Next Char" },
    { 6, u"Mark To Beginning" },
    { 7, u"Mark To End" },
    { 8, u"Menu Bar" },
    { 9, u"Begin Field" },
    { 10, u"End Field" },
    { 11, u"Cut" },
    { 13, u"Close" },
    { 14, u"Exit" },
    { 15, u"Display Refresh" },
    { 16, u"Restore Defaults" },
    { 17, u"Edit Menu Form" },
    { 18, u"Button Press" },
    { 19, u"Jump to Row" },
    { 22, u"Communications" },
    { 23, u"Open Application" },
    { 24, u"Close Application" },
    { 25, u"Toolkit/Runtime" },
    { 26, u"Keyboard Mapping" },
    { 27, u"Shell to OS" },
    { 28, u"Exit System" },
    { 30, u"Modify Records" },
    { 31, u"Create Records" },
    { 32, u"Query Records" },
    { 33, u"Cancel" },
    { 34, u"Zoom" },
    { 35, u"Wide" },
    { 36, u"Delete Line" },
    { 37, u"Create Line" },
    { 39, u"Repeat Entry" },
    { 40, u"Move Entry" },
    { 41, u"Overwrite Entry" },
    { 42, u"Select" },
    { 43, u"Previous Char" },
    { 44, u"Next Char" },
    { 45, u"Previous Tab" },
    { 46, u"Next Tab" },
    { 47, u"Previous Word" },
    { 48, u"Next Word" },
    { 49, u"Previous Line" },
    { 50, u"Next Line" },
    { 51, u"Previous Page" },
    { 52, u"Next Page" },
    { 53, u"Begin Line" },
    { 54, u"End Line" },
    { 55, u"Begin Page" },
    { 56, u"End Page" },
    { 57, u"Begin Form" },
    { 58, u"End Form" },
    { 59, u"Del Current Char" },
    { 60, u"Del Previous Char" },
    { 61, u"Begin Next Line" },
    { 62, u"Previous Field" },
    { 63, u"Next Field" },
    { 64, u"Previous Row" },
    { 65, u"Next Row" },
    { 66, u"Previous Screen" },
    { 67, u"Next Screen" },
    { 68, u"Begin Row" },
    { 69, u"End Row" },
    { 70, u"Begin Screen" },
    { 71, u"End Screen" },
    { 72, u"Begin Table" },
    { 73, u"End Table" },
    { 77, u"Ditto" },
    { 78, u"Environment" },
    { 79, u"Colors" },
    { 80, u"Servers" },
    { 81, u"Databases" },
    { 82, u"Logical Names" },
    { 83, u"Printers" },
    { 86, u"Menus" },
    { 87, u"Next Report Dialog" },
    { 88, u"Tables" },
    { 89, u"Programs" },
    { 90, u"Help Screens" },
    { 91, u"User Ids" },
    { 92, u"View Breakpoints" },
    { 93, u"Export/Import" },
    { 97, u"Move Subtree" },
    { 98, u"Overwrite Subtree" },
    { 99, u"Create Parent" },
    { 100, u"Create Subask" },
    { 101, u"Delete Subtree" },
    { 103, u"Expand SubTree" },
    { 104, u"Collapse SubTree" },
    { 105, u"Authorize" },
    { 106, u"Properties" },
    { 107, u"Variables" },
    { 108, u"Expression Rules" },
    { 109, u"Forms" },
    { 110, u"DB Tables" },
    { 111, u"I/O Files" },
    { 112, u"Sort" },
    { 113, u"Mark Previous Line MLE" },
    { 114, u"Task Control" },
    { 115, u"Check Syntax" },
    { 116, u"Execute Program" },
    { 117, u"Cross Reference" },
    { 118, u"Generate Program" },
    { 119, u"Generate Form" },
    { 120, u"Edit Main Form" },
    { 121, u"Mark Next Line MLE" },
    { 122, u"Locate a Record" },
    { 123, u"Range of Records" },
    { 124, u"View by Key" },
    { 125, u"Sort Records" },
    { 126, u"Redirect Files" },
    { 128, u"Clear Template" },
    { 129, u"Clear Value" },
    { 130, u"Define Expression" },
    { 131, u"From Value" },
    { 132, u"To Value" },
    { 134, u"Redraw Layout" },
    { 135, u"Default Layout" },
    { 136, u"Copy Layout" },
    { 137, u"Show Full Layout" },
    { 138, u"Left" },
    { 139, u"Right" },
    { 140, u"Top" },
    { 141, u"Bottom" },
    { 142, u"H Center of Form" },
    { 143, u"V Center of Form" },
    { 144, u"Horizontal Center" },
    { 145, u"Vertical Center" },
    { 146, u"Attach to Table" },
    { 147, u"Maximum Width" },
    { 148, u"External Editor" },
    { 153, u"Maximum Height" },
    { 154, u"Minimum Width" },
    { 155, u"Help Topics" },
    { 156, u"Help" },
    { 160, u"Print Data" },
    { 161, u"Rights" },
    { 162, u"Printer Setup" },
    { 165, u"Locate Next" },
    { 166, u"Show Expression" },
    { 167, u"Action List" },
    { 168, u"Keyboard List" },
    { 173, u"Applications" },
    { 174, u"Appl. Properties" },
    { 176, u"Minimum Height" },
    { 180, u"Undo Editing" },
    { 181, u"Return to Tree" },
    { 182, u"Go To Top" },
    { 183, u"Function List" },
    { 185, u"Logon" },
    { 188, u"Prev Report Dialog" },
    { 189, u"OK" },
    { 191, u"Applications List" },
    { 192, u"Secret Names" },
    { 193, u"Rights List" },
    { 194, u"Check to End" },
    { 195, u"SQL Command" },
    { 196, u"User Groups" },
    { 197, u"Table Locate" },
    { 198, u"Table Locate Next" },
    { 199, u"DBMS" },
    { 201, u"SQL Keywords" },
    { 202, u"SQL Operators" },
    { 203, u"SQL Tables" },
    { 204, u"SQL Columns" },
    { 205, u"SQL Flip Desc." },
    { 206, u"SQL Assist" },
    { 207, u"PPD" },
    { 208, u"Null Settings" },
    { 209, u"Set to NULL" },
    { 211, u"Print Attributes" },
    { 212, u"Normal" },
    { 213, u"Change Font" },
    { 214, u"Change Color" },
    { 215, u"Indent" },
    { 216, u"Bullet" },
    { 219, u"User Action 1" },
    { 220, u"User Action 2" },
    { 221, u"User Action 3" },
    { 222, u"User Action 4" },
    { 223, u"User Action 5" },
    { 224, u"User Action 6" },
    { 225, u"User Action 7" },
    { 226, u"User Action 8" },
    { 227, u"User Action 9" },
    { 228, u"User Action 10" },
    { 229, u"User Action 11" },
    { 230, u"User Action 12" },
    { 231, u"User Action 13" },
    { 232, u"User Action 14" },
    { 233, u"User Action 15" },
    { 234, u"User Action 16" },
    { 235, u"User Action 17" },
    { 236, u"User Action 18" },
    { 237, u"User Action 19" },
    { 238, u"User Action 20" },
    { 239, u"Copy" },
    { 240, u"Paste" },
    { 241, u"Fonts" },
    { 242, u"Control Hit" },
    { 243, u"Page Header" },
    { 244, u"Page Footer" },
    { 245, u"Window Hit" },
    { 246, u"Insert Object" },
    { 247, u"Paste Link" },
    { 248, u"Control Name List" },
    { 249, u"Window Resize" },
    { 250, u"Window Reposition" },
    { 251, u"Languages" },
    { 252, u"DDF Make" },
    { 253, u"Update Link" },
    { 254, u"HTML Styles" },
    { 255, u"Unindent" },
    { 256, u"Align Left" },
    { 257, u"Align Right" },
    { 258, u"Center" },
    { 259, u"Add Hyperlink" },
    { 260, u"Delete Hyperlink" },
    { 263, u"Check out Object" },
    { 264, u"Check in Object" },
    { 265, u"Check Object List" },
    { 266, u"UnCheck Object" },
    { 269, u"Users List" },
    { 270, u"Services" },
    { 271, u"Copy Subtree" },
    { 272, u"Paste as Child" },
    { 273, u"Visual Connection" },
    { 274, u"Range/Locate" },
    { 276, u"Locking Abort" },
    { 277, u"Locking Retry" },
    { 278, u"Locking Details" },
    { 279, u"Skip" },
    { 284, u"XREF Advanced" },
    { 286, u"Select All" },
    { 287, u"Monitor/Debugger" },
    { 288, u"Set Break Point" },
    { 291, u"Resync Objects" },
    { 293, u"Record Flush" },
    { 294, u"Screen Refresh" },
    { 295, u"View Refresh" },
    { 297, u"Components" },
    { 299, u"Models" },
    { 300, u"Navigator" },
    { 301, u"DblClick" },
    { 302, u"Click" },
    { 303, u"Mouse Out" },
    { 304, u"Mouse Over" },
    { 306, u"Save As MFF" },
    { 307, u"Comment" },
    { 313, u"Mark\\Unmark" },
    { 314, u"Next Row in MM" },
    { 315, u"Prev Row in MM" },
    { 316, u"Prev Page in MM" },
    { 317, u"Next Page in MM" },
    { 318, u"Next Line Mark" },
    { 319, u"Prev Line Mark" },
    { 320, u"Mark Previous Page" },
    { 321, u"Mark Next Page" },
    { 323, u"User Events" },
    { 324, u"Bookmark" },
    { 327, u"Edit Node Toolkit" },
    { 332, u"Switch Panes" },
    { 334, u"Erase current expression" },
    { 335, u"Erase all expressions" },
    { 342, u"Cut Subtree" },
    { 345, u"Property Sheet" },
    { 346, u"Navigator for Tree" },
    { 347, u"Table List" },
    { 348, u"Program List" },
    { 349, u"Error list" },
    { 350, u"Convert Tables" },
    { 351, u"Jump to Folder" },
    { 352, u"Horizontal Equal" },
    { 353, u"Vertical Equal SP" },
    { 354, u"Move Forward" },
    { 355, u"Move Backward" },
    { 356, u"Send to Back" },
    { 357, u"Bring To Front" },
    { 358, u"Display Z order" },
    { 359, u"Fit to size" },
    { 360, u"Vname" },
    { 363, u"Replace" },
    { 364, u"Replace All" },
    { 370, u"Close All" },
    { 371, u"Select Directory" },
    { 373, u"Comments" },
    { 374, u"Delete All" },
    { 375, u"Append to Log" },
    { 376, u"Add to Watch" },
    { 377, u"External Event" },
    { 378, u"Expand Node" },
    { 379, u"Collapse Node" },
    { 380, u"Create Child" },
    { 382, u"Edit Node" },
    { 383, u"Move to Parent" },
    { 384, u"To first Child" },
    { 385, u"To Prev Sibling" },
    { 386, u"To Next Sibling" },
    { 388, u"Check out Prg. Rep" },
    { 389, u"Check in Prg.Rep" },
    { 393, u"Quit" },
    { 395, u"Mark To Top" },
    { 396, u"Mark To Bottom" },
    { 397, u"Mark All" },
    { 398, u"UnMark All" },
    { 399, u"Invert Marking" },
    { 403, u"XML Generator" },
    { 404, u"Checker Result" },
    { 405, u"Next Checker MSG" },
    { 406, u"Checker Messages" },
    { 409, u"Drag Begin" },
    { 410, u"Drop" },
    { 411, u"New" },
    { 420, u"Server Termination" },
    { 421, u"Get Latest Version" },
    { 422, u"Get Project Latest" },
    { 423, u"History" },
    { 424, u"Differences" },
    { 425, u"Get Project Path" },
    { 426, u"Show Simple" },
    { 427, u"Include in View" },
    { 428, u"Expand All" },
    { 429, u"Collapse All" },
    { 432, u"Subform Refresh" },
    { 433, u"Display Tab Order" },
    { 434, u"Save Program" },
    { 435, u"Create Header Line" },
    { 436, u"Next Header Line" },
    { 437, u"Prev. Header Line" },
    { 439, u"Context Menu" },
    { 440, u"Variable List" },
    { 442, u"Tab in Wide Mode" },
    { 443, u"Goto Match" },
    { 446, u"Menus List" },
    { 447, u"Auto Complete" },
    { 448, u"New Project" },
    { 449, u"Open Application" },
    { 450, u"Close Application" },
    { 451, u"Add Module" },
    { 454, u"Add Project" },
    { 455, u"Open Form Server" },
    { 456, u"Exclude Project" },
    { 458, u"Stop debugging" },
    { 460, u"Confirm" },
    { 461, u"Arrow Key" },
    { 462, u"Next Window" },
    { 463, u"Previous Window" },
    { 464, u"Close Context" },
    { 468, u"Go to Reference" },
    { 469, u"Go to Definition" },
    { 471, u"More Windows" },
    { 472, u"Logic" },
    { 475, u"Toggle breakpoint" },
    { 477, u"Context Lost Focus" },
    { 478, u"Context Got Focus" },
    { 486, u"Break Now" },
    { 487, u"Step" },
    { 488, u"Step Into" },
    { 489, u"Step Out" },
    { 490, u"Continue" },
    { 495, u"Add to watch" },
    { 497, u"Debug: Open comp" },
    { 500, u"Logging" },
    { 501, u"Offline Objects" },
    { 502, u"Work Offline" },
    { 505, u"Program Recall" },
    { 507, u"Studio Colors" },
    { 508, u"Application Colors" },
    { 509, u"RT Internal Colors" },
    { 511, u"Studio Fonts" },
    { 512, u"Application Fonts" },
    { 513, u"RT Internal Fonts" },
    { 517, u"Word Wrap" },
    { 521, u"Empty Dataview" },
    { 529, u"Browser Status Text Change" },
    { 538, u"Preferred Events" },
    { 544, u"Control Modify" },
    { 555, u"Column Click" },
    { 559, u"Post Refresh by Parent" },
    { 569, u"Unavailable Server" },
    { 578, u"Open Form Designer" },
    { 580, u"Column Filter" },
    { 585, u"Index Change" },
    { 594, u"Route" },
    { 595, u"Enter Row Editing" },
    { 597, u"Subform Close" },
    { 619, u"No Program Execution Right" },
    { 634, u"Create Line Above" },
    { 647, u"Context Remove" },
};

// System events are key combinations whose names follow from the key code: each rule gives a
// run of consecutive codes, a modifier prefix and the key names in code order.
struct KeyNames
{
    // Points at one of the constant arrays below, which live as long as the program, so the view
    // owns nothing and can be copied freely. The position in the array is the offset from a rule's
    // first code, so inserting or reordering a key renames the codes after it in each rule that
    // uses the array.
    const char16_t *const *Names;
    // The length of the array, filled in by keys(). It is the run length of a rule that sets no
    // limit of its own.
    int Count;
};

// The plain alphabet, used by the Ctrl, Ctrl+Shift and Alt+Shift runs. With Ctrl starting at 8, C
// has offset 2 and so code 10, and Z ends the run at 33, just before Alt+A at 34.
constexpr const char16_t *kLetters[]
    = { u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
        u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z" };
// The platform numbers Y before X in two of the letter runs.
constexpr const char16_t *kLettersYBeforeX[]
    = { u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
        u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"Y", u"X", u"Z" };
// Alt+Ctrl+Q has no code: the run skips it.
constexpr const char16_t *kLettersWithoutQ[]
    = { u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
        u"N", u"O", u"P", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z" };
// A digit's offset is the digit itself: Shift+7 is 198 + 7 = 205.
constexpr const char16_t *kDigits[]
    = { u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9" };
// Holds twelve keys, though the first four runs that use it stop at F10, because F11 and F12 with
// those modifiers have codes elsewhere, in kKeys188. The runs from 341 on take F11 from here, and
// those at 341 and 353 take F12 too.
constexpr const char16_t *kFunctionKeys[]
    = { u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8", u"F9", u"F10", u"F11", u"F12" };
// "Rght" is the platform's own name of the right-arrow key.
constexpr const char16_t *kMoveKeys[]
    = { u"Home", u"End", u"Up", u"Down", u"Left", u"Rght", u"PgUp", u"PgDn", u"Tab", u"Esc" };
// Codes 160 to 167. Their rule has an empty prefix, so an entry that needs a modifier spells it
// out itself, as "Ctrl+Space" does for 165.
constexpr const char16_t *kKeys160[]
    = { u"Del", u"Back", u"Enter", u"Plus", u"Minus", u"Ctrl+Space", u"Clear", u"Help" };
// Codes 180 to 186, in no regular pattern of modifiers, so the full combination is written in each
// entry that has one. An eighth entry would give a name to 187, which has no key.
constexpr const char16_t *kKeys180[] = { u"Shift+Ins", u"Ctrl+Ins",  u"Ctrl+Enter",    u"Alt+Back",
                                         u"Ins",       u"Shift+Del", u"Ctrl+Shift+Tab" };
// Codes 188 to 197. This is where F11 and F12 continue the function-key runs that stop at F10:
// plain F11 is 188 and Alt+F12 is 195, while F10 is 89 and Alt+F10 is 119.
constexpr const char16_t *kKeys188[]
    = { u"F11",      u"F12",     u"Shift+F11", u"Shift+F12", u"Ctrl+F11",
        u"Ctrl+F12", u"Alt+F11", u"Alt+F12",   u"Ctrl+Plus", u"Ctrl+Minus" };
// The last three codes, 378 to 380, with their modifiers written out.
constexpr const char16_t *kKeys378[] = { u"Alt+Enter", u"Ctrl+Pause", u"Ctrl+Shift+Space" };

// Takes the array by reference so that its length is deduced by the compiler and cannot drift from
// the contents when a key is added. A plain pointer would not compile here, as it carries no
// length. Being constexpr, it lets the rule table be a compile-time constant.
template<int N> constexpr KeyNames keys(const char16_t *const (&aNames)[N])
{
    // The array decays to a pointer to its first element, so the array passed in must outlive the
    // result; the namespace-level arrays above do.
    return { aNames, N };
}

// A run of keys; Count limits it to its first keys (0: all of them).
struct SystemEventRule
{
    // The code of the first key in Keys; the key at offset i gets FirstCode + i. Runs must not
    // overlap, since the lookup returns the first row with a code and would hide the later one.
    // With the full alphabet in place of kLettersWithoutQ, the run from 290 would reach 315 and
    // hide Alt+Shift+A, besides naming 306 to 314 one letter too early.
    qint32 FirstCode;
    // Put before the key name as it stands, so it has to carry its own closing plus sign. It is an
    // empty text, not null, for runs whose keys need no common modifier.
    const char16_t *Prefix;
    // The names in code order. The same array can serve several rules: the Shift letters from 238
    // and the Alt letters from 34 both use the one with Y before X, so Shift+Y is 238 + 23 = 261
    // and Shift+X is 262.
    KeyNames Keys;
    // Must not be greater than Keys.Count, as the building loop indexes the names up to it without
    // a further check. The Alt+Shift function keys use 11 to end at 375 (F11), because 376 has no
    // key.
    int Count;
};

// Codes 168-179, 187, 376 and 377 have no key, nor codes below 8 or above 380.
constexpr SystemEventRule kSystemEventRules[] = {
    { 8, u"Ctrl+", keys(kLetters), 0 },
    { 34, u"Alt+", keys(kLettersYBeforeX), 0 },
    { 60, u"Ctrl+", keys(kDigits), 0 },
    { 70, u"Alt+", keys(kDigits), 0 },
    { 80, u"", keys(kFunctionKeys), 10 },
    { 90, u"Shift+", keys(kFunctionKeys), 10 },
    { 100, u"Ctrl+", keys(kFunctionKeys), 10 },
    { 110, u"Alt+", keys(kFunctionKeys), 10 },
    { 120, u"", keys(kMoveKeys), 0 },
    { 130, u"Shift+", keys(kMoveKeys), 0 },
    { 140, u"Ctrl+", keys(kMoveKeys), 0 },
    { 150, u"Alt+", keys(kMoveKeys), 0 },
    { 160, u"", keys(kKeys160), 0 },
    { 180, u"", keys(kKeys180), 0 },
    { 188, u"", keys(kKeys188), 0 },
    { 198, u"Shift+", keys(kDigits), 0 },
    { 208, u"Ctrl+Shift+", keys(kDigits), 0 },
    { 218, u"Alt+Ctrl+", keys(kDigits), 0 },
    { 228, u"Alt+Shift+", keys(kDigits), 0 },
    { 238, u"Shift+", keys(kLettersYBeforeX), 0 },
    { 264, u"Ctrl+Shift+", keys(kLetters), 0 },
    { 290, u"Alt+Ctrl+", keys(kLettersWithoutQ), 0 },
    { 315, u"Alt+Shift+", keys(kLetters), 0 },
    { 341, u"Ctrl+Shift+", keys(kFunctionKeys), 0 },
    { 353, u"Alt+Ctrl+", keys(kFunctionKeys), 0 },
    { 365, u"Alt+Shift+", keys(kFunctionKeys), 11 },
    { 378, u"", keys(kKeys378), 0 },
};

// One error event, found by its trigger in the same way as an internal event is found by its
// action.
struct ErrorEventRow
{
    // Zero is an ordinary trigger here, with the name "Any Error", so it cannot serve as a mark
    // for "no trigger".
    qint32 Trigger;
    // NUL-terminated like the other names, as it is converted without a length.
    const char16_t *Name;
};

// The triggers happen to run from 0 to 8 without a gap, but GetErrorEventName compares the stored
// number, so nothing depends on a row's place in the table.
constexpr ErrorEventRow kErrorEventRows[] = {
    { 0, u"Any Error" },
    { 1, u"Locked Row" },
    { 2, u"Duplicate index" },
    { 3, u"Constraint failure" },
    { 4, u"Trigger failure" },
    { 5, u"Record has been updated" },
    { 6, u"Record changed by another user" },
    { 7, u"Insert/Update/Delete failure" },
    { 8, u"Unmapped errors" },
};

} // namespace

// Each table is built aside and assigned in one step, so it is either empty or complete.

void InitMagicInternalEvents()
{
    // A reference, not a copy: the assignment at the end has to reach the shared state, or the
    // lookups would still find an empty list.
    VocabularyState &v = Vocabulary();
    // An empty list is the only sign that the table has not been built. There is no separate flag,
    // so a list that has been emptied is built again by the next call.
    if (!v.MagicInternalEvents.isEmpty())
        return;
    // Rows are collected in a local list, and the shared one stays empty until the last statement.
    // Appending straight to the shared list would make a half-filled table pass the test above as
    // finished.
    QList<TMagicInternalEvent> rows;
    // One output row per constant row, so the final size is known and the list need not grow while
    // it is filled.
    rows.reserve(std::size(kInternalEventRows));
    for (const InternalEventRow &row : kInternalEventRows)
        rows.append(TMagicInternalEvent::New(row.Action, QString::fromUtf16(row.Name)));
    // QList shares its data on assignment, so this hands over the finished rows without copying
    // them one by one.
    v.MagicInternalEvents = rows;
}

// Expands the rules into one row per key combination, in the order of the rules, which is also
// ascending code order. The 27 rules give 358 rows, for the codes 8 to 380 less the 15 that have
// no key.
void InitMagicSystemEvents()
{
    VocabularyState &v = Vocabulary();
    // Keeps a repeated call from doing the expansion again or replacing rows that are already in
    // use.
    if (!v.MagicSystemEvents.isEmpty())
        return;
    // Nothing is reserved, as the number of rows follows only from adding up the lengths of the
    // runs.
    QList<TMagicSystemEvent> rows;
    for (const SystemEventRule &rule : kSystemEventRules) {
        // Zero stands for the whole key list. The rule at 80 has 10 and stops at F10 with code 89;
        // without that limit F11 and F12 would take 90 and 91, which belong to Shift+F1 and
        // Shift+F2.
        const int count = rule.Count > 0 ? rule.Count : rule.Keys.Count;
        // Converted once per rule, outside the inner loop, because all keys of the run share it.
        const QString prefix = QString::fromUtf16(rule.Prefix);
        // The offset i picks both the key name and the code. For the rule at 140, i = 4 gives
        // "Ctrl+" and "Left" with code 144.
        for (int i = 0; i < count; ++i) {
            // The name comes first and the number second here, the reverse of
            // TMagicInternalEvent::New.
            rows.append(TMagicSystemEvent::New(prefix + QString::fromUtf16(rule.Keys.Names[i]),
                                               rule.FirstCode + i));
        }
    }
    v.MagicSystemEvents = rows;
}

// Builds the error table under the same rule as the other two: it does nothing once the list has
// rows, and the shared list is filled in one assignment.
void InitMagicErrorEvents()
{
    VocabularyState &v = Vocabulary();
    if (!v.MagicErrorEvents.isEmpty())
        return;
    QList<TMagicErrorEvent> rows;
    // The name goes first and the trigger second, as for system events.
    for (const ErrorEventRow &row : kErrorEventRows)
        rows.append(TMagicErrorEvent::New(QString::fromUtf16(row.Name), row.Trigger));
    v.MagicErrorEvents = rows;
}

// Scans the rows from the front, so the cost grows with the table; a caller that needs the same
// name many times may prefer to keep it. The text is returned by value, so it does not depend on
// the list staying as it is.
QString GetInternalEventName(qint32 aAction)
{
    // Makes the first lookup build the table, so it does not matter whether
    // InitMagicInternalEvents was called before.
    if (Vocabulary().MagicInternalEvents.isEmpty())
        InitMagicInternalEvents();
    for (const TMagicInternalEvent &row : Vocabulary().MagicInternalEvents) {
        if (row.EventAction == aAction)
            return row.EventName;
    }
    // Reached for the codes the table skips, such as 12, and for negative ones. The empty text is
    // the only sign of an unknown code, so a caller that shows it must supply its own fallback.
    return QString();
}

// Works on the expanded rows, not on the rules, so the stored name already has its modifiers: 306
// gives "Alt+Ctrl+R", as the run from 290 has no Q and R stands at offset 16.
QString GetSystemEventName(qint32 aKey)
{
    if (Vocabulary().MagicSystemEvents.isEmpty())
        InitMagicSystemEvents();
    for (const TMagicSystemEvent &row : Vocabulary().MagicSystemEvents) {
        if (row.EventKey == aKey)
            return row.EventName;
    }
    // Covers the gaps between the runs, such as 187, as well as codes below 8 or above 380.
    return QString();
}

// Follows the same path as the other two lookups: build when empty, then compare the trigger row
// by row.
QString GetErrorEventName(qint32 aErrorTrigger)
{
    if (Vocabulary().MagicErrorEvents.isEmpty())
        InitMagicErrorEvents();
    for (const TMagicErrorEvent &row : Vocabulary().MagicErrorEvents) {
        if (row.ErrorTrigger == aErrorTrigger)
            return row.ErrorName;
    }
    // Triggers outside 0 to 8 end here; they do not fall back to "Any Error".
    return QString();
}

} // namespace foundation
