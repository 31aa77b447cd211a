// The compare program's "Reporting issues" window, driven offscreen: the two compared files of a
// command-line comparison shown and sent as a ZIP archive or copied into a folder with
// "cmd.txt", through the window's answer hooks.
#include "compare_app/test_pictures.h"
#include "fresh_state.h"

#include "compare_app/app/compared_files_report.h"
#include "compare_app/app/startup.h"
#include "compare_app/files/ui/send_compared_files.h"
#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <zip.h>

#include <map>

using compare_app::app::startupState;
using views::ui::TDataExportedMode;

namespace {

// Entry name -> content of every entry of the archive.
std::map<QString, QByteArray> zipEntries(const QString &aPath)
{
    std::map<QString, QByteArray> entries;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(aPath).constData(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr) << "zip_open error " << error;
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        EXPECT_EQ(zip_stat_index(archive, zip_uint64_t(i), 0, &st), 0);
        QByteArray content(qsizetype(st.size), '\0');
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        EXPECT_NE(file, nullptr);
        if (file) {
            EXPECT_EQ(zip_fread(file, content.data(), st.size), zip_int64_t(st.size));
            zip_fclose(file);
        }
        entries[QString::fromUtf8(st.name)] = content;
    }
    zip_close(archive);
    return entries;
}

QByteArray readAllOf(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class SendComparedFilesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        startupState().reset();
        foundation::InitUserMessages();
        scoped = std::make_unique<foundation::ScopedMessageService>(messages);
        form = compare_app::files::ui::NewCompareSendFilesForm();
        form->ShowDataExported = [this](const QString &, const QString &aText, const QString &aPath,
                                        TDataExportedMode aMode) {
            exported << aText + QLatin1Char('|') + aPath + QLatin1Char('|')
                    + QString::number(aMode);
        };
    }
    void TearDown() override
    {
        form.reset();
        scoped.reset();
        startupState().reset();
        FreshStateTest::TearDown();
    }

    QString write(const QString &aName, const QByteArray &aBytes)
    {
        const QString path = dir.filePath(aName);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return path;
    }

    // A command-line comparison of two files.
    void compared(const QString &aLeft, const QString &aRight)
    {
        startupState().CommandLineDiffMode = true;
        startupState().LeftFileName = aLeft;
        startupState().RightFileName = aRight;
    }

    QTemporaryDir dir;
    foundation::RecordingMessageService messages;
    std::unique_ptr<foundation::ScopedMessageService> scoped;
    std::unique_ptr<views::ui::TSendFiles_form> form;
    QStringList exported;
};

} // namespace

// Shown during a command-line comparison: the compared files in their panel, and dated names
// under the documents folder's "Compare" folder proposed for the archive and the copies.
TEST_F(SendComparedFilesTest, ShowsTheComparedFilesAndProposesDatedNames)
{
    const QString left = write("a/Prg_1.xml", "<Application/>");
    const QString right = write("b/Prg_1.xml", "<Application />");
    compared(left, right);
    form->prepareShow();
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Reporting issues"));
    EXPECT_TRUE(form->pnlDiffToolDetails->isVisible());
    EXPECT_EQ(form->Label9->text(), left);
    EXPECT_EQ(form->Label15->text(), right);
    EXPECT_EQ(form->picLocateFile1->toolTip(), QStringLiteral("Locate file in folder"));
    const QString documents = QDir(foundation::GetDocumentsFolder()).filePath("Compare") + '/';
    EXPECT_TRUE(form->edtZipFile->text().startsWith(documents + "CompareFiles_"));
    EXPECT_TRUE(form->edtZipFile->text().endsWith(".zip"));
    EXPECT_EQ(form->edtZipFile->text().size(), (documents + "CompareFiles_ddMM_hhmmss.zip").size());
    EXPECT_EQ(form->edtDestinationFolder->text(),
              documents + QDate::currentDate().toString("ddMM") + '/');
    EXPECT_EQ(form->lblSourceBranch, nullptr);
    compare_test::SaveTestPicture(form.get(), QStringLiteral("compare_send_files_window.png"));

    // Outside a command-line comparison the panel is hidden.
    startupState().CommandLineDiffMode = false;
    form->prepareShow();
    EXPECT_FALSE(form->pnlDiffToolDetails->isVisible());
}

