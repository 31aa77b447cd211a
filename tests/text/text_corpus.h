#pragma once
// Loading each corpus project whole into slot 300, as the text lookups see a loaded side.

#include <QString>
#include <QStringList>

#include <functional>

namespace text_test {

// The Source folders of the corpus projects; empty when the corpus is absent.
QStringList CorpusProjectFolders();

// Loads each project into slot 300 from a reset store (messages captured, not shown) and
// calls aCheck with the folder once it is loaded; a project that fails to load is reported
// as a test failure and skipped.
void ForEachLoadedCorpusProject(const std::function<void(const QString &aFolder)> &aCheck);

} // namespace text_test
