// Small services every window of both programs uses: placing a window in the middle of its
// screen, knowing whether anybody can answer a modal window, and handing files and addresses to
// the desktop (through an opener that tests replace).
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QToolButton;
class QWidget;

namespace foundation::ui {

// True where a window can be built: the process runs a QApplication (an unattended run
// without a display starts QtCore only).
bool WindowsAvailable();

// True on the offscreen platform of unattended runs and tests, and without windows at all:
// nobody can close a modal window there, so showing one would wait for ever.
bool NoScreenToAnswer();

// Places the window in the middle of its screen, keeping its size.
void CenterFormOnScreen(QWidget *aForm);

// The small folder button beside a path box that lets the user browse for the path.
QToolButton *LocateButton(QWidget *aParent);

// Opens an address with the desktop's handler; tests replace the opener and read the address.
using UrlOpener = std::function<void(const QUrl &aUrl)>;
void SetUrlOpener(UrlOpener aOpener);
void OpenUrl(const QUrl &aUrl);

// Shows an existing file selected in its folder in the desktop's file manager; true when the
// file manager took the request. Tests replace it and read the file.
using FileSelector = std::function<bool(const QString &aFilePath)>;
void SetFileSelector(FileSelector aSelector);
// The desktop's own way: the file manager named on the session bus (org.freedesktop.
// FileManager1, which the common Linux file managers serve); false where there is none.
bool ShowFileInFileManager(const QString &aFilePath);

// Shows the file selected in its folder where the desktop can, else opens its folder.
void SelectFileInExplorer(const QString &aFilePath);

// The same, answering whether the folder could be handed to the desktop: false for a blank
// path or one whose folder does not exist.
bool OpenFolderAndSelectFile(const QString &aFilePath);

} // namespace foundation::ui
