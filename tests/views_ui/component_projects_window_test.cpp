// The component projects window and its add/modify window, driven as a person would: typing
// into the edits, selecting rows with the mouse and clicking the buttons. The file dialogs and
// the data-exported window answer through the windows' hooks; settings live in a temporary
// folder.
#include "file_dialog_answers.h"
#include "fresh_state.h"
#include "views/ui/component_projects_window.h"

#include "foundation/app_control.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/user_messages.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace views;
using namespace views::ui;

namespace {

bool writeBytes(const QString &aPath, const QByteArray &aBytes)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
}

QByteArray fileBytes(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends a press and a release to the middle of the widget, so the button has to be visible and
// enabled, as for a person.
void click(QWidget *aButton)
{
    QTest::mouseClick(aButton, Qt::LeftButton);
}

// Types the text key by key; letters beyond ASCII arrive as the text of a key event, as an
// input method gives them.
void typeInto(QLineEdit *aEdit, const QString &aText)
{
    // Replaces the old text through the keyboard as well, so the edit gets the same events as from
    // a user; with an empty aText this just clears it.
    aEdit->selectAll();
    QTest::keyClick(aEdit, Qt::Key_Delete);
    for (const QChar ch : aText) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(aEdit, ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(aEdit, &press);
        }
    }
}

// The cell texts of the tree, row by row, "name|path".
QStringList treeRows(const platform::VirtualTree *aTree)
{
    QStringList rows;
    for (int r = 0; r < aTree->lineCount(); ++r) {
        rows << aTree->indexOfRow(r, 0).data().toString() + QLatin1Char('|')
                + aTree->indexOfRow(r, 1).data().toString();
    }
    return rows;
}

void clickRow(platform::VirtualTree *aTree, int aRow, Qt::KeyboardModifiers aModifiers = {})
{
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the tree
    // itself. aRow counts from 0 and has to be in view.
    const QRect rect = aTree->visualRect(aTree->indexOfRow(aRow, 0));
    QTest::mouseClick(aTree->viewport(), Qt::LeftButton, aModifiers, rect.center());
}

QString buildFolderFile(const QString &aName)
{
    // Pictures go beside the test program, as the temporary folder is removed at the end of each
    // test.
    return QDir(QCoreApplication::applicationDirPath()).filePath(aName);
}

// Each test gets its own temporary folder, message recorder and fill callback, which plays the
// person in the add/modify window. The windows it makes hold pointers to the fixture, so they must
// not outlive the test body.
class ComponentWindowTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Set before the base class's set-up, so that settings opened from there on lie in the
        // temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
    }

    QString file(const QString &aName) const { return dir.filePath(aName); }

    // A window whose add/modify window is shown, filled in by aFill and then left as the
    // clicks left it.
    std::unique_ptr<TfrmComponents> window()
    {
        auto w = std::make_unique<TfrmComponents>();
        w->Messages = &messages;
        // Takes the place of a modal run, which would wait for a user. The window is shown, fill
        // does its typing and clicking, and the result those clicks left goes back to the caller.
        w->ShowAppFiles = [this](TApp_Files_Form &aForm) {
            ++appFilesShown;
            aForm.show();
            // Calling an empty std::function throws, so a test that sets no fill just has the
            // window shown and hidden again.
            if (fill)
                fill(aForm);
            const int result = aForm.result();
            aForm.hide();
            return result;
        };
        w->show();
        return w;
    }

    // Types a name and a file and saves.
    void addVia(TfrmComponents &aWindow, const QString &aName, const QString &aPath)
    {
        // The lambda holds references to the arguments. That holds good because the click below
        // runs the hook before it returns, and fill is emptied before this method ends.
        fill = [&](TApp_Files_Form &aForm) {
            typeInto(aForm.edtAppName, aName);
            typeInto(aForm.edtAppFile, aPath);
            click(aForm.SCButton1);
        };
        click(aWindow.btnAddProject);
        fill = {};
    }

    QTemporaryDir dir;
    foundation::RecordingMessageService messages;
    std::function<void(TApp_Files_Form &)> fill;
    int appFilesShown = 0;
};

} // namespace

