#include "foundation/ui/window_support.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

namespace foundation::ui {

namespace {

UrlOpener urlOpener;

} // namespace

bool WindowsAvailable()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

bool NoScreenToAnswer()
{
    return !WindowsAvailable() || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void CenterFormOnScreen(QWidget *aForm)
{
    QScreen *screen = aForm->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    aForm->move(area.left() + (area.width() - aForm->width()) / 2,
                area.top() + (area.height() - aForm->height()) / 2);
}

QToolButton *LocateButton(QWidget *aParent)
{
    auto *b = new QToolButton(aParent);
    b->setIcon(aParent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void SetUrlOpener(UrlOpener aOpener)
{
    urlOpener = std::move(aOpener);
}

void OpenUrl(const QUrl &aUrl)
{
    if (urlOpener)
        urlOpener(aUrl);
    else
        QDesktopServices::openUrl(aUrl);
}

void SelectFileInExplorer(const QString &aFilePath)
{
    const QString folder = QFileInfo(aFilePath.trimmed()).absolutePath();
    OpenUrl(QUrl::fromLocalFile(folder));
}

bool OpenFolderAndSelectFile(const QString &aFilePath)
{
    const QString path = aFilePath.trimmed();
    if (path.isEmpty())
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists())
        return false;
    OpenUrl(QUrl::fromLocalFile(folder));
    return true;
}

} // namespace foundation::ui
