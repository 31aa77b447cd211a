#pragma once
// The program started as the version-control client starts it, with the merge shown in the main
// window offscreen: the summary is answered "Resolve conflicts" and the test waits until the
// merge screens are ready.

#include "edited_input_copy.h"
#include "side_loading.h"
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

// Saves a picture of the widget as aName.png into the folder VELTRANE_GRAB_DIR names, for a
// person to look at; without the variable nothing is written.
inline void GrabForALook(QWidget &aWidget, const QString &aName)
{
    const QString folder = qEnvironmentVariable("VELTRANE_GRAB_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    aWidget.grab().save(QDir(folder).filePath(aName + QStringLiteral(".png")));
}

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
        // A run that ended the program never shows its screens: no need to wait them out.
        for (int i = 0;
             i < 500 && !merge_app::mergeSession().MergeScreensReady && terminatedWith == -1; ++i) {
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

    // The same on the inputs a test copied into `folder` (the source branch is theirs, as the
    // client passes the branch merged in), aArguments after the four files; the output is
    // merged.xml beside them.
    std::unique_ptr<merge_app::ui::TForm1>
    openCopiedInputs(const QStringList &aArguments = {}, QSize aSize = QSize(1600, 1000),
                     merge_app::SummaryButton aAnswer = merge_app::SummaryButton::ResolveConflicts)
    {
        if (base.isEmpty() || ours.isEmpty() || theirs.isEmpty()) {
            ADD_FAILURE() << "inputs not copied";
            return nullptr;
        }
        output = QDir(folder).filePath(QStringLiteral("merged.xml"));
        return openMainWindow(QStringList { theirs, ours, base, output } + aArguments, aSize,
                              aAnswer);
    }

    // The same on the three inputs of a corpus case folder, copied into a folder of the test
    // with the version lowered (the corpus sources are exported by a newer platform version than
    // the merge accepts).
    std::unique_ptr<merge_app::ui::TForm1>
    openCorpusCase(const QString &aCaseFolder, QSize aSize = QSize(1600, 1000),
                   const QStringList &aArguments = {},
                   merge_app::SummaryButton aAnswer = merge_app::SummaryButton::ResolveConflicts)
    {
        folder = temp(QFileInfo(aCaseFolder).fileName());
        QDir().mkpath(folder);
        base = side_loading::CopyWithSupportedVersion(aCaseFolder + "/base.xml", folder);
        ours = side_loading::CopyWithSupportedVersion(aCaseFolder + "/ours.xml", folder);
        theirs = side_loading::CopyWithSupportedVersion(aCaseFolder + "/theirs.xml", folder);
        return openCopiedInputs(aArguments, aSize, aAnswer);
    }

    // The same with the merge summary shown as a person meets it (a window of its own, modal),
    // answered by a click on "Resolve conflicts" (on "View changes" when nothing conflicts);
    // aOnSummary sees the summary while it shows.
    std::unique_ptr<merge_app::ui::TForm1> openCorpusCaseThroughTheSummary(
        const QString &aCaseFolder,
        const std::function<void(merge_app::ui::TMergeResults_form &)> &aOnSummary = {})
    {
        folder = temp(QFileInfo(aCaseFolder).fileName());
        QDir().mkpath(folder);
        base = side_loading::CopyWithSupportedVersion(aCaseFolder + "/base.xml", folder);
        ours = side_loading::CopyWithSupportedVersion(aCaseFolder + "/ours.xml", folder);
        theirs = side_loading::CopyWithSupportedVersion(aCaseFolder + "/theirs.xml", folder);
        output = QDir(folder).filePath(QStringLiteral("merged.xml"));
        if (!run({ theirs, ours, base, output }).proceed) {
            ADD_FAILURE() << lastMessage().toStdString();
            return nullptr;
        }
        auto window = std::make_unique<merge_app::ui::TForm1>();
        window->ShowsSectionPanes = true;
        merge_app::ui::TMergeResults_form *summary = window->MergeResultsForm();
        summary->Answer.reset();
        bool summaryShown = false;
        QTimer click;
        click.setInterval(20);
        QObject::connect(&click, &QTimer::timeout, [&] {
            if (!summary->isVisible() || summaryShown)
                return;
            summaryShown = true;
            if (aOnSummary)
                aOnSummary(*summary);
            QPushButton *go = summary->ResolveConflictsBtn->isEnabled()
                ? summary->ResolveConflictsBtn
                : summary->ViewChangesBtn;
            if (go->isEnabled() && go->isVisible())
                QTest::mouseClick(go, Qt::LeftButton);
            else
                summary->reject(); // nothing to go on to: the test fails below
        });
        click.start();
        window->resize(1600, 1000);
        window->show();
        for (int i = 0;
             i < 500 && !merge_app::mergeSession().MergeScreensReady && terminatedWith == -1; ++i) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
        click.stop();
        EXPECT_TRUE(summaryShown);
        if (!merge_app::mergeSession().MergeScreensReady) {
            ADD_FAILURE() << "the merge did not show: " << lastMessage().toStdString();
            return nullptr;
        }
        QApplication::processEvents();
        return window;
    }

    // The same with edits applied to the copies of the case's two branches (ours and theirs as
    // the case folder names them).
    std::unique_ptr<merge_app::ui::TForm1>
    openEditedCorpusCase(const QString &aCaseFolder, const std::vector<InputTextEdit> &aOursEdits,
                         const std::vector<InputTextEdit> &aTheirsEdits,
                         QSize aSize = QSize(1600, 1000))
    {
        folder = temp(QFileInfo(aCaseFolder).fileName());
        base = EditedSupportedCopy(aCaseFolder + "/base.xml", folder + "/base");
        ours = EditedSupportedCopy(aCaseFolder + "/ours.xml", folder + "/ours", aOursEdits);
        theirs = EditedSupportedCopy(aCaseFolder + "/theirs.xml", folder + "/theirs", aTheirsEdits);
        return openCopiedInputs({}, aSize);
    }

    // The inputs of the case opened last and its output.
    QString folder;
    QString base;
    QString ours;
    QString theirs;
    QString output;
};

// Both branches of the tips case changed seven remark lines of its main program alike, which
// merges as one change each. These edits give theirs other texts for the seven, so that the
// case holds seven logic lines in conflict.
inline std::vector<InputTextEdit> TipsRemarksChangedTwoWays()
{
    const char *const changedAlike[] = {
        "This section gets executed whenever a user logs TEST min, or a new context startstest",
        "Instead of being set to a Test key directly, this is set to a menu option which uses",
        "The F9 event works throughout this set of programs.test",
        "Because it is Global, it can also work if this is a component used by another "
        "project.test",
        "Give time messagetest",
        "Designed to be raised with a Call Public.test",
        "The Event has a Public Name property of TimeMsgtest",
    };
    std::vector<InputTextEdit> edits;
    for (const char *text : changedAlike)
        edits.push_back({ QByteArray("<Text val=\"") + text + "\"/>",
                          QByteArray("<Text val=\"") + text + " (theirs)\"/>" });
    return edits;
}
