// "Locate file" of the programs trees' pop-up menu: the source file of the program the pop-up
// was opened on, shown in its folder.

#include "compare_app/ui/main_window.h"

#include "foundation/ui/window_support.h"

#include <QApplication>
#include <QFileInfo>

namespace compare_app::ui {

void TForm1::Caption1Click()
{
    // A row without a program, or a file moved away since the load, leaves nothing to show.
    if (FSelectedProgramFile.isEmpty() || !QFileInfo(FSelectedProgramFile).isFile())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (LocateFileInFolder)
            LocateFileInFolder(FSelectedProgramFile);
        else
            foundation::ui::SelectFileInExplorer(FSelectedProgramFile);
    } catch (...) {
        // Opening a folder is a convenience: the window goes on as it was.
    }
    QApplication::restoreOverrideCursor();
}

} // namespace compare_app::ui
