#pragma once
// What the compare program's window tests start from: a settings key of their own in a
// temporary folder, the program's texts, a recording message service (the answer hook of every
// message box), no comparison loaded, and corpus files as the program reads them.

#include "../readable_project.h"
#include "../test_pictures.h"

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/repositories_loaded.h"
#include "compare_app/ui/main_window.h"

#include "foundation/command_line.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

// The two corpus project pairs the window tests load.
inline constexpr const char *kUsersLeft
    = "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/left/TwoUsers.edp";
inline constexpr const char *kUsersRight
    = "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/right/TwoUsers.edp";
inline constexpr const char *kMasterLeft
    = "SupriyaPitke_Master1303-c2ca3cb7-vs-afbd8484/left/Master1303.edp";
inline constexpr const char *kMasterRight
    = "SupriyaPitke_Master1303-c2ca3cb7-vs-afbd8484/right/Master1303.edp";

class CompareWindowTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
        FreshStateTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        resetCompareProgram();
        foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        foundation::RegistryConfig().RegistryRoot = foundation::rrCurrentUser;
        // The installation's key exists, and the first-run window was seen.
        ASSERT_TRUE(foundation::WriteRegistryString(QStringLiteral("SourceFolderFormShownAlready"),
                                                    QStringLiteral("1")));
        foundation::InitCompareUserMessages();
        scoped = std::make_unique<foundation::ScopedMessageService>(messages);
    }

    void TearDown() override
    {
        scoped.reset();
        resetCompareProgram();
        QStandardPaths::setTestModeEnabled(false);
        FreshStateTest::TearDown();
    }

    static void resetCompareProgram()
    {
        compare_app::app::ClearAllCompareData();
        compare_app::app::startupState().reset();
        compare_app::app::compareSettingsState().reset();
        compare_app::app::startupState().RepositoriesLoaded.reset();
        foundation::ResetSettingsTable();
    }

    QString setting(const char *aName) const
    {
        return foundation::ReadRegistryString(QLatin1String(aName));
    }

    // A corpus project as the program reads it (a lowered-version copy where the corpus file is
    // newer than the versions it reads); empty when the corpus is absent.
    QString corpusProject(const char *aPath) const
    {
        const QString project = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/") + aPath;
        if (!QFile::exists(project))
            return QString();
        return compare_test::ReadableProjectFile(project, dir.filePath(QStringLiteral("projects")));
    }

    // A corpus repository file copied under aName, its version lowered to one the program
    // reads (the corpus exports are newer).
    QString corpusFile(const char *aCorpusFile, const char *aName) const
    {
        QFile in(QStringLiteral(VELTRANE_CORPUS_DIR "/") + QLatin1String(aCorpusFile));
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QRegularExpression(QStringLiteral("<Version val=\"[^\"]*\"")),
                     QStringLiteral("<Version val=\"14081.00\""));
        const QString path = dir.filePath(QLatin1String(aName));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return QString();
        return path;
    }

    // Chooses two projects with "Load complete projects && compare immediately" and presses
    // "Load && Compare"; true when they were loaded.
    static bool loadTwoProjectsNow(compare_app::ui::TForm1 &aWindow, const QString &aLeft,
                                   const QString &aRight)
    {
        aWindow.rbCompare2Projects->setChecked(true);
        aWindow.rbLoadCompareImmediately->setChecked(true);
        aWindow.CompareProject1FileName->setText(aLeft);
        aWindow.CompareProject2FileName->setText(aRight);
        QTest::mouseClick(aWindow.LoadCompareBtn, Qt::LeftButton);
        return aWindow.state().ProjectsLoaded;
    }

    // Shows the window and loads the TwoUsers pair into it with "Load && Compare"; false when
    // the corpus is not there, or when the load failed, which also fails the test.
    bool loadUsersPair(compare_app::ui::TForm1 &aWindow) const
    {
        const QString left = corpusProject(kUsersLeft);
        const QString right = corpusProject(kUsersRight);
        if (left.isEmpty() || right.isEmpty())
            return false;
        aWindow.show();
        EXPECT_TRUE(loadTwoProjectsNow(aWindow, left, right)) << "the corpus pair did not load";
        QApplication::processEvents();
        return aWindow.state().ProjectsLoaded;
    }

    // Shows the window and loads the corpus pair into it with "Load && Compare", then gives the
    // window the activation the load's status window took: the moves between changes and the
    // jumps show their row's details through the tree's focus, which only an active window
    // gives. False when the corpus is not there or the load failed (which fails the test).
    bool loadPairActive(compare_app::ui::TForm1 &aWindow, const char *aLeft,
                        const char *aRight) const
    {
        const QString left = corpusProject(aLeft);
        const QString right = corpusProject(aRight);
        if (left.isEmpty() || right.isEmpty())
            return false;
        aWindow.show();
        EXPECT_TRUE(loadTwoProjectsNow(aWindow, left, right)) << "the corpus pair did not load";
        aWindow.activateWindow();
        QApplication::setActiveWindow(&aWindow);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aWindow));
        QApplication::processEvents();
        return aWindow.state().ProjectsLoaded;
    }

    // Compares two files (program files unless told otherwise) as a two-file command line does
    // and shows the window on them.
    static bool compareFilesInWindow(compare_app::ui::TForm1 &aWindow, const QString &aLeft,
                                     const QString &aRight,
                                     records::TObjectType aKind = records::obProgram)
    {
        compare_app::app::StartupState &s = compare_app::app::startupState();
        s.CommandLineDiffMode = true;
        s.LeftFileName = aLeft;
        s.RightFileName = aRight;
        s.kinds = compare_app::app::KindFlagsOf(aKind, aKind);
        const compare_app::app::FileComparisonResult result
            = compare_app::app::CompareTwoFiles(aLeft, aRight, s.kinds);
        EXPECT_TRUE(result.compared) << result.failure.toStdString();
        // The window shows what the comparison found, as the start-up hands it over.
        aWindow.comparedProjects() = result.projects;
        aWindow.resize(1400, 1000);
        aWindow.show();
        QApplication::processEvents();
        return result.compared;
    }

    static void saveGrab(QWidget *aWidget, const QString &aFile)
    {
        compare_test::SaveTestPicture(aWidget, aFile);
    }

    QTemporaryDir dir;
    foundation::RecordingMessageService messages;
    std::unique_ptr<foundation::ScopedMessageService> scoped;
};
