#pragma once
// The program started as the version-control client starts it, with the merge shown in the main
// window offscreen: the summary is answered "Resolve conflicts" and the test waits until the
// merge screens are ready.

#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"

#include <QApplication>
#include <QSize>
#include <QThread>

#include <memory>

class MainWindowRunFixture : public StartupFixture
{
protected:
    // Starts the program with the client's arguments and shows the main window at aSize, the
    // summary answered with aAnswer; null (with the test failed and the program's last message)
    // when the merge does not show.
    std::unique_ptr<merge_app::ui::TForm1>
    openMainWindow(const QStringList &aArguments, QSize aSize = QSize(1600, 1000),
                   merge_app::SummaryButton aAnswer = merge_app::SummaryButton::ResolveConflicts)
    {
        if (!run(aArguments).proceed) {
            ADD_FAILURE() << lastMessage().toStdString();
            return nullptr;
        }
        auto window = std::make_unique<merge_app::ui::TForm1>();
        window->ShowsSectionPanes = true;
        window->MergeResultsForm()->Answer = aAnswer;
        window->resize(aSize);
        window->show();
        for (int i = 0; i < 500 && !merge_app::mergeSession().MergeScreensReady; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        if (!merge_app::mergeSession().MergeScreensReady) {
            ADD_FAILURE() << "the merge did not show: " << lastMessage().toStdString();
            return nullptr;
        }
        QApplication::processEvents();
        return window;
    }
};
