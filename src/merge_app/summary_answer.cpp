/*
 * Works out what the merge summary would return for a button chosen in advance. A word from the
 * environment becomes a button, and that button is tested against the page and the enabled state
 * that the request's counts imply. The outcome is a modal result, a request to end the process, or
 * no value when the caller must show the window. The caption and the console line are built here
 * too, and the line is written before the button takes effect.
 */
#include "merge_app/summary_answer.h"

#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"

namespace merge_app {

using foundation::TranslatePhrase;
using foundation::UserMessages;

// Gives the untranslated phrase; SummaryCaption translates it, so a changed string here also
// changes the phrase that is looked up.
QString SummaryRepositoryName(TRepository aRepository)
{
    switch (aRepository) {
    case records::rpModels:
        return QStringLiteral("Models");
    case records::rpDataSources:
        return QStringLiteral("Data Source");
    case records::rpPrograms:
        return QStringLiteral("Program");
    case records::rpHelps:
        return QStringLiteral("Help");
    case records::rpRights:
        return QStringLiteral("Rights");
    case records::rpMenus:
        return QStringLiteral("Menus");
    case records::rpCRR:
        return QStringLiteral("Components");
    case records::rpProjProps:
        return QStringLiteral("Project properties");
    // The programs list and the folders are named as their page buttons name them: a caption
    // that ends in its separator leaves the user guessing which file the summary is about.
    case records::rpProgs:
        return QStringLiteral("Programs");
    case records::rpFolders:
        return QStringLiteral("Folders");
    default:
        return QString();
    }
}

std::optional<SummaryButton> SummaryAnswerFromEnvironment()
{
    // Trimming and lower-casing make " Merge " count as "merge"; an unset variable gives an empty
    // array, which matches none of the words.
    const QByteArray value = qgetenv("VELTRANE_SUMMARY_ANSWER").trimmed().toLower();
    if (value == "view")
        return SummaryButton::ViewChanges;
    if (value == "resolve")
        return SummaryButton::ResolveConflicts;
    if (value == "merge")
        return SummaryButton::Merge;
    if (value == "cancel")
        return SummaryButton::CancelMerge;
    if (value == "close")
        return SummaryButton::Close;
    return std::nullopt;
}

QString SummaryCaption(TRepository aRepository)
{
    const QString caption = TranslatePhrase(QStringLiteral("Merge Summary"));
    if (aRepository == records::rpNone)
        return caption;
    const QString name = SummaryRepositoryName(aRepository);
    return caption + QStringLiteral("  -  ") + (name.isEmpty() ? QString() : TranslatePhrase(name));
}

void WriteSummaryLine(const QString &aCaption, const MergeSummaryRequest &aRequest)
{
    foundation::messageService().writeConsole(
        aCaption + QStringLiteral(": ") + UserMessages().No_of_Changes + QStringLiteral(": ")
        + QString::number(aRequest.Changes) + QStringLiteral(", ") + UserMessages().No_of_Conflicts
        + QStringLiteral(": ") + QString::number(aRequest.Conflicts));
}

std::optional<int> AnswerSummaryWithoutWindow(const MergeSummaryRequest &aRequest,
                                              SummaryButton aButton)
{
    // The page and the buttons as the window would show them for these counts.
    const bool issuePage = aRequest.Changes == 0 && aRequest.Conflicts == 0;
    // With both counts at zero the window shows a page that offers only these two buttons; the
    // other four belong to the page with counts.
    const bool issueButton = aButton == SummaryButton::SendFiles || aButton == SummaryButton::Close;
    // Buttons the chain below does not name stay enabled. With 3 changes and 0 conflicts,
    // ViewChanges and Merge are enabled; with 3 changes and 2 conflicts, ResolveConflicts is and
    // those two are not.
    bool enabled = true;
    if (aButton == SummaryButton::ViewChanges)
        enabled = aRequest.Conflicts == 0 && aRequest.Changes > 0;
    else if (aButton == SummaryButton::ResolveConflicts)
        enabled = aRequest.Conflicts > 0;
    else if (aButton == SummaryButton::Merge)
        enabled = aRequest.Conflicts == 0;
    // The button must be on the page shown as well as enabled: Merge with 0 changes and 0
    // conflicts passes the enabled test but is on the other page, so it is not pressed.
    const bool pressed = issuePage == issueButton && enabled;
    // Returns before the console line is written, because the caller still has to show the
    // summary.
    if (pressed && aButton == SummaryButton::SendFiles)
        return std::nullopt;

    WriteSummaryLine(SummaryCaption(aRequest.Repository), aRequest);
    int result = SummaryResult::None;
    if (!pressed) {
        // Not there to press: leave as the window's cancel buttons do.
        foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
    } else {
        switch (aButton) {
        case SummaryButton::ViewChanges:
            result = SummaryResult::ViewChanges;
            break;
        case SummaryButton::ResolveConflicts:
            result = SummaryResult::ResolveConflicts;
            break;
        case SummaryButton::Merge:
            result = SummaryResult::MergeAndExit;
            break;
        case SummaryButton::CancelMerge:
        case SummaryButton::Close:
        // A pressed SendFiles has already returned above; the label keeps the switch complete for
        // the enumeration.
        case SummaryButton::SendFiles:
            foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
            break;
        }
    }
    // A termination request can return to this point, so the controller is asked, and a run that
    // is ending never reports a merge result.
    return foundation::exitController().terminated() ? SummaryResult::None : result;
}

} // namespace merge_app
