/*
 * Fills the send-files window's three callbacks with the shell's routines. Inputs and
 * SaveFilesAsZip read the shell state when called, so input paths changed after connecting are
 * still picked up.
 */
#include "merge_app/ui/reporting_issues.h"

#include "merge_app/input_sources.h"
#include "merge_app/shell_state.h"

#include <QDir>
#include <QFileInfo>

namespace merge_app::ui {

void ConnectSendFilesToShell(views::ui::TSendFiles_form &aForm)
{
    aForm.Inputs = [] {
        const ShellState &shell = Shell();
        return views::ui::TSendFilesInputs { shell.SourceBranchFile, shell.BaseFile,
                                             shell.TargetBranchFile };
    };
    aForm.SaveFilesAsZip = [](const QString &aArchive, QString *aError) {
        // The folder must be set before BuildCmdDetailsText() runs below. For /tmp/run.1.zip
        // completeBaseName() gives run.1, so the folder is /tmp/run.1.
        const QFileInfo info(aArchive);
        // The run details name copy paths in a folder beside the archive.
        SetCopyFolder(QDir(info.absolutePath()).filePath(info.completeBaseName()));
        const ShellState &shell = Shell();
        // Files and prefixes pair up by position, so both lists keep the order source, base,
        // target.
        return SaveZip(
            aArchive, { shell.SourceBranchFile, shell.BaseFile, shell.TargetBranchFile },
            { QStringLiteral("source_"), QStringLiteral("base_"), QStringLiteral("target_") },
            QStringLiteral("cmd.txt"), BuildCmdDetailsText(), aError);
    };
    aForm.CopyFilesToFolder = [](const QString &aFolder, QString &aCopyFolder, QString *aError) {
        return CopyXMLSourceFilesToFolder(aFolder, QString(), aCopyFolder, aError);
    };
}

} // namespace merge_app::ui
