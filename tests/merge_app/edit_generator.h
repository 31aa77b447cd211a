#pragma once
// Three-way cases made from real sources: a corpus program or repository file is the ancestor,
// and each branch gets an edit of one kind (a property value, a logic line added, deleted, moved
// or changed, a variable, a subtask, a control, a column, an index, a data source, a model, a
// help, a menu entry, a program). The edits of the two branches either touch different elements
// or different parts of one element (the merge is clean), make the very same edit (one change,
// clean too), or touch the same element in two ways (a value set to two values, an element
// deleted on one branch and changed inside on the other), which only a person may resolve.
//
// Everything is drawn from one seeded random sequence per case, so that a seed, a kind and a case
// number always give the same files. Text outside the edited elements is kept byte for byte.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <pugixml.hpp>

#include <functional>

#include <optional>
#include <vector>

namespace edit_generator {

enum class Overlap {
    None, // the two branches edit different elements
    SameValueTwoWays, // one value set to a different value by each branch
    DeleteVersusChange, // one branch deletes an element the other changes inside
};

struct EditKind
{
    const char *name;
    Overlap overlap;
};

// Every kind of edit the generator makes, the clean ones first.
const std::vector<EditKind> &EditKinds();

struct GeneratedCase
{
    QString kind;
    int index = 0;
    Overlap overlap = Overlap::None;
    bool alike = false; // both branches made the very same edit
    QString origin; // the corpus file the case was made from
    QString fileName; // the source's file name (Prg_18.xml, DataSources.xml...)
    QString oursEdit; // what the target branch changed
    QString theirsEdit; // what the source branch changed
    QByteArray base;
    QByteArray ours;
    QByteArray theirs;
};

// Reads a source file as the case's ancestor (the test lowers the version of a file exported
// after the newest version the program accepts); an empty result skips the file.
using SourceReader = std::function<QByteArray(const QString &aFile)>;

// Case aIndex of the kind for the seed, made from a corpus file that offers the kind's elements
// (aCorpus: the corpus folder; aFixtures: the project's own fixture folder, for the kinds the
// corpus has no example of). aWhy says why no case could be made.
std::optional<GeneratedCase> GenerateCase(const QString &aKind, quint64 aSeed, int aIndex,
                                          const QString &aCorpus, const QString &aFixtures,
                                          const SourceReader &aRead, QString &aWhy);

// A document whose text outside the root element, and inside it wherever no edit was made, is
// written back as it was read.
class SourceText
{
public:
    bool load(const QByteArray &aBytes);
    QByteArray save() const;
    pugi::xml_node root() const { return doc.document_element(); }

    pugi::xml_document doc;
    QByteArray prefix; // up to the root element's "<"
    QByteArray suffix; // after the root element's end tag
};

} // namespace edit_generator
