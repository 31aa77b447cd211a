// Reading back what the merged-source writer wrote, and the write request of a merge run a
// test starts without the merge program's window: the program builds its own request from the
// session it runs.
#pragma once

#include "merge/merge_run_state.h"
#include "model/source_text.h"
#include "model/xml_read.h"
#include "output/merge_run_writer.h"
#include "output/program_file_writer.h"
#include "output/source_format.h"

#include <QFile>
#include <QString>

#include <optional>

#include <pugixml.hpp>

// A written (or any source) file parsed as the loaders read it: a source in another encoding
// is read as UTF-8. False, with the document empty, when it cannot be read or parsed.
inline bool LoadSourceDocument(const QString &aPath, pugi::xml_document &aDocument)
{
    aDocument.reset();
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray read = output::ReadRestOfFile(file);
    std::optional<QByteArray> converted;
    if (!model::DecodeSourceText(read, converted).ok())
        return false;
    const QByteArray &bytes = converted ? *converted : read;
    const pugi::xml_parse_result result
        = aDocument.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                model::SourceParseOptions, pugi::encoding_utf8);
    if (!result)
        aDocument.reset();
    return bool(result);
}

// The request for SaveMergedXMLToFile: an empty Kind is taken from the run's input-kind flags;
// a program file gets the program-file writer with aProgramFile (the defaults when null).
inline output::TMergedWriteRequest
CompleteRunWriteRequest(output::TMergedWriteRequest aRequest, const merge::TInputKindFlags &aLoaded,
                        const output::TProgramFileServices *aProgramFile = nullptr)
{
    if (aRequest.Kind == output::TMergedFileKind::None) {
        output::TMergedFileKindFlags flags;
        flags.Models = aLoaded.ModelsFileLoaded;
        flags.DataSources = aLoaded.DataSourcesFileLoaded;
        flags.Helps = aLoaded.HelpsFileLoaded;
        flags.Rights = aLoaded.RightsFileLoaded;
        flags.Menus = aLoaded.MenusFileLoaded;
        flags.Components = aLoaded.ComponentsFileLoaded;
        flags.ProgramsList = aLoaded.ProgramsListFileLoaded;
        flags.ProjectProperties = aLoaded.ProjectPropertiesFileLoaded;
        flags.ProgramFile = aLoaded.ProgramFileLoaded;
        aRequest.Kind = output::MergedFileKindOf(flags);
    }
    if (aRequest.Kind == output::TMergedFileKind::ProgramFile)
        output::SetProgramFileWriter(
            aRequest, aProgramFile ? *aProgramFile : output::TProgramFileServices {});
    return aRequest;
}