TEST_F(ComponentWindowTest, AddModifyAndDeleteThroughTheButtons)
{
    auto w = window();
    EXPECT_EQ(w->windowTitle(), "Set Components list");
    addVia(*w, "One", "/p/one.edp");
    addVia(*w, "Two", "/p/two.edp");
    addVia(*w, QString::fromUtf8("Drei ö"), "/p/three.edp");
    EXPECT_EQ(treeRows(w->CompsFilesTV),
              QStringList({ "One|/p/one.edp", "Two|/p/two.edp",
                            QString::fromUtf8("Drei ö|/p/three.edp") }));
    EXPECT_EQ(w->CompsFilesTV->model()->headerData(1, Qt::Horizontal).toString(), "Project file");
    EXPECT_EQ(ComponentProjects()[2].ID, 3);

    // Modify the second row: the add/modify window shows its name and file.
    clickRow(w->CompsFilesTV, 1);
    QString shownName, shownFile, shownCaption;
    fill = [&](TApp_Files_Form &aForm) {
        shownCaption = aForm.windowTitle();
        shownName = aForm.edtAppName->text();
        shownFile = aForm.edtAppFile->text();
        // Only the name is typed anew, so the file must come back as the window filled it in.
        typeInto(aForm.edtAppName, "Zwei");
        click(aForm.SCButton1);
    };
    click(w->btnModifyProject);
    EXPECT_EQ(shownCaption, "Modify project");
    EXPECT_EQ(shownName, "Two");
    EXPECT_EQ(shownFile, "/p/two.edp");
    EXPECT_EQ(treeRows(w->CompsFilesTV)[1], "Zwei|/p/two.edp");

    // Delete the second of three: the third keeps ID 3, and a new entry gets ID 3 as well.
    clickRow(w->CompsFilesTV, 1);
    click(w->btnDeleteProject);
    ASSERT_EQ(ComponentProjects().size(), 2u);
    EXPECT_EQ(ComponentProjects()[1].ID, 3);
    addVia(*w, "Four", "/p/four.edp");
    EXPECT_EQ(ComponentProjects()[2].ID, 3);

    // Several rows at once, chosen with Ctrl.
    clickRow(w->CompsFilesTV, 0);
    // Ctrl adds row 2 to the selected row 0. These are "One" and "Four", so "Drei ö" is the one
    // entry left after the delete.
    clickRow(w->CompsFilesTV, 2, Qt::ControlModifier);
    EXPECT_EQ(w->SelectedEntries(), QList<int>({ 0, 2 }));
    click(w->btnDeleteProject);
    EXPECT_EQ(treeRows(w->CompsFilesTV), QStringList({ QString::fromUtf8("Drei ö|/p/three.edp") }));
    w->grab().save(buildFolderFile("component_projects_window.png"));
}

TEST_F(ComponentWindowTest, ModifyOrDeleteWithoutASelectedRowChangesNothing)
{
    auto w = window();
    addVia(*w, "One", "/p/one.edp");
    // Makes sure that no row is selected, whatever the adding left behind.
    w->CompsFilesTV->clearSelection();
    // Adding "One" has already shown the window once, so the test compares with this count and not
    // with zero.
    const int shownBefore = appFilesShown;
    click(w->btnModifyProject);
    click(w->btnDeleteProject);
    EXPECT_EQ(appFilesShown, shownBefore);
    EXPECT_EQ(treeRows(w->CompsFilesTV), QStringList({ "One|/p/one.edp" }));
}

