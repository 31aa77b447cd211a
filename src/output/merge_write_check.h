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
//
// A person's choices are the exception, and only those the merge hands over: where the user took
// a side of an element, the document must hold exactly that side's element (or none, where that
// side has none), whatever the other branch did to it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <string>

namespace output {

enum class MergeWriteFindingKind {
    ChangeLost, // a branch's change is not in the document
    ContentLost, // something all three inputs hold is not in the document
    Invented, // the document holds content found in no input
    Duplicated, // one element stands twice among its siblings
    Order, // elements stand in an order no branch gave them
    Conflict, // both branches changed the same thing differently
    ChoiceLost, // the document does not hold the side a person took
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

// A side a person took of one element. The element is named in each input where it stands by
// its element path (ElementPathOf); a path left empty names nothing in that input. Scope Own
// takes the element's attributes, text and the children other than the listed tags (those are
// merged, or chosen, apart, as a logic unit's lines are beside its header); Whole takes all.
struct MergeWriteChoice
{
    MergeWriteBranch Taken = MergeWriteBranch::None; // None: the ancestor's element
    QString Paths[3]; // ancestor, source, target
    QStringList OwnOnlyExcept; // empty: the whole element
};

// What the writer adds to the document on purpose beyond any input: a note appended to an
// attribute of one element (the merge comment that records the tasks taken whole), the element
// made for it where there was none. The check judges that element as it stood before the note;
// an attribute that does not hold exactly what the writer set, or a made element that holds
// anything else, is judged as written. The element handle belongs to the written document.
struct MergeWriteNote
{
    pugi::xml_node Element; // null: the writer added nothing
    std::string Attribute;
    std::string Written; // the attribute's value as the writer set it
    std::string Before; // its value before the note
    bool HadAttribute = false; // the attribute was there before the note
    bool ElementMade = false; // the element was made for the note
};

// The path of an element in its document: every step the tag and the element's rank among its
// siblings of that tag ("/Application[0]/ProgramsRepository[0]/Programs[0]/Program[0]").
// Comments, texts and the elements the check leaves out do not move a rank.
QString ElementPathOf(const pugi::xml_node &aElement);

// Compares the document about to be written with the ancestor and the two branches. Empty when
// the document holds every change of both branches and nothing else (but for the writer's
// deliberate changes), with exactly the sides a person took where aChoices says so.
// aNote: what the writer added to aOutput on purpose.
QList<MergeWriteFinding>
CheckMergedWrite(const pugi::xml_document &aAncestor, const pugi::xml_document &aSource,
                 const pugi::xml_document &aTarget, const pugi::xml_document &aOutput,
                 const QList<MergeWriteChoice> &aChoices = {}, const MergeWriteNote &aNote = {});

// Reads the three input files again and checks the document against them. An input that can no
// longer be read gives a finding of its own (the write cannot be vouched for).
QList<MergeWriteFinding> CheckMergedWriteAgainstFiles(const QString &aAncestorFile,
                                                      const QString &aSourceFile,
                                                      const QString &aTargetFile,
                                                      const pugi::xml_document &aOutput,
                                                      const QList<MergeWriteChoice> &aChoices = {},
                                                      const MergeWriteNote &aNote = {});

// One line per finding: "<path>: <what> (<branch>)".
QString MergeWriteFindingText(const MergeWriteFinding &aFinding);

// The message of a stopped write: the output file, then the first findings.
QString MergeWriteStoppedText(const QString &aOutputFile,
                              const QList<MergeWriteFinding> &aFindings);

} // namespace output
