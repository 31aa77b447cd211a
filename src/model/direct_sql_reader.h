#pragma once
// The direct SQL statement of a task (SQL_FORM, with its input, output and return arguments)
// and its SQL where clause, kept as a list of tokens (SQL_WHERE_U).

#include <pugixml.hpp>

namespace model {

// Appends one Direct_SQLs row and a row per input and output argument.
void ReadTaskDirectSQLXML(const pugi::xml_node &aSQLForm);

// Appends one DBSQLWhere_Variables row per TOKEN child.
void ReadSQLWhereTokensXML(const pugi::xml_node &aSQLWhere);

} // namespace model
