// Two small modal windows of the start-up: the unmergeable-input window, which says that the
// files handed over cannot be merged here and names them, and the command-line details window
// of the "show_cmd" switch.
#pragma once

#include "views/ui/start_windows.h"

namespace merge_app::ui {

class TNoChanges_form : public views::ui::ResultMessageWindow
{
public:
    explicit TNoChanges_form(QWidget *aOwner = nullptr);

    // Fills the window for a showing: the message and the two branch files.
    void prepareShow(const QString &aMessage);
    // prepareShow, then the window modally.
    int showModal(const QString &aMessage);
};

// The report request of the unmergeable-input window; its second sentence names the maker's
// support address and is left out when there is none.
QString ReportIssuesText();

using views::ui::TShowCMD_form;

} // namespace merge_app::ui
