#pragma once
// A corpus program case merged as the start of a run merges it: the three inputs copied with the
// version lowered (a branch's copy edited where a test needs it), loaded into their slots as the
// start-up reads a program file, and the task merge set up over them. Every state is emptied
// first and the screens start afresh; ending the process only records. The merged output is
// written to the test's folder.

#include "edited_input_copy.h"
#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "headless_merge_run.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/merge_run_writer.h"
#include "output/merged_source_writer.h"
#include "program_merge_run.h"
#include "side_loading.h"
#include "written_output.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

// One line of text per merge line of aLines, numbered under aWhere: its ISN, marks, take, filler
// mark, sequence and shown text, so that two runs' lines can be compared as lists of texts.
inline void ListMergeLines(QStringList &aState, const QString &aWhere,
                           const merge::MrgLines &aLines)
{
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        const records::TMrgCommon &l = aLines[i];
        aState << QStringLiteral("%1/%2: %3 %4 %5 %6 %7 %8 %9")
                      .arg(aWhere)
                      .arg(i)
                      .arg(l.FlowISN)
                      .arg(QString(l.vMode))
                      .arg(int(l.ChangeSide))
                      .arg(int(l.TakeLine))
                      .arg(l.BlankLine)
                      .arg(l.Seq)
                      .arg(l.Display_Text);
    }
}

class ProgramCaseMergeTest : public HeadlessMergeRunTest
{
protected:
    void SetUp() override
    {
        HeadlessMergeRunTest::SetUp();
        foundation::exitController().setTerminateHook([](int) {});
    }
    void TearDown() override
    {
        foundation::exitController().setTerminateHook({});
        HeadlessMergeRunTest::TearDown();
    }

    // Loads the case and sets up the merge; the caller runs it (RunMergeOnStart).
    void loadProgramCase(const QString &aCaseFolder,
                         const std::vector<InputTextEdit> &aSourceEdits = {},
                         const std::vector<InputTextEdit> &aTargetEdits = {})
    {
        ResetAllState();
        foundation::InitUserMessages();
        foundation::exitController().setTerminateHook([](int) {});
        paneScreens = merge::HeadlessMergeScreens {};
        runScreens = merge::HeadlessMergeRunScreens {};
        progressScreens = merge::HeadlessProgressScreens {};
        model::projectStore().Comp_Data.resize(303);
        LoadEditedCaseInputs(aCaseFolder, dir.path(), runs, aSourceEdits, aTargetEdits,
                             [](const QString &aCopy, int aSlot) {
                                 EXPECT_TRUE(
                                     side_loading::LoadProgramFileIntoSlot(aCopy, aSlot).ok);
                             });
        merge::mergeState().Run.Loaded = merge::TInputKindFlags {};
        merge::mergeState().Run.Loaded.ProgramFileLoaded = true;
        foundation::AppCtrl().MergeConfig.FrameFormsMergeSingleSide = true;
        SetUpProgramTaskMerge(context, paneScreens, progressScreens);
    }

    // Writes the merged output; its text without the time of the writing (the task's
    // "LastModified" stamp), which two writes never share. Null when nothing was written, with
    // the first message said in aSaid.
    QByteArray writeMerged(QString *aSaid = nullptr)
    {
        output::TMergedWriteRequest request
            = output::DefaultMergedWriteRequest(merge::mergeState());
        request.OutputFile = dir.filePath(QStringLiteral("merged%1.xml").arg(++runs));
        foundation::RecordingMessageService messages;
        foundation::ScopedMessageService scoped(messages);
        request.Messages = &messages;
        const bool written = output::SaveMergedXMLToFile(
            CompleteRunWriteRequest(request, merge::mergeState().Run.Loaded));
        if (aSaid)
            *aSaid = messages.shown.isEmpty() ? QStringLiteral("no message")
                                              : messages.shown.front().text;
        if (!written)
            return {};
        QFile file(request.OutputFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        static const QRegularExpression stamp(QStringLiteral("<LastModified [^>]*/>"));
        text.replace(stamp, QString());
        return text.toUtf8();
    }

    QTemporaryDir dir;
    int runs = 0;
};
