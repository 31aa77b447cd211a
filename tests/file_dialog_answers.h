#pragma once
// Answers every file and folder chooser of the windows under test in place of a person, and
// keeps what each chooser was asked, so that a test reads the starting folder, the name filled
// in and the filters the window gave. The hook is removed again when the answers go.

#include "foundation/ui/file_dialogs.h"

#include <QList>
#include <QString>

class FileDialogAnswers
{
public:
    FileDialogAnswers()
    {
        foundation::ui::SetFileDialogAnswerHook(
            [this](const foundation::ui::FileDialogRequest &aRequest) {
                asked.append(aRequest);
                return answer;
            });
    }
    ~FileDialogAnswers() { foundation::ui::SetFileDialogAnswerHook({}); }
    FileDialogAnswers(const FileDialogAnswers &) = delete;
    FileDialogAnswers &operator=(const FileDialogAnswers &) = delete;

    // What every chooser answers from now on: a path, or empty for "Cancel".
    QString answer;
    QList<foundation::ui::FileDialogRequest> asked;
};
