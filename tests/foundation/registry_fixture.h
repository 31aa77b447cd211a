// Points both settings scopes at a temporary folder, so that no test touches the real settings.
#pragma once

#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "fresh_state.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Isolation rests on QSettings::setPath, which is process-wide and affects only QSettings objects
// created later; so the paths are set before a test opens a key.
class RegistryFixture : public FreshStateTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("user"));
        QDir(dir.path()).mkpath(QStringLiteral("system"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userFolder());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, systemFolder());
        FreshStateTest::SetUp();
        // The program part of this key names the INI file, so userFile and systemFile must change
        // along with it. Both settings follow the base SetUp so that nothing done there can
        // override them.
        foundation::RegistryConfig().RegistryKey = QStringLiteral("Software\\Corbisant 4");
        foundation::RegistryConfig().ErrorReporter
            = [this](const QString &m) { messages.append(m); };
    }

    QString userFolder() const { return dir.filePath(QStringLiteral("user")); }
    QString systemFolder() const { return dir.filePath(QStringLiteral("system")); }
    QString userFile() const
    {
        return QDir(userFolder()).filePath(QStringLiteral("Corbisant 4.ini"));
    }
    QString systemFile() const
    {
        return QDir(systemFolder()).filePath(QStringLiteral("Corbisant 4.ini"));
    }

    // Removes the folder with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QStringList messages;
};
