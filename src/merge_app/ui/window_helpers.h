// Services every window of the merge program's shell uses: centring, translating its texts,
// showing a file in the file manager, and the message service that shows message boxes.
#pragma once

#include "foundation/messages.h"

#include <QString>
#include <QUrl>

#include <functional>

class QToolButton;
class QWidget;

namespace merge_app::ui {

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

// With the Japanese interface, passes the window's caption and the texts and hints of its
// labels, buttons, check boxes and group boxes through the phrase translator.
void TranslateForm(QWidget *aForm);

// Opens an address with the desktop's handler; tests replace the opener and read the address.
using UrlOpener = std::function<void(const QUrl &aUrl)>;
void SetUrlOpener(UrlOpener aOpener);
void OpenUrl(const QUrl &aUrl);

// Opens the folder that holds the file in the desktop's file manager.
void SelectFileInExplorer(const QString &aFilePath);

// Message boxes: the caption (the program's title when empty), the text and the buttons asked
// for; information carries no icon. Console output goes to the standard output.
class WidgetMessageService : public foundation::MessageService
{
public:
    foundation::MessageButton show(const foundation::Message &aMessage) override;
    void writeConsole(const QString &aText) override;
};

} // namespace merge_app::ui
