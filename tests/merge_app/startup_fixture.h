// A start-up run in a sandbox: settings in a temporary folder (with the installation's key in
// place), messages recorded, windows recorded, and an exit controller that only records.
#pragma once

#include "merge_app/input_sources.h"
#include "merge_app/shell_state.h"
#include "merge_app/startup.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class StartupFixture : public FreshStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("user"));
        QDir(dir.path()).mkpath(QStringLiteral("system"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           dir.filePath(QStringLiteral("system")));
        FreshStateTest::SetUp();
        foundation::RegistryConfig().ErrorReporter
            = [this](const QString &m) { registryErrors.append(m); };
        // The installation's key; most runs should get past the installation test.
        setSetting(QStringLiteral("Installed"), QStringLiteral("1"));
        foundation::exitController().setTerminateHook(
            [this](int aCode) { terminatedWith = aCode; });
        scoped = std::make_unique<foundation::ScopedMessageService>(messages);
    }

    void TearDown() override
    {
        merge_app::WaitForSaveInputSourcesTask(-1);
        scoped.reset();
        foundation::exitController().setTerminateHook({});
        FreshStateTest::TearDown();
    }

    // Between the start-up runs of one test; the fixture's hooks and messages stay.
    static void resetAll() { ResetAllState(); }

    static QString fixture(const char *aName)
    {
        return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_app/") + QLatin1String(aName);
    }

    QString temp(const QString &aName) const { return dir.filePath(aName); }

    // A copy of a fixture in the temporary folder under a name of the test's choosing.
    QString copy(const char *aFixture, const QString &aName) const
    {
        const QString to = temp(aName);
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(fixture(aFixture), to));
        return to;
    }

    void setSetting(const QString &aName, const QString &aValue)
    {
        foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        ASSERT_TRUE(foundation::WriteRegistryString(aName, aValue));
    }

    QString setting(const QString &aName) { return foundation::ReadRegistryString(aName); }

    merge_app::StartupResult run(const QStringList &aArguments)
    {
        QStringList args { QStringLiteral("/opt/veltrane/veltrane") };
        args += aArguments;
        return merge_app::RunStartup(args, screens);
    }

    // Three program inputs and an output path, then the given switches.
    QStringList programArgs(const QStringList &aSwitches = {}) const
    {
        return QStringList { fixture("program.xml"), fixture("program.xml"), fixture("program.xml"),
                             temp(QStringLiteral("merged.xml")) }
        + aSwitches;
    }

    QString lastMessage() const
    {
        return messages.shown.isEmpty() ? QString() : messages.shown.last().text;
    }

    QTemporaryDir dir;
    foundation::RecordingMessageService messages;
    std::unique_ptr<foundation::ScopedMessageService> scoped;
    merge_app::HeadlessStartupScreens screens;
    QStringList registryErrors;
    int terminatedWith = -1;
};
