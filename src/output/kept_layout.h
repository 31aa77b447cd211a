// The merged file laid out as the file it replaces: where the merge changed nothing, the bytes
// of the user's file (the target branch's) are written as they stand, with its indentation,
// blank lines and line ends, and only the lines of elements the merge changed take the sources'
// format. A merge then shows in the file's history as the change it is, not as a rewrite of
// every line of a file whose layout differs from the writer's.
//
// Lines are matched by their text without the blanks at either end, so that a line of the
// user's file stands for a line of the writer's text only where both say the same; whatever the
// matching keeps, the result must read as the writer's document, or the writer's text is written
// as it is: it holds the writer's markup and texts with only other blanks between its tags, or
// it is read back and compared.
#pragma once

#include "output/atomic_write.h"
#include "output/source_format.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace output {

// The bytes of aLayoutFile when its text can stand in the merged file: a UTF-8 source (other
// encodings are written as UTF-8, so nothing of theirs can be kept). Empty otherwise.
QByteArray ReadLayoutFile(const QString &aLayoutFile);

// The document's text (SerializeSourceDocument) laid out as aLayout, handed to aSink a piece at
// a time; with an empty aLayout the writer's text (WriteSourceDocument). aLayout is let go
// before the laid-out text is read back: a caller that needs it no more moves it in.
// With aStartOver the laid-out text goes to aSink as it is checked, and a text that fails the
// check is taken back by it before what replaces it is handed over; without it the text is made
// once for the check and once more for aSink.
void WriteSourceDocumentInLayout(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                                 QByteArray aLayout, const ContentSink &aSink,
                                 const StartOver &aStartOver = {});

} // namespace output
