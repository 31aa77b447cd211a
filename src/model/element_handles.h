#pragma once
// The handles to source elements that a side's rows hold, for a reader that lets a parsed
// document go as soon as its rows are read. Rows keep a handle to the element they were read
// from; a document freed under them would leave those handles pointing at freed memory, and a
// later document parsed into the same memory would even make an old row's handle look like one
// of its own elements. Rows that outlive their document therefore hold no handle at all.

#include "model/comp_data.h"
#include "model/side_arrays.h"

#include <pugixml.hpp>

#include <cstddef>
#include <memory>

namespace model {

// Where each array of the current data stands at one moment: the first row that the readers
// may write from then on.
struct CurrentRowMarks
{
#define MODEL_ROW_MARK_FIELD(field, ...) std::size_t field = 0;
    MODEL_SIDE_ARRAYS(MODEL_ROW_MARK_FIELD)
    MODEL_SUPERSET_SIDE_ARRAYS(MODEL_ROW_MARK_FIELD)
#undef MODEL_ROW_MARK_FIELD
};

// Taken before a program file is read: the rows after its marks are those that reading may
// write, the rows beyond each array's end and, in an array that keeps rows of an earlier load
// for the readers to overwrite, the rows from its fill counter on.
CurrentRowMarks MarkCurrentRows();

// Lets a program document that was just read into the current data go: the rows that reading
// wrote (those from aBefore on) lose every handle into it, those of the lists nested in them
// too, the readers' own handle into it is dropped, and the store no longer holds it. It is
// freed as soon as its last holder lets it go.
void LetProgramDocumentGo(const std::shared_ptr<pugi::xml_document> &aDocument,
                          const CurrentRowMarks &aBefore);

} // namespace model
