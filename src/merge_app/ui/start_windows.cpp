/*
 * Adapts the shared result message window to the merge program, adding its report text and the
 * shell's two branch files to the caller's message.
 */
#include "merge_app/ui/start_windows.h"

#include "merge_app/shell_state.h"

namespace merge_app::ui {

TNoChanges_form::TNoChanges_form(QWidget *aOwner)
    : views::ui::ResultMessageWindow(aOwner)
{
    ReportText = [] { return ReportIssuesText(); };
}

void TNoChanges_form::prepareShow(const QString &aMessage)
{
    // The files are read from the shell at each showing, not kept from construction.
    ResultMessageWindow::prepareShow(aMessage, Shell().SourceBranchFile, Shell().TargetBranchFile);
}

int TNoChanges_form::showModal(const QString &aMessage)
{
    prepareShow(aMessage);
    return exec();
}

QString ReportIssuesText()
{
    return views::ui::ReportIssuesTextFor(QStringLiteral("Veltrane"));
}

} // namespace merge_app::ui
