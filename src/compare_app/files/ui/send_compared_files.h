// The compare program's "Reporting issues" window: the shared send-files window with the two
// compared files of a command-line comparison, writing through the compare program's report.
#pragma once

#include "views/ui/send_files.h"

#include <memory>

namespace compare_app::files::ui {

// Connects the window's hooks to the start-up's compared files and the compare program's
// archive and folder copy.
void ConnectSendFilesToCompareShell(::views::ui::TSendFiles_form &aForm);

// A send-files window with the compare program's options, connected.
std::unique_ptr<::views::ui::TSendFiles_form> NewCompareSendFilesForm(QWidget *aOwner = nullptr);

} // namespace compare_app::files::ui
