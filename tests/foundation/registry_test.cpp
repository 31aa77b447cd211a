/*
 * Checks that text settings are read, written and deleted in INI files below the fixture's
 * temporary folder, and that the machine-wide and user files are kept apart. Tests work through
 * the registry functions and then compare with the files, or prepare the files directly and ask
 * the functions about them. Expected failures arrive as texts in the fixture's message list, which
 * is otherwise checked to be empty in several tests. The last two tests hold a SharedRegistryKeys
 * object, during whose life openings of the same key share one QSettings object.
 */
#include "registry_fixture.h"

#include <QFile>

using namespace foundation;

namespace {

using Registry = RegistryFixture;

// Opening for writing creates an empty file or empties an existing one; the QFile destructor
// closes it. An empty file is enough wherever only existence counts.
bool touch(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

TEST_F(Registry, ValuesAreTextsUnderTheUserKey)
{
    EXPECT_EQ(ReadRegistryString("Language"), "");
    EXPECT_FALSE(QFile::exists(userFile())) << "reading must not create the key";

    ASSERT_TRUE(WriteRegistryString("Language", "JA"));
    // Quotes, percent signs and a comma have meanings of their own in an INI file (a bare comma
    // makes a list), so this text shows that a value comes back unchanged.
    ASSERT_TRUE(WriteRegistryString("ExternalToolParameters", "\"%1\" \"%2\", -x"));
    EXPECT_TRUE(QFile::exists(userFile()));
    EXPECT_EQ(ReadRegistryString("Language"), "JA");
    EXPECT_EQ(ReadRegistryString("ExternalToolParameters"), "\"%1\" \"%2\", -x");

    ASSERT_TRUE(DeleteRegistryValue("Language"));
    EXPECT_EQ(ReadRegistryString("Language"), "");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Registry, UserReadsNeverFallBackToTheMachineWideKey)
{
    QSettings system(systemFile(), QSettings::IniFormat);
    system.setValue("Language", "JA");
    // Puts the value on disk before the read; without it the empty result below could merely mean
    // that the file was not there yet.
    system.sync();
    EXPECT_EQ(ReadRegistryString("Language"), "");
}

TEST_F(Registry, InstallationTestLooksAtTheMachineWideKeyFirstThenTheUserKey)
{
    // A machine-wide key counts only when tsVersion is true, while a user key counts either way.
    // So a system key alone gives true with tsVersion and false without it.
    struct Case
    {
        bool systemKey;
        bool userKey;
        bool tsVersion;
        bool exists;
    } cases[] = {
        { false, false, true, false }, { true, false, true, true },  { true, false, false, false },
        { false, true, true, true },   { false, true, false, true }, { true, true, true, true },
    };
    for (const Case &c : cases) {
        // All rows use the same two paths, so the files of the previous row have to go first.
        QFile::remove(systemFile());
        QFile::remove(userFile());
        if (c.systemKey)
            ASSERT_TRUE(touch(systemFile()));
        if (c.userKey)
            ASSERT_TRUE(touch(userFile()));
        EXPECT_EQ(ProgramRegistryKeyExists(c.tsVersion), c.exists)
            << "system " << c.systemKey << " user " << c.userKey << " TS " << c.tsVersion;
    }
}

TEST_F(Registry, TheInstalledDefaultsFileSatisfiesTheInstallationTest)
{
    // The file that the install step puts into the system config folder.
    const QString installed
        = QDir::cleanPath(QStringLiteral(VELTRANE_FIXTURES_DIR "/../../cmake/system_settings.ini"));
    ASSERT_TRUE(QFile::exists(installed));
    EXPECT_FALSE(ProgramRegistryKeyExists(true));
    // QFile::copy refuses to overwrite, so this also relies on the system folder starting empty.
    // The answer is false just before and true just after, so the copied file alone makes the
    // difference.
    ASSERT_TRUE(QFile::copy(installed, systemFile()));
    EXPECT_TRUE(ProgramRegistryKeyExists(true));
    QSettings check(systemFile(), QSettings::IniFormat);
    EXPECT_EQ(check.status(), QSettings::NoError);
}

TEST_F(Registry, WriteFailureIsReportedWithNameAndValue)
{
    // A file where the config folder should be: the key cannot be written.
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(touch(blocked));
    // The settings file would now have to lie below a plain file, so no folder can be made for it
    // and the write must fail.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocked);

    EXPECT_FALSE(WriteRegistryString("ExternalToolCommand", "kdiff3"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), "Registry error: Write:ExternalToolCommand :: kdiff3");
}

TEST_F(Registry, BranchSupportingFilesNeedAnExistingProjectFileAndTheSetting)
{
    const QString project = dir.filePath("project.edp");
    ASSERT_TRUE(touch(project));
    // Blanks around the path are ignored, but the path must name a file: an existing folder gives
    // false, as do a missing file and an empty path. An empty load setting counts as off, like
    // "0".
    struct Case
    {
        QString file;
        QString load;
        bool enabled;
    } cases[] = {
        { project, "1", true },
        { "  " + project + "  ", "1", true },
        { project, "0", false },
        { project, "", false },
        { dir.filePath("missing.edp"), "1", false },
        { dir.path(), "1", false },
        { "", "1", false },
    };
    for (const Case &c : cases) {
        WriteRegistryString("SourceBranchProjectFile", c.file);
        WriteRegistryString("LoadSupportingFiles", c.load);
        EXPECT_EQ(IsBranchSupportingFilesEnabled(), c.enabled)
            << c.file.toStdString() << " / " << c.load.toStdString();
    }
}

// Within the scope one object per root and key serves every read and write, and what is
// written still reaches the file; afterwards each use has an object of its own again.
TEST_F(Registry, SharedKeysServeTheScopeAndWriteThrough)
{
    {
        SharedRegistryKeys once;
        // The shared pointers are compared by address, so equality means the very same QSettings
        // object. Holding this one keeps its address from being reused during the comparisons.
        const std::shared_ptr<QSettings> user = OpenRegistryKey();
        EXPECT_EQ(OpenRegistryKey(), user);
        EXPECT_EQ(OpenRegistryKey(rrLocalMachine), OpenRegistryKey(rrLocalMachine));
        EXPECT_NE(OpenRegistryKey(rrLocalMachine), user);

        ASSERT_TRUE(WriteRegistryString("Language", "JA"));
        EXPECT_EQ(ReadRegistryString("Language"), "JA");
        ASSERT_TRUE(DeleteRegistryValue("ExternalToolCommand"));

        // Another key is read from its own file, not from the first key's object.
        RegistryConfig().RegistryKey = QStringLiteral("Software\\Other Program");
        EXPECT_EQ(ReadRegistryString("Language"), "");
        RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        EXPECT_EQ(ReadRegistryString("Language"), "JA");
    }
    // Opened after the scope has ended, so the value has to be found without the shared object.
    QSettings check(userFile(), QSettings::IniFormat);
    EXPECT_EQ(check.value("Language").toString(), "JA");
    // Both temporaries live until the whole expression ends, so two objects cannot have the same
    // address one after the other, and unequal pointers prove separate objects.
    EXPECT_NE(OpenRegistryKey(), OpenRegistryKey());
    EXPECT_TRUE(messages.isEmpty());
}

// A failed write does not leave the scope's object failed: once the place can be written
// again, the next write succeeds, as it would with a new object.
TEST_F(Registry, SharedKeysStartAfreshAfterAFailure)
{
    SharedRegistryKeys once;
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(touch(blocked));
    // Set before the first use of the key in this scope, so the object that the scope creates is
    // the one that fails.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocked);
    EXPECT_FALSE(WriteRegistryString("ExternalToolCommand", "kdiff3"));
    ASSERT_EQ(messages.size(), 1);

    // A changed path does not reach QSettings objects that already exist, so the next write can
    // succeed only through a newly created one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userFolder());
    EXPECT_TRUE(WriteRegistryString("ExternalToolCommand", "kdiff3"));
    EXPECT_EQ(ReadRegistryString("ExternalToolCommand"), "kdiff3");
    // Still the one message from the first write: the successful one reported nothing.
    EXPECT_EQ(messages.size(), 1);
}