TEST_F(ComponentWindowTest, SaveWithoutNameOrFileSaysWhatIsMissingAndStaysOpen)
{
    auto w = window();
    // Blanks alone count as missing, for the name and for the file, and each case leaves just one
    // of the two out.
    const struct
    {
        const char *name;
        const char *path;
        const char *message;
    } cases[] = {
        { "   ", "/p/a.edp", "Project name is missing." },
        { "A", "  ", "Project file is missing." },
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that the size of 1 below counts this case's message alone.
        messages.shown.clear();
        bool stillOpen = false;
        fill = [&](TApp_Files_Form &aForm) {
            typeInto(aForm.edtAppName, c.name);
            typeInto(aForm.edtAppFile, c.path);
            click(aForm.SCButton1);
            // Read inside the hook, since ShowAppFiles hides the window right after fill returns
            // and it would look closed from outside in any case.
            stillOpen = aForm.isVisible();
        };
        click(w->btnAddProject);
        EXPECT_TRUE(stillOpen) << c.message;
        ASSERT_EQ(messages.shown.size(), 1) << c.message;
        EXPECT_EQ(messages.shown.first().text, c.message);
        EXPECT_TRUE(ComponentProjects().empty());
    }
    // "Close" leaves the list alone too.
    fill = [&](TApp_Files_Form &aForm) {
        typeInto(aForm.edtAppName, "A");
        typeInto(aForm.edtAppFile, "/p/a.edp");
        click(aForm.SCButton2);
    };
    click(w->btnAddProject);
    EXPECT_TRUE(ComponentProjects().empty());
}

