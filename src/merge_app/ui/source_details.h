// The "Source details" window: the command line as received, the three input files with their
// label, kind, version and size, and the start-up log.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace merge_app::ui {

class TfrmDevelopersDetails : public QDialog
{
public:
    explicit TfrmDevelopersDetails(QWidget *aOwner = nullptr);

    // Refills the memos and the grid from the running program's state.
    void prepareShow();
    int showModal();

    QPlainTextEdit *CommandLineMemo = nullptr;
    QTableWidget *FilesGrid = nullptr;
    QPlainTextEdit *LogMemo = nullptr;
    QPushButton *btnClose = nullptr;
};

} // namespace merge_app::ui
