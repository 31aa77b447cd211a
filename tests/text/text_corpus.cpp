/*
 * Walks the corpus projects one at a time: each Source folder is loaded into slot 300 of the
 * global model and handed to the caller's check.
 */
#include "text_corpus.h"

#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/store.h"
#include "side_loading.h"

#include <QDir>

#include <gtest/gtest.h>

namespace text_test {

// Sorted by name, so runs go in the same order; a missing directory lists nothing, which gives an
// empty result.
QStringList CorpusProjectFolders()
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    QStringList folders;
    for (const QString &p : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders.append(projects.filePath(p + QStringLiteral("/Source")));
    return folders;
}

void ForEachLoadedCorpusProject(const std::function<void(const QString &aFolder)> &aCheck)
{
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    for (const QString &folder : CorpusProjectFolders()) {
        SCOPED_TRACE(folder.toStdString());
        // Model and version flags are global, so without both resets one project would leak into
        // the next.
        model::modelState().reset();
        foundation::ResetSourceVersionFlags();
        const side_loading::SideLoadReport report
            = side_loading::LoadProjectFolderIntoSlot(folder, 300);
        EXPECT_TRUE(report.ok) << report.failedFiles.join(", ").toStdString();
        if (!report.ok)
            continue;
        aCheck(folder);
    }
    // Leaves nothing loaded for later tests.
    model::modelState().reset();
    foundation::ResetSourceVersionFlags();
}

} // namespace text_test