TEST_F(ComponentWindowTest, ExportThenImportThroughTheButtonsRoundTrips)
{
    auto w = window();
    addVia(*w, R"(The "core" lib)", R"(/data/"q" dir/core.edp)");
    addVia(*w, "  padded, name  ", QString::fromUtf8("/données/日本/プロ.edp"));
    const std::vector<std::pair<QString, QString>> expected {
        { R"(The "core" lib)", R"(/data/"q" dir/core.edp)" },
        { "  padded, name  ", QString::fromUtf8("/données/日本/プロ.edp") },
    };

    FileDialogAnswers dialogs;
    // One answer serves both dialogs, so the import below reads the very file that the export
    // wrote.
    dialogs.answer = file("list.txt");
    QStringList exported;
    // Puts caption, text and folder into one list, so a single comparison also shows that the hook
    // ran exactly once.
    w->ShowDataExported = [&](const QString &aCaption, const QString &aText,
                              const QString &aFolder) { exported << aCaption << aText << aFolder; };
    click(w->btnExportList);
    // The first export of a run is offered the documents folder, as a text file.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].Kind, foundation::ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.asked[0].StartFolder, foundation::GetDocumentsFolder());
    EXPECT_EQ(dialogs.asked[0].DefaultExt, "txt");
    EXPECT_EQ(foundation::ui::FileDialogNameFilters(dialogs.asked[0].Filter).join(";;"),
              "Text files (*.txt);;All files (*.*)");
    // The folder is handed over with a slash at its end, which dir.path() does not have.
    EXPECT_EQ(exported, QStringList({ "Message", "Exported.", dir.path() + "/" }));
    EXPECT_TRUE(fileBytes(file("list.txt")).startsWith("\xEF\xBB\xBF\"The \"\"core\"\" lib\","));

    // Empty the list, then import the file back.
    clickRow(w->CompsFilesTV, 0);
    // Both rows are selected before the one click on delete, so the list is empty and the import
    // has to bring back each entry.
    clickRow(w->CompsFilesTV, 1, Qt::ControlModifier);
    click(w->btnDeleteProject);
    ASSERT_TRUE(ComponentProjects().empty());
    click(w->bntImportList);
    EXPECT_EQ(dialogs.asked.last().Kind, foundation::ui::FileDialogKind::Open);
    // The open dialog must offer the same file kinds as the save dialog did.
    EXPECT_EQ(dialogs.asked.last().Filter, dialogs.asked[0].Filter);
    ASSERT_EQ(ComponentProjects().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ComponentProjects()[i].Name, expected[i].first);
        EXPECT_EQ(ComponentProjects()[i].Path, expected[i].second);
        EXPECT_EQ(ComponentProjects()[i].ID, int(i) + 1);
    }
    EXPECT_EQ(w->CompsFilesTV->lineCount(), 2);
    EXPECT_EQ(foundation::ReadRegistryString("LastImportedMultipleProjectsFile"), file("list.txt"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // The hidden import of the file named in the hidden edit reads the same list.
    ComponentProjects().clear();
    // The blanks around the path must be cut off: the label further down shows the path without
    // them.
    w->TntEdit1->setText(" " + file("list.txt") + " ");
    // Uses click() of the button itself, as a simulated mouse click needs a visible widget.
    w->btnImportLastList->click();
    ASSERT_EQ(ComponentProjects().size(), expected.size());
    EXPECT_EQ(ComponentProjects()[0].Name, expected[0].first);
    EXPECT_EQ(w->lblLastImportedFile->text(), file("list.txt"));
}

TEST_F(ComponentWindowTest, ABadOrMissingImportFileIsToldAndTheListKept)
{
    auto w = window();
    addVia(*w, "Keep", "/p/keep.edp");
    // The first line is good and the second has one field, so a partial import would show "A" in
    // the tree.
    ASSERT_TRUE(writeBytes(file("bad.txt"), "\"A\",\"/a.edp\"\r\nonly-one-field\r\n"));
    const struct
    {
        QString path;
        foundation::MessageKind kind;
        const char *startsWith;
    } cases[] = {
        { file("bad.txt"), foundation::MessageKind::Error, "The list was not imported" },
        { file("absent.txt"), foundation::MessageKind::Warning, "Invalid file name." },
    };
    FileDialogAnswers dialogs;
    for (const auto &c : cases) {
        // Cleared per case, so that exactly one message per failed import is counted.
        messages.shown.clear();
        dialogs.answer = c.path;
        click(w->bntImportList);
        ASSERT_EQ(messages.shown.size(), 1) << c.path.toStdString();
        EXPECT_EQ(messages.shown.first().kind, c.kind);
        // Compares the beginning only, which leaves the rest of the wording free to change.
        EXPECT_TRUE(messages.shown.first().text.startsWith(c.startsWith))
            << messages.shown.first().text.toStdString();
        EXPECT_EQ(treeRows(w->CompsFilesTV), QStringList({ "Keep|/p/keep.edp" }));
    }
    // Neither failed import may be remembered as the last imported file.
    EXPECT_TRUE(foundation::ReadRegistryString("LastImportedMultipleProjectsFile").isEmpty());

    // "Close" then saves the kept list, not a half-imported one.
    click(w->ImportComponentsBtn);
    EXPECT_FALSE(w->isVisible());
    ComponentProjects().clear();
    // The constructor alone loads the saved list; this window is neither prepared nor shown.
    TfrmComponents again;
    ASSERT_EQ(ComponentProjects().size(), 1u);
    EXPECT_EQ(ComponentProjects()[0].Name, "Keep");
}

TEST_F(ComponentWindowTest, AFailedExportIsToldAndNothingSaysExported)
{
    auto w = window();
    addVia(*w, "One", "/p/one.edp");
    FileDialogAnswers dialogs;
    // The folder does not exist, so the file cannot be written: an error is expected and the hook
    // below must not run.
    dialogs.answer = file("missing/folder/list.txt");
    bool exported = false;
    w->ShowDataExported
        = [&](const QString &, const QString &, const QString &) { exported = true; };
    click(w->btnExportList);
    EXPECT_FALSE(exported);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().kind, foundation::MessageKind::Error);
}

