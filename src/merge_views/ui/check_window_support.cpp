#include "merge_views/ui/check_window_support.h"

#include "foundation/messages.h"
#include "foundation/translation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace merge_views::ui {

namespace {

QString translated(const QString &aText)
{
    return aText.isEmpty() ? aText : foundation::TranslatePhrase(aText);
}

} // namespace

void CenterOnScreen(QWidget *aWindow)
{
    QScreen *screen = aWindow->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    aWindow->move(area.left() + (area.width() - aWindow->width()) / 2,
                  area.top() + (area.height() - aWindow->height()) / 2);
}

void TranslateWindow(QWidget *aWindow)
{
    if (foundation::SoftwareSettings().UILanguage == foundation::laDefault)
        return;
    aWindow->setWindowTitle(translated(aWindow->windowTitle()));
    for (QWidget *w : aWindow->findChildren<QWidget *>()) {
        if (!w->toolTip().isEmpty())
            w->setToolTip(translated(w->toolTip()));
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(translated(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(translated(button->text()));
    }
}

QColor ToQColor(records::RgbColor aColor)
{
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

foundation::MessageService &MessagesOr(foundation::MessageService *aOwn)
{
    return aOwn != nullptr ? *aOwn : foundation::messageService();
}

} // namespace merge_views::ui
