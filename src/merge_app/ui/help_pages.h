// The Help tab of the merge program's main window: the About page, the debug page, the manual,
// and the messages that invite suggestions, feedback and support requests. Those messages and
// the About page's addresses name the maker's addresses, which the build may leave empty: what
// would name an empty address is left out rather than shown blank.
#pragma once

#include "views/ui/about_page.h"
#include "views/ui/manual.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace merge_app::ui {

using views::ui::OpenManual;

// The three messages of the Help tab; each names the maker's support address.
enum class MakerMessage { Suggestion, Feedback, FreeSupport };
// Whether the build names a support address, so that the three commands can be offered.
bool MakerMessagesAvailable();
// The translated text, naming the support address.
QString MakerMessageText(MakerMessage aMessage);
void ShowMakerMessage(MakerMessage aMessage);

// The maker's pages that the Help tab opens in the browser: its web site, its video tutorials
// and its company page on a social network.
enum class MakerPage { Website, VideoTutorials, FollowUs };
// The page's address as the build names it; empty when it names none, and then the tab offers
// no button for it.
QString MakerPageAddress(MakerPage aPage);
// Opens the page's address in the browser; nothing without an address.
void OpenMakerPage(MakerPage aPage);
// Tests give the addresses the build leaves empty; an empty function restores the build's.
void SetMakerPageAddresses(std::function<QString(MakerPage)> aAddresses);

// The About page, shared with the compare program.
using views::ui::TAboutPage;

// The debug page: a text box and "Copy to Clipboard", which replaces the clipboard's content
// with the box's text.
class TDebugPage : public QWidget
{
public:
    explicit TDebugPage(QWidget *aParent = nullptr);

    void CopyToClipboardClick();

    QPlainTextEdit *memoLog = nullptr;
    QPushButton *btnCopyToClipboard = nullptr;
};

} // namespace merge_app::ui
