// The shared file choosers: what each asks of the dialog (kind, starting folder, extension,
// filters) and what its caller receives for an answer or a cancel.
#include "file_dialog_answers.h"
#include "fresh_state.h"

#include "foundation/file_utils.h"
#include "foundation/ui/file_dialogs.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using foundation::ui::FileDialogKind;

class FileDialogsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override
    {
        QStandardPaths::setTestModeEnabled(false);
        FreshStateTest::TearDown();
    }
};

TEST_F(FileDialogsTest, TheFirstExportOfARunStartsInTheDocumentsFolderAndLaterOnesWhereTheLastEnded)
{
    FileDialogAnswers dialogs;
    dialogs.answer = QStringLiteral("/out/first.csv");
    QString chosen = QStringLiteral("kept");
    EXPECT_TRUE(foundation::ui::SelectExportFileName(chosen, QStringLiteral("csv"), QString()));
    EXPECT_EQ(chosen, QStringLiteral("/out/first.csv"));
    dialogs.answer.clear();
    chosen = QStringLiteral("kept");
    EXPECT_FALSE(foundation::ui::SelectExportFileName(chosen, QString(), QString()));
    // A cancel leaves the caller's name as it was.
    EXPECT_EQ(chosen, QStringLiteral("kept"));

    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].Kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs.asked[0].StartFolder, foundation::GetDocumentsFolder());
    EXPECT_FALSE(dialogs.asked[0].StartFolder.isEmpty());
    EXPECT_EQ(dialogs.asked[0].DefaultExt, QStringLiteral("csv"));
    EXPECT_EQ(dialogs.asked[1].StartFolder, QString());
    // Without an extension or a filter: any extension, all files.
    EXPECT_EQ(dialogs.asked[1].DefaultExt, QStringLiteral("*.*"));
    EXPECT_EQ(foundation::ui::FileDialogNameFilters(dialogs.asked[1].Filter),
              QStringList({ QStringLiteral("All files (*.*)") }));
}

TEST_F(FileDialogsTest, TheFolderChooserGivesTheFolderOrNothing)
{
    FileDialogAnswers dialogs;
    QString folder = QStringLiteral("stale");
    EXPECT_FALSE(foundation::ui::mySelectDirectory(folder, QStringLiteral("/start")));
    EXPECT_TRUE(folder.isEmpty());
    dialogs.answer = QStringLiteral("/picked");
    EXPECT_TRUE(foundation::ui::mySelectDirectory(folder, QString()));
    EXPECT_EQ(folder, QStringLiteral("/picked"));
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[0].Kind, FileDialogKind::Folder);
    EXPECT_EQ(dialogs.asked[0].StartFolder, QStringLiteral("/start"));
    EXPECT_EQ(dialogs.asked[1].StartFolder, QString());
}

TEST_F(FileDialogsTest, WithoutAnAnswerHookNobodyOffscreenIsWaitedFor)
{
    foundation::ui::FileDialogRequest request;
    request.Kind = FileDialogKind::Save;
    EXPECT_EQ(foundation::ui::RunFileDialog(nullptr, request), QString());
    QString folder = QStringLiteral("stale");
    EXPECT_FALSE(foundation::ui::mySelectDirectory(folder, QString()));
    EXPECT_TRUE(folder.isEmpty());
}

TEST_F(FileDialogsTest, FiltersOfCaptionAndPatternPairsBecomeTheDialogsFilters)
{
    const struct
    {
        const char *filter;
        QStringList expected;
    } cases[] = {
        { "", {} },
        { "XML files (*.xml)|*.xml|All files (*.*)|*.*",
          { "XML files (*.xml)", "All files (*.*)" } },
        // A caption without its pattern takes it from the pair, several patterns included.
        { "Sources|*.xml;*.edp", { "Sources (*.xml *.edp)" } },
        // A caption left without a pattern is dropped rather than offering nothing.
        { "Text (*.txt)|*.txt|Dangling", { "Text (*.txt)" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(foundation::ui::FileDialogNameFilters(QString::fromUtf8(c.filter)), c.expected)
            << c.filter;
}

} // namespace
