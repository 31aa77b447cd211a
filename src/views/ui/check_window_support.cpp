/*
 * Gives the detail windows their common button row and modal run, along with small helpers for
 * placing, translating, colours and messages. The button row and the modal run meet in the
 * dialog's result code: the row closes the window with it, and the run returns it to the caller.
 */
#include "views/ui/check_window_support.h"

#include "foundation/messages.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace views::ui {

void CenterOnScreen(QWidget *aWindow)
{
    foundation::ui::CenterFormOnScreen(aWindow);
}

void TranslateWindow(QWidget *aWindow)
{
    foundation::ui::TranslateForm(aWindow);
}

QColor ToQColor(records::RgbColor aColor)
{
    // For 0xFF8000 this gives red 0x00, green 0x80 and blue 0xFF. Bits above the low 24 are
    // ignored.
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

foundation::MessageService &MessagesOr(foundation::MessageService *aOwn)
{
    return aOwn != nullptr ? *aOwn : foundation::messageService();
}

QHBoxLayout *SaveCancelRow(QDialog &aWindow, int aSavedResult, QPushButton *&aSave,
                           QPushButton *&aCancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    aSave = new QPushButton(QStringLiteral("Save"), &aWindow);
    aCancel = new QPushButton(QStringLiteral("Cancel"), &aWindow);
    aSave->setAutoDefault(false);
    aCancel->setAutoDefault(false);
    buttons->addWidget(aSave);
    buttons->addWidget(aCancel);
    QDialog *window = &aWindow;
    QObject::connect(aSave, &QPushButton::clicked, window,
                     [window, aSavedResult] { window->done(aSavedResult); });
    QObject::connect(aCancel, &QPushButton::clicked, window, [window] { window->reject(); });
    return buttons;
}

int ExecAnswered(QDialog &aWindow, std::optional<int> aSaved, const std::function<int()> &aHook)
{
    if (!aHook) {
        if (foundation::ui::NoScreenToAnswer()) {
            aWindow.reject();
            return aWindow.result();
        }
        // The qualified call bypasses an exec override, so a window whose own exec calls this
        // function does not recurse.
        return aWindow.QDialog::exec();
    }
    // Clears the code of an earlier run, since the same dialog may be shown again.
    aWindow.setResult(0);
    aWindow.show();
    QApplication::processEvents();
    const int answer = aHook();
    // A hook that answered without closing the window closes it with its answer.
    if (aWindow.isVisible()) {
        if (aSaved && answer == *aSaved)
            aWindow.done(*aSaved);
        else
            aWindow.reject();
    }
    // If the hook closed the window itself, its returned number is ignored and the code the window
    // closed with counts.
    return aWindow.result();
}

} // namespace views::ui
