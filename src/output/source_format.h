// Writing a parsed source back in the format the platform's studio exports:
//  - the XML declaration when the document has one (sources are parsed with their
//    declaration), its attributes in the order read, closed by " ?>";
//  - two spaces of indentation per level, CR LF after every line (or LF, see LineEnds), no
//    byte-order mark;
//  - a blank line before each child of the root element and before the root's end tag;
//  - an element without children as "<Name a="1"/>", one holding only text on one line;
//  - attributes in the order they stand in the document;
//  - escaping: "&", "<" and '"' (in attributes) as entities; ">" and "'" as they are, except
//    ">" after "]]" in text, which XML does not allow; CR, LF and TAB inside attribute values
//    as "&#xD;", "&#xA;" and "&#x9;" (literal ones would be read back as spaces), and CR and
//    LF inside text the same way, so that every line of the file ends in CR LF; any other
//    control character as a character reference.
//
// Whitespace between elements is not kept: a source whose layout differs from this format
// (the data-sources file and one layout of its index carry stray spaces and blank lines) is
// written in this format, with the same elements, attributes and texts. The merged file keeps
// the layout of the file it replaces wherever the merge changed nothing (kept_layout.h).
#pragma once

#include "model/xml_read.h"
#include "output/atomic_write.h"

#include <QByteArray>
#include <QString>

class QFile;

#include <pugixml.hpp>

namespace output {

// The parse options of the model's loaders, whose documents the writer writes back.
using model::SourceParseOptions;

// The line ends a file is written with. The studio writes CR LF; a checkout whose files have LF
// line ends gets LF, or every line of a merged file would show as changed in its history.
enum class LineEnds { CrLf, Lf };

// The line ends of the file's first line: LF when it ends in a bare LF, otherwise (CR LF, no
// line end at all, a file that cannot be read) CR LF.
LineEnds LineEndsOfFile(const QString &aPath);

// The document's bytes in the sources' format. Elements removed through RemoveXmlNode are
// not written. aSizeHint, when given, is about the size expected (the file the text replaces):
// room for it is set aside at once rather than grown to.
QByteArray SerializeSourceDocument(const pugi::xml_document &aDocument,
                                   LineEnds aLineEnds = LineEnds::CrLf, qsizetype aSizeHint = 0);

// The same bytes handed to aSink a piece at a time, so that they are never held whole; once the
// sink gives false the rest is not handed to it.
void WriteSourceDocument(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                         const ContentSink &aSink);

// Whether two documents are written as the same bytes (with the same line ends) because they
// hold the same nodes: the same kinds, names, values and attributes, in the same order, the
// removed elements aside. Cheaper than writing both; false says only that the trees differ, and
// two trees that differ can still be written alike (an empty text, two texts side by side).
bool SameWrittenTree(const pugi::xml_document &aFirst, const pugi::xml_document &aSecond);

// The bytes of one element and its descendants at the given depth (for diagnostics and tests).
QByteArray SerializeSourceElement(const pugi::xml_node &aNode, int aDepth = 0);

// Writes the document to the path in the sources' format, a piece at a time and all or nothing
// (SaveProducedAtomically): a failure leaves an existing file as it was. Returns false on
// failure with the reason in aError when given.
[[nodiscard]] bool SaveSourceDocument(const pugi::xml_document &aDocument, const QString &aPath,
                                      QString *aError = nullptr,
                                      LineEnds aLineEnds = LineEnds::CrLf);

// What is left of an open file, in a buffer of its own size (readAll leaves a large file's
// bytes in a buffer up to twice as large): a merged file's inputs are read whole more than once.
QByteArray ReadRestOfFile(QFile &aFile);

// Parses a source file with SourceParseOptions in place (false when it cannot be read or
// parsed): the document's names and values are views into aBytes, which hold the file's text
// afterwards. They stay valid while aBytes lives unchanged, even once the document itself is
// reset.
bool LoadSourceDocumentInPlace(const QString &aPath, QByteArray &aBytes,
                               pugi::xml_document &aDocument);

} // namespace output
