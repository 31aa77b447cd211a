#pragma once
// Texts that the readers store once per loaded side and refer to by number: variable
// attribute names, variable field-type names, comments and logic-unit level texts. Numbers
// are only meaningful with the side (slot or current data) they were read into.

#include <QString>

namespace model {

struct SideRef;

// The AttributeID (from 1) of an attribute name in the current list, appended when new.
int GetVirtualAttributeID(const QString &attributeName);

// The FieldTypeID (from 1) of a field-type name in the current list, appended when new.
int GetVirtualFieldTypeID(const QString &fieldTypeName);

// The number of a comment: 0 for an empty text (nothing stored); otherwise the comment is
// appended (after the empty entry 0 that the first comment creates) and its position given.
// Equal comments are not shared.
int AddCommentRecord(const QString &comment);

// The position (from 0) of a logic-unit level text in the current list, appended when new.
int GetBreakLevelID(const QString &breakLevel);

// The attribute name with that id in the side's list; empty when none has it.
QString GetVirtualAttributeName(SideRef side, int attributeID);
QString GetVirtualAttributeName(int slot, int attributeID);

// The text of a comment number in the side's list; empty for 0 or a number outside the list.
QString GetCommentText(SideRef side, int commentNumber);
QString GetCommentText(int slot, int commentNumber);

} // namespace model
