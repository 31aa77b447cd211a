// Where a modal window of the compare program would wait for the user: tests and scripted runs
// are handed the prepared window instead (shown, not modal) and close it themselves; without a
// hook the window is shown modally where a screen can answer it and skipped where none can.
#pragma once

#include <functional>

class QDialog;

namespace compare_app::views::ui {

using ModalAnswer = std::function<void(QDialog &aWindow)>;

// The window's result: the one the hook left, the modal run's, or Rejected where nobody can
// answer.
int ShowModalOrAnswer(QDialog &aWindow, const ModalAnswer &aAnswer);

} // namespace compare_app::views::ui
