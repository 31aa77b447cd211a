// The merge program's "Reporting issues" window: the shared send-files window given the merge's
// three input files and the shell's routines that archive or copy them.
#pragma once

#include "views/ui/send_files.h"

namespace merge_app::ui {

// The archive holds the inputs as "source_", "base_" and "target_" + their names, and the run
// details as "cmd.txt", whose copy paths name a folder beside the archive; the folder copy is
// the shell's copy of the inputs with their run details.
void ConnectSendFilesToShell(views::ui::TSendFiles_form &aForm);

} // namespace merge_app::ui
