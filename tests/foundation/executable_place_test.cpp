// The executable's folder, where the window module is loaded from, is found without taking
// the current folder for it, whatever the process can tell of its own file.
#include "foundation/executable_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using foundation::ExecutableClues;
using foundation::ExecutableFolderFrom;

namespace {

// Writes a small file with the owner's execute permission, standing in for an installed program;
// these tests don't run it. ASSERT needs a void function and leaves only this helper on failure,
// so the calling test goes on.
void makeExecutable(const QString &aFile)
{
    QFile file(aFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

TEST(ExecutablePlace, TheCurrentFolderIsNeverTakenForTheProgramsFolder)
{
    // The program installed in one folder; a copy of its name planted in the folder the
    // client starts it from, which is where a module would be planted too.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installed = root.filePath(QStringLiteral("bin"));
    const QString working = root.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(installed));
    ASSERT_TRUE(QDir().mkpath(working));
    makeExecutable(QDir(installed).filePath(QStringLiteral("veltrane")));
    makeExecutable(QDir(working).filePath(QStringLiteral("veltrane")));
    // The name the kernel started, the first argument and the search path are given as bytes, so
    // the folder is needed in the local 8-bit encoding as well as as a QString.
    const QByteArray installedPath = installed.toLocal8Bit();

    const struct
    {
        const char *Name;
        // The values stand in this order: the kernel's link, the name the kernel started, the
        // first argument, the search path and the start folder. Most rows leave the earlier clues
        // empty so that a later one has to decide.
        ExecutableClues Clues;
        QString Folder; // empty: not known
    } rows[] = {
        { "the kernel's link",
          { installed + QStringLiteral("/veltrane"), "veltrane", "veltrane", ".", working },
          installed },
        { "the name the kernel started, absolute",
          { QString(), installedPath + "/veltrane", "veltrane", "", working },
          installed },
        { "the name the kernel started, relative to the start folder",
          { QString(), "../bin/veltrane", "veltrane", "", working },
          installed },
        { "a bare name found through the search path",
          { QString(), QByteArray(), "veltrane", "/nonexistent:" + installedPath, working },
          installed },
        { "a bare name whose search path names the current folder first",
          { QString(), QByteArray(), "veltrane", ".:" + installedPath, working },
          installed },
        { "a bare name whose search path has an empty entry first",
          { QString(), QByteArray(), "veltrane", ":" + installedPath, working },
          installed },
        { "a bare name found only in the current folder",
          { QString(), QByteArray(), "veltrane", ".::work:/nonexistent", working },
          QString() },
        { "a bare name and no search path",
          { QString(), QByteArray(), "veltrane", "", working },
          QString() },
        { "an absolute first argument",
          { QString(), QByteArray(), installedPath + "/veltrane", "", working },
          installed },
        { "a relative first argument with a folder",
          { QString(), QByteArray(), "../bin/veltrane", "", working },
          installed },
        { "no first argument", { QString(), QByteArray(), "", installedPath, working }, QString() },
    };
    // Both folders hold a file of the same name, so choosing the wrong one shows up as a different
    // path. A relative name with a folder is resolved from the start folder: "../bin/veltrane"
    // from work leads to bin. In the search path, neither ".", an empty entry nor the relative
    // "work" may lead to the copy in the start folder, so the row with ".::work:/nonexistent"
    // expects no folder.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // cleanPath leaves an empty path empty, so rows without a known folder compare against an
        // empty string and not against ".".
        EXPECT_EQ(ExecutableFolderFrom(row.Clues).toStdString(),
                  QDir::cleanPath(row.Folder).toStdString());
    }
}

TEST(ExecutablePlace, ThisProcessIsFoundWhereItsFileIs)
{
    // Uses the real clues of the running process, so the test binary has to be named
    // test_foundation for the last check to hold.
    const QString folder = foundation::ExecutableFolder("test_foundation");
    // Stops here on an empty result, because QDir reads an empty path as the current folder and
    // the file check below could then succeed by accident.
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("test_foundation"))))
        << folder.toStdString();
}
