/*
 * Runs open, save and folder choosers from one request record. SelectExportFileName,
 * mySelectDirectory and BrowseForFolder fill a FileDialogRequest and pass it to RunFileDialog,
 * which asks the hook if one is set, gives up where nobody can answer, and otherwise shows a
 * QFileDialog. An empty path means that nothing was chosen, and these callers turn it into false.
 */
#include "foundation/ui/file_dialogs.h"

#include "foundation/file_utils.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/user_messages.h"

#include <QFileDialog>

namespace foundation::ui {

namespace {

FileDialogAnswerHook answerHook;

QString allFilesFilter()
{
    // The wording alone goes through the lookup, so the translation table needs just the phrase
    // "All files" and not the pattern.
    return TranslateUIText(QStringLiteral("All files")) + QStringLiteral(" (*.*)|*.*");
}

QString showDialog(QWidget *aParent, const FileDialogRequest &aRequest)
{
    QFileDialog dialog(aParent);
    if (!aRequest.Title.isEmpty())
        dialog.setWindowTitle(aRequest.Title);
    if (!aRequest.StartFolder.isEmpty())
        dialog.setDirectory(aRequest.StartFolder);
    switch (aRequest.Kind) {
    case FileDialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The option is phrased as a negative, hence the inversion: OverwritePrompt true leaves
        // the dialog's question on.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !aRequest.OverwritePrompt);
        break;
    case FileDialogKind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (aRequest.Kind != FileDialogKind::Folder) {
        const QString ext = aRequest.DefaultExt;
        // A "*" marks a pattern such as "*.*", which cannot serve as the suffix of a typed name.
        if (!ext.isEmpty() && !ext.contains(QLatin1Char('*')))
            dialog.setDefaultSuffix(ext);
        const QStringList filters = FileDialogNameFilters(aRequest.Filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!aRequest.FileName.isEmpty())
            dialog.selectFile(aRequest.FileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void SetFileDialogAnswerHook(FileDialogAnswerHook aHook)
{
    answerHook = std::move(aHook);
}

QString RunFileDialog(QWidget *aParent, const FileDialogRequest &aRequest)
{
    // The hook comes before the screen check, so that a test on the offscreen platform gets its
    // answer instead of an immediate cancel.
    if (answerHook)
        return answerHook(aRequest);
    if (NoScreenToAnswer())
        return QString();
    return showDialog(aParent, aRequest);
}

QStringList FileDialogNameFilters(const QString &aFilter)
{
    QStringList filters;
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    // Takes caption and pattern two at a time; a last part without a partner is dropped, and an
    // empty filter gives an empty list. "XML|*.xml;*.xsd" becomes "XML (*.xml *.xsd)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // The dialog reads the patterns from the parentheses of the caption.
        if (!caption.contains(QLatin1Char('(')))
            caption += QStringLiteral(" (")
                + QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        filters.append(caption);
    }
    return filters;
}

bool SelectExportFileName(QString &aFileName, const QString &aDefaultExt, const QString &aFilter,
                          QWidget *aParent)
{
    FileDialogRequest request;
    request.Kind = FileDialogKind::Save;
    request.StartFolder = GetInitialExportFolder();
    request.DefaultExt = aDefaultExt.isEmpty() ? QStringLiteral("*.*") : aDefaultExt;
    request.Filter = aFilter.isEmpty() ? allFilesFilter() : aFilter;
    const QString chosen = RunFileDialog(aParent, request);
    // On cancel aFileName keeps its old value, unlike the folder choosers below, which empty
    // aFolder.
    if (chosen.isEmpty())
        return false;
    aFileName = chosen;
    return true;
}

bool mySelectDirectory(QString &aFolder, const QString &aInitFolder, QWidget *aParent)
{
    FileDialogRequest request;
    request.Kind = FileDialogKind::Folder;
    request.StartFolder = aInitFolder;
    aFolder = RunFileDialog(aParent, request);
    return !aFolder.isEmpty();
}

bool BrowseForFolder(QString &aFolder, const QString &aDefaultFolder, QWidget *aParent)
{
    FileDialogRequest request;
    request.Kind = FileDialogKind::Folder;
    request.StartFolder = aDefaultFolder;
    request.Title = UserMessages().SelectFolder;
    aFolder = RunFileDialog(aParent, request);
    return !aFolder.isEmpty();
}

} // namespace foundation::ui
