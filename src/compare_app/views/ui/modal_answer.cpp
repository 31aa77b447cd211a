/*
 * Tries the hook first, then the check for a screen, and last the blocking exec, so a hook gets
 * its window even where no screen can answer.
 */
#include "compare_app/views/ui/modal_answer.h"

#include "foundation/ui/window_support.h"

#include <QDialog>

namespace compare_app::views::ui {

int ShowModalOrAnswer(QDialog &aWindow, const ModalAnswer &aAnswer)
{
    if (aAnswer) {
        aWindow.setModal(false);
        aWindow.show();
        aAnswer(aWindow);
        const int result = aWindow.result();
        aWindow.hide();
        return result;
    }
    if (foundation::ui::NoScreenToAnswer())
        return QDialog::Rejected;
    return aWindow.exec();
}

} // namespace compare_app::views::ui
