// Loading one side's repository files into the current data: a whole project context without
// its programs (components, rights, models, data sources, help screens, menus), or one
// repository file of a given kind. The element readers do the reading; the loaders choose
// the file and the elements, prepare the arrays before and cut them after.
//
// A file that exists but does not parse, or holds another kind of source, is a failed load:
// its message is shown, the result names the file, and the caller refuses to go on with that
// side rather than merge an empty repository over the user's output. A file holding nothing
// but its header is an empty repository as the platform exports it, and loads.
#pragma once

#include "model/load_progress.h"
#include "model/store.h"
#include "records/record_enums.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include <pugixml.hpp>

namespace model {

enum class LoadOutcome {
    Loaded, // the file existed and was read
    Missing, // no such file: nothing was read, nothing said
    // The file cannot be used: it does not parse, nests too deep, is not a platform source,
    // or holds no source of the kind asked for. Its message was shown, no rows were read.
    Invalid,
    Aborted, // the user cancelled the load; the rows read before it stay
};

struct RepositoryLoadResult
{
    LoadOutcome outcome = LoadOutcome::Missing;
    QString failedFile; // the file that did not parse or cannot be read as the kind
    QString failureReason; // why, as the message shown said it after the file's name
    // Integers of the file that did not fit in 32 bits and were read as 0 (also logged).
    QStringList numbersOutOfRange;
    bool loaded() const { return outcome == LoadOutcome::Loaded; }
};

struct ProjectLoadResult
{
    // False when a repository file did not parse or the load was cancelled.
    bool ok = true;
    // The load ended early: the user cancelled it, or DataSources.xml cannot be used. The
    // caller goes no further with the side.
    bool aborted = false;
    QStringList failedFiles; // in the order the steps met them
    QStringList loadedFiles;
};

// Reads one repository file of the kind (models, data sources, helps, rights, menus,
// components, programs outline, project properties; other kinds read only the folder list
// and the source version) into the current data, with aLoadSlot as the load slot. With
// aKeepAs the parsed document is kept for the writer as that side's input.
RepositoryLoadResult LoadRepository(records::TRepository aKind, int aLoadSlot, const QString &aFile,
                                    std::optional<Side> aKeepAs = std::nullopt,
                                    const LoadProgress &aProgress = {});

// Reads the repositories of one branch's project (side 0 the source branch, otherwise the
// target branch) from its source folder: Comps.xml, Rights.xml, Models.xml, DataSources.xml,
// Helps.xml and Menus.xml, each when present, then builds the model and data-source indexes.
// A folder without any source fails at once, naming the folder. An unreadable DataSources.xml
// aborts the load (result.aborted) and skips the later steps; so does a cancel through the
// hook, after the step it came in.
ProjectLoadResult LoadProjectWithoutPrograms(int aSide, const LoadProgress &aProgress = {});

// The file of a project's source folder that holds the repository (e.g. "Models.xml"); empty for
// a kind a project load does not read from a file of its own.
QString ProjectFileOfRepository(records::TRepository aKind);

// Keeps a parsed input for the writer as the given side's document, replacing an earlier one
// of that side, with the source version it declares.
void KeepProgramDocument(Side aSide, std::shared_ptr<pugi::xml_document> aDocument);

} // namespace model
