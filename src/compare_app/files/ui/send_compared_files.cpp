/*
 * Fills the hooks of the shared send-files window with functions of the compare program. The
 * window calls them when it needs the compared names, a zip archive or a folder copy, and the work
 * is passed on to the report functions. NewCompareSendFilesForm creates a window and connects it
 * before handing it out.
 */
#include "compare_app/files/ui/send_compared_files.h"

#include "compare_app/app/compared_files_report.h"
#include "compare_app/app/startup.h"

namespace compare_app::files::ui {

void ConnectSendFilesToCompareShell(::views::ui::TSendFiles_form &aForm)
{
    // Captures nothing and looks up the names at each call, so a window connected before a
    // comparison still gets the files of a later one.
    aForm.ComparedFiles = [] {
        // After a comparison of two projects the report sends the two projects: their project
        // files are shown where a command-line comparison shows its two files.
        const std::array<app::ComparedProject, 2> projects = app::ComparedProjects();
        // The first project's file alone decides: if it is set, both project files are given with
        // the flag true. Otherwise the start-up names go out with the start-up's own mode flag.
        if (!projects[0].ProjectFile.isEmpty())
            return ::views::ui::TComparedFiles { projects[0].ProjectFile, projects[1].ProjectFile,
                                                 true };
        const app::StartupState &start = app::startupState();
        return ::views::ui::TComparedFiles { start.LeftFileName, start.RightFileName,
                                             start.CommandLineDiffMode };
    };
    aForm.SaveFilesAsZip = [](const QString &aArchive, QString *aError) {
        return app::SaveComparedFilesAsZip(aArchive, aError);
    };
    aForm.CopyFilesToFolder = [](const QString &aFolder, QString &aCopyFolder, QString *aError) {
        return app::CopyComparedFilesToFolder(aFolder, QString(), aCopyFolder, aError);
    };
}

std::unique_ptr<::views::ui::TSendFiles_form> NewCompareSendFilesForm(QWidget *aOwner)
{
    auto form = std::make_unique<::views::ui::TSendFiles_form>(
        aOwner, ::views::ui::CompareProgramSendFilesOptions());
    ConnectSendFilesToCompareShell(*form);
    return form;
}

} // namespace compare_app::files::ui
