// The programs' settings "registry": text values under one key of the current user, read and
// written one value at a time. On Windows the key lives in the registry (64-bit view); elsewhere
// it is an INI file in the user's config folder, and the machine-wide key is the INI file of the
// same name in the system config folder, which the installation writes.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSettings;

namespace foundation {

enum TRegistryRoot { rrCurrentUser, rrLocalMachine };

// Receives the text of a registry error that the user should see.
using TRegistryErrorReporter = std::function<void(const QString &aMessage)>;

struct TRegistryConfig
{
    TRegistryRoot RegistryRoot = rrCurrentUser;
    QString RegistryKey = QStringLiteral("Software\\Corbisant 4");
    // Replaces how registry errors are shown; without it they go to the message service.
    TRegistryErrorReporter ErrorReporter;
};

TRegistryConfig &RegistryConfig();
void ResetRegistryConfig();

// The key's settings object for a root (never creates the key by itself). The INI form maps the
// key "Software\Corbisant 4" to the file "Corbisant 4.ini". A new object each time, unless a
// SharedRegistryKeys scope lives: then the scope's object of that root and key.
std::shared_ptr<QSettings> OpenRegistryKey(TRegistryRoot aRoot);
std::shared_ptr<QSettings> OpenRegistryKey();

// While it lives, the settings are read and written through one settings object per root and
// key, made at its first use, instead of a new object per value: every new object looks for
// its files and reads their times again, which cost an unattended run more than its dozen
// reads. For a run that nobody else changes the settings of meanwhile (the unattended merge).
// A read or write that fails lets that object go, so the next one starts afresh as it would
// without the scope. One scope at a time, on the main thread.
class SharedRegistryKeys
{
public:
    SharedRegistryKeys();
    ~SharedRegistryKeys();
    SharedRegistryKeys(const SharedRegistryKeys &) = delete;
    SharedRegistryKeys &operator=(const SharedRegistryKeys &) = delete;
};

// Whether the key exists under the root (an unreadable location counts as absent).
bool RegistryKeyExists(TRegistryRoot aRoot);

// Creates the key under the current root when it is missing; false when it cannot be made.
bool EnsureRegistryKey();

// The value, empty when absent. Errors are reported through ErrorReporter.
QString ReadRegistryString(const QString &aName);
// Writes a text value, creating the key when missing; false (and reported) on failure.
bool WriteRegistryString(const QString &aName, const QString &aValue);
bool DeleteRegistryValue(const QString &aName);

// The installation test: with aTSVersion the machine-wide key is looked for first; otherwise, or
// when it is not there, the current user's key.
bool ProgramRegistryKeyExists(bool aTSVersion);

// Where ProgramRegistryKeyExists looks, in its order: the machine-wide key's place when
// aTSVersion, then the user's (file paths; registry paths on Windows).
QStringList ProgramRegistryKeyPlaces(bool aTSVersion);

// True when the trimmed name is not empty and names an existing file.
bool FileNameExists(const QString &aName);

// The source branch's project file is set and exists, and loading supporting files is on.
bool IsBranchSupportingFilesEnabled();

} // namespace foundation
