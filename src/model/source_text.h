// The text of a source file before the parser sees it. The parser reads UTF-8 and is lenient
// where XML is not: it turns "&#0;" into an end of string, leaves "&nosuch;" as text (which a
// writer then escapes into "&amp;nosuch;"), and drops text after the root element. Each of
// these would change the source without a word, so the text is decoded by the encoding it
// declares and checked here first; what fails is refused with a sentence that says what is
// wrong and where.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace model {

enum class SourceTextFault {
    None,
    Undecodable, // not in an encoding the loaders read, or bytes its encoding does not allow
    Malformed, // decoded, but not well-formed XML
};

struct SourceTextCheck
{
    SourceTextFault fault = SourceTextFault::None;
    // One sentence naming the fault and, where it has one, its line and column.
    QString detail;
    // How deep the deepest element of a well-formed text lies, the root element at 1.
    qsizetype deepestElement = 0;
    bool ok() const { return fault == SourceTextFault::None; }
};

// The encoding the text's XML declaration names, as written; empty when it names none.
QByteArray DeclaredEncoding(QByteArrayView aText);

// Brings a source's bytes to UTF-8. Text declared (or, undeclared, taken to be) UTF-8 must be
// valid UTF-8 and is left as it is (aConverted stays empty). Text in another encoding that can
// be decoded is converted into aConverted, with its declaration rewritten to name UTF-8, the
// encoding the text is held and written in from then on. UTF-16 and UTF-32 files, a file that
// starts with a NUL byte, an encoding that cannot be decoded and bytes the encoding does not
// allow are refused.
SourceTextCheck DecodeSourceText(QByteArrayView aBytes, std::optional<QByteArray> &aConverted);

// The well-formedness checks the parser does not make, over UTF-8 text: every reference is
// one of the five predefined entities or a character reference to a character XML allows;
// nothing but blanks, comments and processing instructions stands outside the root element;
// there is one root element; end tags close the element open; no control character XML
// forbids appears. Tags and attributes are otherwise left to the parser.
SourceTextCheck CheckWellFormedText(QByteArrayView aText);

// "line L, column C" of a byte offset in UTF-8 text; the column counts characters from 1.
QString TextPosition(QByteArrayView aText, qsizetype aOffset);

} // namespace model
