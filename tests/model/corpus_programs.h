#pragma once
// Reading every program file of a corpus project through the program reader, as the corpus
// tests of the program, logic, call and form readers do.

#include <QDir>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace model_test {

// The folder of the corpus projects, and their names (none when the corpus is absent).
QDir CorpusProjectsDir();
QStringList CorpusProjectNames();

struct CorpusPrograms
{
    // Rows keep handles into their documents: all of a project's stay alive together.
    std::vector<std::unique_ptr<pugi::xml_document>> documents;
    std::size_t files = 0; // program files with a Programs element, all read
    QString failedFile; // a file that did not parse; nothing after it was read
};

using ProgramsHook = std::function<void(const pugi::xml_node &aPrograms)>;

// Starts from a reset store, fresh source-version flags and vocabulary, and prepared tables,
// then reads every Prg_*.xml of the project's Source folder in name order into the current
// data, calling aBefore and aAfter around the reading of each file's Programs element.
CorpusPrograms ReadCorpusProjectPrograms(const QString &aProject, const ProgramsHook &aBefore = {},
                                         const ProgramsHook &aAfter = {});

} // namespace model_test