// "Save as Zip": both files under their own names in a readable archive, in a folder made for
// it; the message names the archive.
TEST_F(SendComparedFilesTest, SaveAsZipWritesBothFiles)
{
    compared(write("left/Models.xml", "<Models>left</Models>"),
             write("right/Models2.xml", "<Models>right</Models>"));
    form->prepareShow();
    const QString archive = dir.filePath("reports/new/CompareFiles.zip");
    form->edtZipFile->setText(archive);
    QTest::mouseClick(form->btnSaveAsZip, Qt::LeftButton);
    const auto entries = zipEntries(archive);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("Models.xml"), QByteArray("<Models>left</Models>"));
    EXPECT_EQ(entries.at("Models2.xml"), QByteArray("<Models>right</Models>"));
    EXPECT_EQ(exported, QStringList({ "Files are zipped.:\r\n" + archive + '|' + archive + "|3" }));
    EXPECT_TRUE(messages.shown.isEmpty());

    // Without a command-line comparison there is nothing to send: said as an error, no archive
    // and no "zipped" message.
    startupState().reset();
    exported.clear();
    const QString none = dir.filePath("none/CompareFiles.zip");
    form->edtZipFile->setText(none);
    QTest::mouseClick(form->btnSaveAsZip, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(none));
    EXPECT_TRUE(exported.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().kind, foundation::MessageKind::Error);
}

// "Copy to folder": the left file as "server_", the right as "local_", and "cmd.txt" with the
// command line, the command that compares the copies (quotes doubled) and the version. A
// second copy to the same folder replaces the first without asking.
TEST_F(SendComparedFilesTest, CopyToFolderWritesCopiesAndRunDetails)
{
    foundation::CommandLine().CommandLine = QStringLiteral("corbisant a.xml b.xml");
    foundation::CommandLine().ExecutionPathAndFileName = QStringLiteral("/opt/corbisant");
    const QString left = write("l/Prg_\"7\".xml", "left one");
    const QString right = write("r/Prg_7.xml", "right one");
    compared(left, right);
    form->prepareShow();
    const QString folder = dir.filePath("copies");
    form->edtDestinationFolder->setText(folder);
    QTest::mouseClick(form->btnCopyToFolder, Qt::LeftButton);
    const QString target = folder + '/';
    EXPECT_EQ(readAllOf(target + "server_Prg_\"7\".xml"), QByteArray("left one"));
    EXPECT_EQ(readAllOf(target + "local_Prg_7.xml"), QByteArray("right one"));
    const QString details = QString::fromUtf8(readAllOf(target + "cmd.txt"));
    const QStringList lines = details.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 10) << details.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Original cmd parameters"));
    EXPECT_EQ(lines[1], QString(lines[0].size(), '-'));
    EXPECT_EQ(lines[2], QStringLiteral("corbisant a.xml b.xml"));
    EXPECT_EQ(lines[4], QStringLiteral("Custom cmd"));
    EXPECT_EQ(lines[6],
              "\"/opt/corbisant\" \"" + target + "server_Prg_\"\"7\"\".xml\" \"" + target
                  + "local_Prg_7.xml\"");
    EXPECT_EQ(lines[8], QStringLiteral("Compare tool details"));
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("Version= ")));
    EXPECT_EQ(exported, QStringList({ "Files copied:\r\n\r\n" + target + '|' + target + "|2" }));

    write("r/Prg_7.xml", "right two");
    QTest::mouseClick(form->btnCopyToFolder, Qt::LeftButton);
    EXPECT_EQ(readAllOf(target + "local_Prg_7.xml"), QByteArray("right two"));
    EXPECT_TRUE(messages.shown.isEmpty());

    // A compared file that is gone: the copy says so instead of "Files copied".
    QFile::remove(left);
    exported.clear();
    QTest::mouseClick(form->btnCopyToFolder, Qt::LeftButton);
    EXPECT_TRUE(exported.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(left))
        << messages.shown.first().text.toStdString();
}

// A blank folder copies into a new folder named by date and time under the documents folder's
// "Compare" folder.
TEST_F(SendComparedFilesTest, BlankFolderCopiesUnderTheDocumentsFolder)
{
    foundation::AppCtrl().ProductKind = 1;
    compared(write("l/a.xml", "a"), write("r/b.xml", "b"));
    QString copyFolder;
    QString error;
    const QString documents = dir.filePath("documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    const bool ok
        = compare_app::app::CopyComparedFilesToFolder("  ", QString(), copyFolder, &error);
    qunsetenv("XDG_CONFIG_HOME");
    if (!copyFolder.startsWith(documents))
        GTEST_SKIP() << "the documents folder could not be redirected: "
                     << copyFolder.toStdString();
    EXPECT_TRUE(ok) << error.toStdString();
    const QString name = copyFolder.mid(documents.size());
    EXPECT_TRUE(name.startsWith(QStringLiteral("/Compare/"))) << name.toStdString();
    EXPECT_EQ(name.size(), QStringLiteral("/Compare/ddMM_hhmmss/").size());
    EXPECT_EQ(readAllOf(copyFolder + "server_a.xml"), QByteArray("a"));
    EXPECT_EQ(readAllOf(copyFolder + "local_b.xml"), QByteArray("b"));
    EXPECT_TRUE(QFileInfo::exists(copyFolder + "cmd.txt"));
}
