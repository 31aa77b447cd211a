/*
 * Places windows, tells whether a modal window can be answered, and hands addresses and files to
 * the desktop. SelectFileInExplorer and OpenFolderAndSelectFile first try selectFile, which uses
 * the installed selector or ShowFileInFileManager, and fall back to OpenUrl on the folder. The
 * opener and the selector are shared by the whole process; while one is empty, the desktop's own
 * way is used.
 */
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

#ifdef VELTRANE_FILE_MANAGER_BUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#endif

namespace foundation::ui {

namespace {

UrlOpener urlOpener;
FileSelector fileSelector;

} // namespace

bool WindowsAvailable()
{
    // The cast gives null both without an application object and for one that is not a
    // QApplication.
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
    // The area's origin is added because a second screen need not start at 0: with left 1920 and
    // width 1920, a form 800 wide goes to 1920 + 560 = 2480.
    aForm->move(area.left() + (area.width() - aForm->width()) / 2,
                area.top() + (area.height() - aForm->height()) / 2);
}

QToolButton *LocateButton(QWidget *aParent)
{
    // The parent owns the button and must not be null, as its style supplies the icon. Connecting
    // the click is left to the caller.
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

void SetFileSelector(FileSelector aSelector)
{
    fileSelector = std::move(aSelector);
}

bool ShowFileInFileManager(const QString &aFilePath)
{
#ifdef VELTRANE_FILE_MANAGER_BUS
    // Without a screen there is no file manager window to show.
    if (NoScreenToAnswer())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    // A file manager that is not running yet is started by the bus when it can be.
    if (!bus.interface()->isServiceRegistered(service).value()
        && !bus.interface()->activatableServiceNames().value().contains(service))
        return false;
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                         service, QStringLiteral("ShowItems"));
    // The bus interface takes addresses, not plain paths, so the file path becomes a file URL.
    call << QStringList { QUrl::fromLocalFile(aFilePath).toString() } << QString();
    // Not waited for: the file manager answers when its window is up.
    return bus.send(call);
#else
    Q_UNUSED(aFilePath);
    return false;
#endif
}

namespace {

// The file selected where it exists and the desktop can show it so.
bool selectFile(const QString &aFilePath)
{
    const QFileInfo file(aFilePath);
    if (!file.isFile())
        return false;
    // The path is made absolute because the file manager is another process with a current folder
    // of its own.
    return fileSelector ? fileSelector(file.absoluteFilePath())
                        : ShowFileInFileManager(file.absoluteFilePath());
}

} // namespace

void SelectFileInExplorer(const QString &aFilePath)
{
    const QString path = aFilePath.trimmed();
    if (selectFile(path))
        return;
    OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

bool OpenFolderAndSelectFile(const QString &aFilePath)
{
    const QString path = aFilePath.trimmed();
    if (path.isEmpty())
        return false;
    // Worked out from the path alone, so a missing file still leads to its folder and a true
    // answer, provided the folder exists.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists())
        return false;
    if (!selectFile(path))
        OpenUrl(QUrl::fromLocalFile(folder));
    return true;
}

} // namespace foundation::ui
