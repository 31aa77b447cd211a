// Every form of every corpus project and three-way case is painted: no crash, pictures within their
// limits, and one painted item per control that is not a group box.

#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/project_store.h"
#include "side_loading.h"
#include "views/ui/form_painter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace views {
namespace {

// Gathers folders from both corpus layouts: a project may hold Source itself, or a left and a
// right side with a Source each. The checks do not exclude one another, so one directory can add
// up to three paths. Without a corpus entryList gives nothing, and the empty result is the test's
// sign to skip.
QStringList corpusSourceFolders()
{
    QStringList folders;
    for (const char *kind : { "/projects", "/compare" }) {
        const QDir root(QStringLiteral(VELTRANE_CORPUS_DIR) + QLatin1String(kind));
        // Sorting by name keeps the inputs in the same order from run to run.
        for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir project(root.filePath(name));
            if (project.exists(QStringLiteral("Source")))
                folders.append(project.filePath(QStringLiteral("Source")));
            for (const char *side : { "left/Source", "right/Source" }) {
                if (project.exists(QLatin1String(side)))
                    folders.append(project.filePath(QLatin1String(side)));
            }
        }
    }
    return folders;
}

// The program files of the three-way cases, each side loaded on its own.
QStringList corpusCaseProgramFiles()
{
    QStringList files;
    for (const QString &folder :
         side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") })) {
        // These paths go in without an existence check, unlike the project folders above.
        for (const char *side : { "base.xml", "ours.xml", "theirs.xml" })
            files.append(QDir(folder).filePath(QLatin1String(side)));
    }
    return files;
}

// The painter draws group boxes but does not list them as painted items, so the expected count
// leaves them out. Names are matched exactly; a further group model that the painter leaves
// unlisted has to be added here, or the counts differ.
bool isGroupBox(int aModelNameID)
{
    const QString model = foundation::GetDisplayItemModelName(aModelNameID);
    return model == QLatin1String("GROUP") || model == QLatin1String("CTRL_RICH_CLIENT_GROUP")
        || model == QLatin1String("CTRL_WEB_CLIENT_GROUP");
}

TEST(FormPainterCorpus, EveryFormOfEveryProgramPaints)
{
    const QStringList folders = corpusSourceFolders();
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    foundation::RecordingMessageService messages;
    // Declared after the recorder it is given, and so destroyed before it.
    foundation::ScopedMessageService scoped { messages };
    std::size_t forms = 0, pictures = 0;
    QStringList inputs = folders;
    inputs.append(corpusCaseProgramFiles());
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        // The model and the version flags are global, so both are reset per input; otherwise what
        // one project set would carry over into the next.
        model::ResetModel();
        foundation::ResetSourceVersionFlags();
        // The suffix tells the two kinds of input apart: case files end in .xml, project folders
        // in Source.
        if (input.endsWith(QLatin1String(".xml")))
            side_loading::LoadProgramFileIntoSlot(input, 300);
        else
            side_loading::LoadProjectFolderIntoSlot(input, 300);
        const model::TComp_Data *side = model::sideData(300);
        ASSERT_NE(side, nullptr);
        for (const records::TDisplay &form : side->Displays) {
            // A control belongs to the form when program, task and display all match; Display_ID
            // alone repeats between tasks.
            std::size_t listed = 0;
            for (const records::TDisplay_Item &item : side->Display_Items) {
                if (item.Program_ID == form.Program_ID && item.Task_ID == form.Task_ID
                    && item.Display_ID == form.Display_ID && !isGroupBox(item.ModelNameID))
                    ++listed;
            }
            // A fresh list per form, because painting a form without controls leaves the list as
            // it was. A shared one would still hold the previous form's entries and be compared
            // with this form's count.
            records::TFormItems items;
            const std::optional<QImage> picture
                = DrawFormBitmap(300, form.Program_ID, form.Task_ID, form.Display_ID, {}, items);
            ++forms;
            if (picture) {
                ++pictures;
                // The upper limit is 3000 pixels of form plus a margin of 5.
                EXPECT_LE(picture->width(), 3005);
                EXPECT_LE(picture->height(), 3005);
                EXPECT_GE(picture->width(), 8);
            }
            // Forms whose controls are all group boxes still get their placeholder.
            if (!items.empty())
                EXPECT_EQ(items.size(), listed + 1) << "program " << form.Program_ID << " task "
                                                    << form.Task_ID << " form " << form.Display_ID;
        }
    }
    // Guards against an empty success: if the inputs loaded no forms, the loop above would have
    // checked nothing.
    EXPECT_GT(forms, 0u);
    EXPECT_GT(pictures, 0u);
    std::printf("painted %zu forms, %zu pictures\n", forms, pictures);
    model::ResetModel();
    foundation::ResetSourceVersionFlags();
}

TEST(FormPainterCorpus, AWebClientFormShowsItsLabelsTexts)
{
    // The home page of a web client program: buttons and a label whose text is "Text".
    const QString program = QStringLiteral(
        VELTRANE_CORPUS_DIR "/cases/sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41/theirs.xml");
    if (!QFile::exists(program))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    model::ResetModel();
    foundation::ResetSourceVersionFlags();
    side_loading::LoadProgramFileIntoSlot(program, 300);
    model::TComp_Data *side = model::sideData(300);
    ASSERT_NE(side, nullptr);
    ASSERT_FALSE(side->Displays.empty());
    const records::TDisplay form = side->Displays.front();
    const auto paint = [&] {
        records::TFormItems items;
        return DrawFormBitmap(300, form.Program_ID, form.Task_ID, form.Display_ID, {}, items);
    };
    const std::optional<QImage> withTexts = paint();
    ASSERT_TRUE(withTexts.has_value());
    // A picture for a person to look at, only where VELTRANE_GRAB_DIR asks for one.
    if (const QString folder = qEnvironmentVariable("VELTRANE_GRAB_DIR"); !folder.isEmpty())
        withTexts->save(QDir(folder).filePath(QStringLiteral("web_client_form.png")));
    // The same form with its labels' texts taken away: the picture must lose them.
    int labels = 0;
    // Edits the rows in slot 300 in place, so the next call of paint() sees the same form without
    // these texts.
    for (records::TDisplay_Item &item : side->Display_Items) {
        if (item.Program_ID == form.Program_ID && item.Task_ID == form.Task_ID
            && item.Display_ID == form.Display_ID
            && foundation::GetDisplayItemModelName(item.ModelNameID)
                == QLatin1String("CTRL_WEB_CLIENT_LABEL")) {
            // A label that was empty from the start would lose nothing, and the final comparison
            // would prove nothing.
            EXPECT_FALSE(item.Text.isEmpty());
            item.Text = QString();
            ++labels;
        }
    }
    ASSERT_GT(labels, 0);
    const std::optional<QImage> withoutTexts = paint();
    ASSERT_TRUE(withoutTexts.has_value());
    // QImage compares size and pixel contents, so no stored reference picture is needed.
    EXPECT_NE(*withTexts, *withoutTexts) << "the labels' texts are painted";
    model::ResetModel();
    foundation::ResetSourceVersionFlags();
}

} // namespace
} // namespace views
