/*
 * Supplies the texts and addresses behind the Help tab's commands and builds its debug page.
 * Addresses come from the build's product information, except that a function kept in this file
 * can stand in for those of the browser pages; the support address in the messages is not affected
 * by it. An empty address means the command has nothing to offer, and opening such a page does
 * nothing.
 */
#include "merge_app/ui/help_pages.h"

#include "merge_app/ui/window_helpers.h"

#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/version_rules.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace merge_app::ui {

using foundation::TranslatePhrase;

bool MakerMessagesAvailable()
{
    return !foundation::ProductSupportAddress().isEmpty();
}

QString MakerMessageText(MakerMessage aMessage)
{
    QString invitation;
    switch (aMessage) {
    case MakerMessage::Suggestion:
        invitation = QStringLiteral("We welcome your suggestions. Please write to us at:");
        break;
    case MakerMessage::Feedback:
        invitation
            = QStringLiteral("We would be glad to hear what you think. Please write to us at:");
        break;
    case MakerMessage::FreeSupport:
        invitation = QStringLiteral("You are entitled to free support. Please write to us at:");
        break;
    }
    // Only the invitation is translated; the address is added afterwards, so the translated
    // phrases do not depend on the build.
    return TranslatePhrase(invitation) + QLatin1Char(' ') + foundation::ProductSupportAddress();
}

void ShowMakerMessage(MakerMessage aMessage)
{
    foundation::ShowMessageOrConsole(MakerMessageText(aMessage), true);
}

namespace {

// Set only by tests; the build's addresses otherwise.
std::function<QString(MakerPage)> makerPageAddresses;

} // namespace

QString MakerPageAddress(MakerPage aPage)
{
    // An installed function answers for every page, and the build's address is not used even when
    // the answer is empty. Trimming makes an answer of blanks count as no address.
    if (makerPageAddresses)
        return makerPageAddresses(aPage).trimmed();
    switch (aPage) {
    case MakerPage::Website:
        return foundation::ProductWebAddress();
    case MakerPage::VideoTutorials:
        return foundation::ProductVideosAddress();
    case MakerPage::FollowUs:
        return foundation::ProductSocialAddress();
    }
    return QString();
}

void OpenMakerPage(MakerPage aPage)
{
    const QString address = MakerPageAddress(aPage);
    // fromUserInput also accepts an address written without a scheme and supplies one.
    if (!address.isEmpty())
        foundation::ui::OpenUrl(QUrl::fromUserInput(address));
}

void SetMakerPageAddresses(std::function<QString(MakerPage)> aAddresses)
{
    // The function stays in place for the whole process until it is replaced, so a test that sets
    // it has to pass an empty one afterwards.
    makerPageAddresses = std::move(aAddresses);
}

// The layout and both child widgets are owned by the page through Qt's parent links, so the public
// pointers are valid only as long as the page lives.
TDebugPage::TDebugPage(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("DebugTab"));
    auto *layout = new QVBoxLayout(this);
    memoLog = new QPlainTextEdit(this);
    memoLog->setObjectName(QStringLiteral("memoLog"));
    btnCopyToClipboard = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
    btnCopyToClipboard->setObjectName(QStringLiteral("btnCopyToClipboard"));
    layout->addWidget(memoLog);
    layout->addWidget(btnCopyToClipboard, 0, Qt::AlignLeft);
    connect(btnCopyToClipboard, &QPushButton::clicked, this, [this] { CopyToClipboardClick(); });
}

void TDebugPage::CopyToClipboardClick()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    // Takes the whole text of the box, whatever part of it is selected.
    clipboard->setText(memoLog->toPlainText());
}

} // namespace merge_app::ui
