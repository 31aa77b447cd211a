/*
 * Finds the corpus projects on disk and feeds the program files of one project through the program
 * reader into the shared loading workspace. State is reset once per project, not per file, so the
 * files are read as one load and the counters are not set back between them. The caller must keep
 * the returned object while it uses the rows.
 */
#include "corpus_programs.h"

#include "foundation/default_property_names.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model/store.h"

namespace model_test {

QDir CorpusProjectsDir()
{
    return QDir(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
}

QStringList CorpusProjectNames()
{
    return CorpusProjectsDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

CorpusPrograms ReadCorpusProjectPrograms(const QString &aProject, const ProgramsHook &aBefore,
                                         const ProgramsHook &aAfter)
{
    CorpusPrograms read;
    const QDir source(CorpusProjectsDir().filePath(aProject + QStringLiteral("/Source")));
    const QStringList files
        = source.entryList({ QStringLiteral("Prg_*.xml") }, QDir::Files, QDir::Name);

    ResetAllState();
    foundation::InitDefaultPropertyNames();
    model::ProgramFillCounters &n = model::loadingWorkspace().counters.programs;
    // CurrentTaskRow is an index, so -1 means that no task row exists yet.
    n.CurrentProgramID = 1;
    n.CurrentTaskRow = -1;
    for (const QString &file : files) {
        auto &doc = *read.documents.emplace_back(std::make_unique<pugi::xml_document>());
        const QString path = source.filePath(file);
        if (!doc.load_file(path.toUtf8().constData())) {
            read.failedFile = path;
            return read;
        }
        const pugi::xml_node root = doc.document_element();
        // The version flags steer the reading, so they are set from each file's root before its
        // programs are read.
        model::ApplySourceVersion(root);
        const pugi::xml_node programs = root.child("ProgramsRepository").child("Programs");
        // Such a file is neither counted nor passed to the hooks.
        if (!programs)
            continue;
        if (aBefore)
            aBefore(programs);
        model::ReadProgramsXML(programs);
        if (aAfter)
            aAfter(programs);
        ++read.files;
    }
    return read;
}

} // namespace model_test
