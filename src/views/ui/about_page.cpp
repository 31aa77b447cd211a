/*
 * Builds a page of labels once in the constructor and puts the texts in later, when the page is
 * shown. Each address label carries its link target as its tooltip, and the page listens to those
 * labels through an event filter. A click therefore opens whatever the last fill left in the
 * tooltip. Texts come from the options where they are set, otherwise from the foundation
 * functions.
 */
#include "views/ui/about_page.h"

#include "foundation/file_utils.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/version_rules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace views::ui {

using foundation::TranslatePhrase;

namespace {

QLabel *aboutAddressLabel(QWidget *aParent, const QString &aObjectName)
{
    auto *label = new QLabel(aParent);
    label->setObjectName(aObjectName);
    // Shown as a link; the click opens the label's hint.
    label->setCursor(Qt::PointingHandCursor);
    // The font is changed on a copy, so it has to be set back on the label to take effect.
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

} // namespace

TAboutPage::TAboutPage(QWidget *aParent, TAboutPageOptions aOptions)
    : QWidget(aParent)
    , m_options(std::move(aOptions))
{
    setObjectName(QStringLiteral("AboutTab"));
    auto *layout = new QVBoxLayout(this);
    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont big = lblProductName->font();
    // The size is taken from the label's own font, so the heading grows with the application font:
    // 9 points become 18.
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
    lblWebAddress = aboutAddressLabel(this, QStringLiteral("lblWebAddress"));
    lblContactUs = new QLabel(QStringLiteral("Contact us:"), this);
    lblMailAddress = aboutAddressLabel(this, QStringLiteral("lblMailAddress"));
    // QLabel has no clicked signal, so the page watches the mouse events of both address labels
    // itself. Without these two calls eventFilter would not see them.
    lblWebAddress->installEventFilter(this);
    lblMailAddress->installEventFilter(this);

    layout->addWidget(lblProductName);
    layout->addWidget(lblVersion);
    layout->addSpacing(12);
    layout->addWidget(lblCompatibleWith);
    layout->addWidget(memoCompatibleVersions);
    // Each caption shares a row with its address, and the stretch at the end keeps the two
    // together at the left.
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
    lblProductName->setText(m_options.ProductName.isEmpty() ? foundation::ProductName()
                                                            : m_options.ProductName);
    memoCompatibleVersions->setPlainText(m_options.SupportedVersions
                                             ? m_options.SupportedVersions()
                                             : foundation::GetSupportedMagicVersions());
    lblVersion->setText(TranslatePhrase(QStringLiteral("version")) + QLatin1Char(' ')
                        + foundation::GetOwnFileVersion(false));

    const QString web = foundation::ProductWebAddress();
    lblWebAddress->setText(web);
    lblWebAddress->setToolTip(web);
    // The caption goes with the address, so a build without one shows no lone "Visit our
    // website:".
    lblVisitOurWebsite->setVisible(!web.isEmpty());
    lblWebAddress->setVisible(!web.isEmpty());
    const QString mail = foundation::ProductSupportAddress();
    lblMailAddress->setText(mail);
    // The tooltip is also the address that eventFilter opens, so the mail scheme is added here and
    // not in the visible text. It stays empty without an address, because a bare "mailto:" would
    // count as a target.
    lblMailAddress->setToolTip(mail.isEmpty() ? QString() : QStringLiteral("mailto:") + mail);
    lblContactUs->setVisible(!mail.isEmpty());
    lblMailAddress->setVisible(!mail.isEmpty());
}

void TAboutPage::showEvent(QShowEvent *aEvent)
{
    // The texts and visibilities are set before the base class handles the event, and hiding the
    // page and showing it again refreshes them.
    FillAboutPage();
    QWidget::showEvent(aEvent);
}

bool TAboutPage::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonRelease
        && (aWatched == lblWebAddress || aWatched == lblMailAddress)) {
        // The cast holds because the test above lets through only the two address labels.
        const QString target = static_cast<QLabel *>(aWatched)->toolTip();
        if (!target.isEmpty())
            foundation::ui::OpenUrl(QUrl(target));
        // The release is consumed even when there is no target, so the label does not handle it as
        // well.
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

} // namespace views::ui
