#include "merge_app/ui/help_pages.h"

#include "merge_app/ui/window_helpers.h"

#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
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
    return TranslatePhrase(invitation) + QLatin1Char(' ') + foundation::ProductSupportAddress();
}

void ShowMakerMessage(MakerMessage aMessage)
{
    foundation::ShowMessageOrConsole(MakerMessageText(aMessage), true);
}

namespace {

QLabel *addressLabel(QWidget *aParent, const QString &aObjectName)
{
    auto *label = new QLabel(aParent);
    label->setObjectName(aObjectName);
    // Shown as a link; the click opens the label's hint.
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

} // namespace

TAboutPage::TAboutPage(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("AboutTab"));
    auto *layout = new QVBoxLayout(this);
    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lblProductName->setFont(big);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblCompatibleWith = new QLabel(QStringLiteral("Compatible with Magic versions:"), this);
    memoCompatibleVersions = new QPlainTextEdit(this);
    memoCompatibleVersions->setObjectName(QStringLiteral("memoCompatibleVersions"));
    memoCompatibleVersions->setReadOnly(true);
    memoCompatibleVersions->setFrameShape(QFrame::NoFrame);
    memoCompatibleVersions->setMaximumHeight(48);

    lblVisitOurWebsite = new QLabel(QStringLiteral("Visit our website:"), this);
    lblWebAddress = addressLabel(this, QStringLiteral("lblWebAddress"));
    lblContactUs = new QLabel(QStringLiteral("Contact us:"), this);
    lblMailAddress = addressLabel(this, QStringLiteral("lblMailAddress"));
    lblWebAddress->installEventFilter(this);
    lblMailAddress->installEventFilter(this);

    layout->addWidget(lblProductName);
    layout->addWidget(lblVersion);
    layout->addSpacing(12);
    layout->addWidget(lblCompatibleWith);
    layout->addWidget(memoCompatibleVersions);
    for (auto [caption, address] : { std::pair { lblVisitOurWebsite, lblWebAddress },
                                     std::pair { lblContactUs, lblMailAddress } }) {
        auto *row = new QHBoxLayout;
        row->addWidget(caption);
        row->addWidget(address);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
}

void TAboutPage::FillAboutPage()
{
    lblProductName->setText(foundation::ProductName());
    memoCompatibleVersions->setPlainText(foundation::GetSupportedMagicVersions());
    lblVersion->setText(TranslatePhrase(QStringLiteral("version")) + QLatin1Char(' ')
                        + foundation::GetOwnFileVersion(false));

    const QString web = foundation::ProductWebAddress();
    lblWebAddress->setText(web);
    lblWebAddress->setToolTip(web);
    lblVisitOurWebsite->setVisible(!web.isEmpty());
    lblWebAddress->setVisible(!web.isEmpty());
    const QString mail = foundation::ProductSupportAddress();
    lblMailAddress->setText(mail);
    lblMailAddress->setToolTip(mail.isEmpty() ? QString() : QStringLiteral("mailto:") + mail);
    lblContactUs->setVisible(!mail.isEmpty());
    lblMailAddress->setVisible(!mail.isEmpty());
}

void TAboutPage::showEvent(QShowEvent *aEvent)
{
    FillAboutPage();
    QWidget::showEvent(aEvent);
}

bool TAboutPage::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease
        && (aWatched == lblWebAddress || aWatched == lblMailAddress)) {
        const QString target = static_cast<QLabel *>(aWatched)->toolTip();
        if (!target.isEmpty())
            OpenUrl(QUrl(target));
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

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
    clipboard->setText(memoLog->toPlainText());
}

} // namespace merge_app::ui
