// The file and folder choosers of both programs' windows. Every window asks through these, so
// that one answer hook serves tests and unattended runs: a modal file dialog that nobody can
// close would wait for ever.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace foundation::ui {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest
{
    FileDialogKind Kind = FileDialogKind::Open;
    // Empty: the dialog opens where the previous one ended.
    QString StartFolder;
    // The file name filled in.
    QString FileName;
    // Added to a typed name without one; "*.*" or empty adds nothing.
    QString DefaultExt;
    // Pairs of caption and pattern separated by "|": "XML files (*.xml)|*.xml|All files
    // (*.*)|*.*". Empty: every file.
    QString Filter;
    // A save dialog asks before it names an existing file.
    bool OverwritePrompt = true;
    // The dialog's caption; empty: the platform's own.
    QString Title;
};

// Answers a chooser in place of a person: the chosen path, or an empty text for "Cancel".
using FileDialogAnswerHook = std::function<QString(const FileDialogRequest &aRequest)>;
// Set by tests (and cleared again with an empty hook).
void SetFileDialogAnswerHook(FileDialogAnswerHook aHook);

// Shows the chooser (or asks the hook) and gives the chosen path, empty when cancelled. Without
// a hook where nobody can answer (offscreen, no windows) it gives empty at once.
QString RunFileDialog(QWidget *aParent, const FileDialogRequest &aRequest);

// The "|"-separated filter as the dialog's list of name filters ("XML files (*.xml)").
QStringList FileDialogNameFilters(const QString &aFilter);

// A save dialog that starts in the documents folder the first time in a run and where the
// previous dialog ended afterwards. aDefaultExt empty: "*.*"; aFilter empty: all files. True and
// the chosen path in aFileName when the user confirms.
bool SelectExportFileName(QString &aFileName, const QString &aDefaultExt, const QString &aFilter,
                          QWidget *aParent = nullptr);

// A chooser of an existing folder, starting in aInitFolder when given. True and the folder when
// one was chosen, otherwise false and an empty aFolder.
bool mySelectDirectory(QString &aFolder, const QString &aInitFolder, QWidget *aParent = nullptr);

// The same chooser captioned "Select folder", as the windows that ask the user for a folder of
// their own (where copies go) show it; it starts in aDefaultFolder when one is given.
bool BrowseForFolder(QString &aFolder, const QString &aDefaultFolder, QWidget *aParent = nullptr);

} // namespace foundation::ui
