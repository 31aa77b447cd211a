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

#include <vector>

namespace output {

// The bytes of the user's file, held in pieces that each end with a line holding more than
// blanks (the last one at the file's end), so that every line is read where it stands. A large
// file held whole needed one block as large as the file, which the heap a merge leaves behind,
// free but in smaller pieces, never had: it grew by the file. Pieces of a few dozen kilobytes
// fit in what the merge freed.
class LayoutText
{
public:
    LayoutText() = default;
    // The bytes as one piece.
    LayoutText(QByteArray aWhole);
    // The bytes cut as ReadLayoutFile cuts a file it reads aPieceSize bytes at a time.
    static LayoutText InPieces(QByteArrayView aBytes, qsizetype aPieceSize);

    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }
    const std::vector<QByteArray> &pieces() const { return m_pieces; }
    // Lets the bytes go.
    void clear();
    // Adds a piece after the others; it must end as the class says (but for the last).
    void append(QByteArray aPiece);

private:
    std::vector<QByteArray> m_pieces;
    qsizetype m_size = 0;
};

// The bytes of aLayoutFile when its text can stand in the merged file: a UTF-8 source (other
// encodings are written as UTF-8, so nothing of theirs can be kept). Empty otherwise.
LayoutText ReadLayoutFile(const QString &aLayoutFile);

// The document's text (SerializeSourceDocument) laid out as aLayout, handed to aSink a piece at
// a time; with an empty aLayout the writer's text (WriteSourceDocument). aLayout is let go
// before the laid-out text is read back: a caller that needs it no more moves it in.
// With aStartOver the laid-out text goes to aSink as it is checked, and a text that fails the
// check is taken back by it before what replaces it is handed over; without it the text is made
// once for the check and once more for aSink.
void WriteSourceDocumentInLayout(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                                 LayoutText aLayout, const ContentSink &aSink,
                                 const StartOver &aStartOver = {});

} // namespace output