TEST_F(ComponentWindowTest, ChoosingAProjectFileFillsInItsNameOnlyWhenNoneIsTyped)
{
    // The extension is in capitals on purpose: the file still has to be taken as a project file
    // and its name read.
    ASSERT_TRUE(writeBytes(file("Sales.EDP"),
                           R"(<Application><Project><ProjectName val="Sales"/>)"
                           R"(</Project></Application>)"));
    ASSERT_TRUE(writeBytes(file("broken.edp"), "<Application><Project>"));
    ASSERT_TRUE(writeBytes(file("export.xml"),
                           R"(<Application><Project><ProjectName val="X"/>)"
                           R"(</Project></Application>)"));
    auto w = window();
    TApp_Files_Form *form = w->AppFilesForm();
    // The form is used directly here, so the test sets its state itself, for adding and with no
    // entry chosen. This comes before prepareShow, and the title checked below is the one for
    // adding.
    form->vSelected_CompFile_ID = -1;
    form->gModifyAction = false;
    form->prepareShow();
    form->show();
    EXPECT_EQ(form->windowTitle(), "Add project");
    EXPECT_EQ(form->lblAppFile->text(), "Project file (.edp)/Application export file:");

    FileDialogAnswers dialogs;
    // A reference to the dialog's answer: assigning to chosen sets what the next dialog returns.
    QString &chosen = dialogs.answer;
    // Lists the dialogs asked for so far as "folder|file name", built anew at each call, so at(1)
    // is the second dialog and last() the latest.
    const auto starts = [&] {
        QStringList all;
        for (const foundation::ui::FileDialogRequest &asked : dialogs.asked)
            all << asked.StartFolder + QLatin1Char('|') + asked.FileName;
        return all;
    };
    const struct
    {
        const char *typedName;
        const char *file;
        const char *name;
        int messagesShown;
    } cases[] = {
        { "", "Sales.EDP", "Sales", 0 },
        { "Mine", "Sales.EDP", "Mine", 0 },
        { "", "broken.edp", "", 1 },
        // Not a project file by its extension: no name is read.
        { "", "export.xml", "", 0 },
    };
    for (const auto &c : cases) {
        messages.shown.clear();
        // Also wipes the name that the case before left in the edit; without this the empty cases
        // would start with a typed name.
        typeInto(form->edtAppName, c.typedName);
        chosen = file(c.file);
        click(form->langButton1);
        EXPECT_EQ(form->edtAppFile->text(), chosen);
        EXPECT_EQ(form->edtAppName->text(), c.name) << c.file;
        EXPECT_EQ(messages.shown.size(), c.messagesShown) << c.file;
    }
    // The dialog starts where the file edit points, with its name filled in.
    EXPECT_EQ(starts().at(1), dir.path() + "|Sales.EDP");

    // A cancelled dialog leaves both edits.
    chosen.clear();
    click(form->langButton1);
    EXPECT_EQ(form->edtAppFile->text(), file("export.xml"));
    // With the file edit empty, the dialog starts in the folder of the last chosen file.
    typeInto(form->edtAppFile, "");
    click(form->langButton1);
    // Nothing follows the bar: the folder is remembered, but no file name is offered.
    EXPECT_EQ(starts().last(), dir.path() + "|");
    form->grab().save(buildFolderFile("component_project_edit_window.png"));
}

TEST_F(ComponentWindowTest, TheJapaneseInterfaceOffersProjectFilesOnly)
{
    // Set before the window is made, so that the form and its texts are built with the flag on.
    foundation::AppCtrl().Japanese_version = true;
    auto w = window();
    TApp_Files_Form *form = w->AppFilesForm();
    FileDialogAnswers dialogs;
    form->prepareShow();
    form->show();
    // No answer is set, so the dialog counts as cancelled; the test only looks at what was asked
    // for. Application export files are missing from both the label and the filter.
    click(form->langButton1);
    EXPECT_EQ(form->lblAppFile->text(), "Project file (.edp):");
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(foundation::ui::FileDialogNameFilters(dialogs.asked[0].Filter).join(";;"),
              "Project file (*.edp);;All files (*.*)");
}

TEST_F(ComponentWindowTest, CloseSavesTheListThatTheNextWindowLoads)
{
    {
        auto w = window();
        addVia(*w, "A", "/p/a.edp");
        addVia(*w, "B", "/p/b.edp");
        click(w->ImportComponentsBtn);
        EXPECT_FALSE(w->isVisible());
    }
    // Empties the process's list, which would otherwise hand the rows to the next window without
    // any saving.
    ComponentProjects().clear();
    TfrmComponents next;
    // Needed before the tree is read: the test above checks only the list after the constructor,
    // while this one checks the rows shown.
    next.prepareShow();
    EXPECT_EQ(treeRows(next.CompsFilesTV), QStringList({ "A|/p/a.edp", "B|/p/b.edp" }));
}
