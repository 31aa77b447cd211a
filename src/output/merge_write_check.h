// The last check before an unattended merge replaces the output file: the document about to be
// written is compared, element by element, with the three inputs as they stand in their files.
// It shares nothing with the merge engine, so a fault there cannot hide itself here.
//
// Children are matched by their ids (tag and the first of ISN_2, id, ISN, FlowIsn, key, name,
// Index that is unique among the siblings; else the tag alone when it occurs once; else the
// same attribute of the first child for wrappers such as LogicLine and Task; else the content,
// in order). Every attribute, text and child is judged three-way: a change that one branch made
// and the other left as in the ancestor must be in the document, content found in no input must
// not, and a thing both branches changed differently is an unresolved conflict. The writer's
// deliberate changes are listed once, in the source, with their reasons.
#pragma once

#include <QList>
#include <QString>

#include <pugixml.hpp>

namespace output {

enum class MergeWriteFindingKind {
    ChangeLost, // a branch's change is not in the document
    ContentLost, // something all three inputs hold is not in the document
    Invented, // the document holds content found in no input
    Duplicated, // one element stands twice among its siblings
    Order, // elements stand in an order no branch gave them
    Conflict, // both branches changed the same thing differently
};

enum class MergeWriteBranch { None, Source, Target, Both };

struct MergeWriteFinding
{
    MergeWriteFindingKind Kind = MergeWriteFindingKind::ChangeLost;
    MergeWriteBranch Branch = MergeWriteBranch::None;
    // The element path, "/Application/.../LogicLine[*@FlowIsn=5]@val" style: each step is the
    // tag with the id it was matched by; an attribute ends in "@name", a text in "/text()".
    QString Path;
    // The values concerned, for the message (may be empty).
    QString Detail;
};

// Compares the document about to be written with the ancestor and the two branches. Empty when
// the document holds every change of both branches and nothing else (but for the writer's
// deliberate changes).
QList<MergeWriteFinding> CheckMergedWrite(const pugi::xml_document &aAncestor,
                                          const pugi::xml_document &aSource,
                                          const pugi::xml_document &aTarget,
                                          const pugi::xml_document &aOutput);

// Reads the three input files again and checks the document against them. An input that can no
// longer be read gives a finding of its own (the write cannot be vouched for).
QList<MergeWriteFinding> CheckMergedWriteAgainstFiles(const QString &aAncestorFile,
                                                      const QString &aSourceFile,
                                                      const QString &aTargetFile,
                                                      const pugi::xml_document &aOutput);

// One line per finding: "<path>: <what> (<branch>)".
QString MergeWriteFindingText(const MergeWriteFinding &aFinding);

// The message of a stopped write: the output file, then the first findings.
QString MergeWriteStoppedText(const QString &aOutputFile,
                              const QList<MergeWriteFinding> &aFindings);

} // namespace output
