/*
 * Opens the configured key as a QSettings object and does one existence test, read, write or
 * removal on it. Root and key name are taken from the global configuration at each call, so a
 * change to it takes effect with the next operation. Inside a SharedRegistryKeys scope the objects
 * are kept per root; outside it a new one is made for each call. Configuration and cache are plain
 * globals without a lock, so the calls belong on one thread.
 */
#include "foundation/registry.h"

#include "foundation/messages.h"
#include "foundation/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace foundation {

namespace {

TRegistryConfig registryConfig;

// The objects of a SharedRegistryKeys scope, by root, with the key each was made for.
struct SharedKeys
{
    bool active = false;
    // Slot 0 is the user's key and slot 1 the machine-wide one, as rootIndex numbers them.
    std::shared_ptr<QSettings> keys[2];
    QString keyNames[2];
};
SharedKeys sharedKeys;

int rootIndex(TRegistryRoot aRoot)
{
    return aRoot == rrLocalMachine ? 1 : 0;
}

void report(const QString &aMessage)
{
    if (registryConfig.ErrorReporter)
        registryConfig.ErrorReporter(aMessage);
    else
        ShowMessageOrConsole(aMessage, true);
}

QString registryErrorText()
{
    return TranslatePhrase(QStringLiteral("Registry error:"));
}

#ifndef Q_OS_WIN
// "Software\Corbisant 4" -> organisation "Corbisant 4"; deeper keys become sub-folders.
void iniNames(const QString &aKey, QString &aOrganization, QString &aApplication)
{
    // "Software\A\B\C" gives organisation "A" and application "B/C"; doubled or leading
    // backslashes add no empty parts.
    QStringList parts = aKey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty()
        && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    aOrganization = parts.value(0);
    aApplication = parts.mid(1).join(QLatin1Char('/'));
}
#else
QString rootPath(TRegistryRoot aRoot)
{
    return aRoot == rrLocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                   : QStringLiteral("HKEY_CURRENT_USER");
}
#endif

} // namespace

TRegistryConfig &RegistryConfig()
{
    return registryConfig;
}

void ResetRegistryConfig()
{
    registryConfig = TRegistryConfig();
}

namespace {

std::shared_ptr<QSettings> newRegistryKey(TRegistryRoot aRoot)
{
#ifdef Q_OS_WIN
    return std::make_shared<QSettings>(rootPath(aRoot) + QLatin1Char('\\')
                                           + registryConfig.RegistryKey,
                                       QSettings::Registry64Format);
#else
    QString organization;
    QString application;
    iniNames(registryConfig.RegistryKey, organization, application);
    auto settings = std::make_shared<QSettings>(QSettings::IniFormat,
                                                aRoot == rrLocalMachine ? QSettings::SystemScope
                                                                        : QSettings::UserScope,
                                                organization, application);
    // A value of the user's key must never be answered from the machine-wide file.
    settings->setFallbacksEnabled(false);
    return settings;
#endif
}

} // namespace

std::shared_ptr<QSettings> OpenRegistryKey(TRegistryRoot aRoot)
{
    if (!sharedKeys.active)
        return newRegistryKey(aRoot);
    const int index = rootIndex(aRoot);
    // A failed object keeps its failed status: the next use starts afresh, as without the scope.
    if (!sharedKeys.keys[index] || sharedKeys.keys[index]->status() != QSettings::NoError
        || sharedKeys.keyNames[index] != registryConfig.RegistryKey) {
        // Only the latest key of a root is kept: going from key A to B and back to A makes three
        // objects. A caller that still holds the old pointer keeps that object alive.
        sharedKeys.keys[index] = newRegistryKey(aRoot);
        sharedKeys.keyNames[index] = registryConfig.RegistryKey;
    }
    return sharedKeys.keys[index];
}

std::shared_ptr<QSettings> OpenRegistryKey()
{
    return OpenRegistryKey(registryConfig.RegistryRoot);
}

SharedRegistryKeys::SharedRegistryKeys()
{
    sharedKeys = SharedKeys {};
    sharedKeys.active = true;
}

SharedRegistryKeys::~SharedRegistryKeys()
{
    // Ends sharing altogether, which is why scopes must not be nested: the end of an inner one
    // would switch off the outer one too.
    sharedKeys = SharedKeys {};
}

bool RegistryKeyExists(TRegistryRoot aRoot)
{
    if (registryConfig.RegistryKey.isEmpty())
        return false;
#ifdef Q_OS_WIN
    const QString key = registryConfig.RegistryKey;
    // The parent key is asked for its children. For "Software\Corbisant 4" the cut is 8, so
    // "Corbisant 4" is sought under "Software"; without a backslash the cut is -1 and the whole
    // name is sought under the root.
    const qsizetype cut = key.lastIndexOf(QLatin1Char('\\'));
    QSettings parent(rootPath(aRoot) + (cut > 0 ? QLatin1Char('\\') + key.left(cut) : QString()),
                     QSettings::Registry64Format);
    return parent.childGroups().contains(key.mid(cut + 1), Qt::CaseInsensitive);
#else
    // Making the settings object only works out the path, so the test is on the file on disk;
    // values not yet synced do not count.
    const QFileInfo file(OpenRegistryKey(aRoot)->fileName());
    return file.isFile() && file.isReadable();
#endif
}

bool EnsureRegistryKey()
{
    if (RegistryKeyExists(registryConfig.RegistryRoot))
        return true;
#ifdef Q_OS_WIN
    // The registry creates the key with its first value.
    return true;
#else
    // An INI key exists as its file, even while it holds no values.
    const QString path = OpenRegistryKey()->fileName();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // Append keeps the contents of a file that is already there; WriteOnly alone would truncate
    // it.
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
#endif
}

QString ReadRegistryString(const QString &aName)
{
    auto settings = OpenRegistryKey();
    const QString value = settings->value(aName).toString();
    // An absent value is no error: it gives empty text without a report.
    if (settings->status() != QSettings::NoError) {
        report(registryErrorText() + QStringLiteral(" Read:") + aName);
        return QString();
    }
    return value;
}

bool WriteRegistryString(const QString &aName, const QString &aValue)
{
    auto settings = OpenRegistryKey();
    settings->setValue(aName, aValue);
    // setValue only changes the object in memory. Without the sync a failed write would not show
    // in the status tested next.
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        report(registryErrorText() + QStringLiteral(" Write:") + aName + QStringLiteral(" :: ")
               + aValue);
        return false;
    }
    return true;
}

bool DeleteRegistryValue(const QString &aName)
{
    auto settings = OpenRegistryKey();
    // Removing an absent value succeeds. The name must not be empty, because QSettings takes that
    // as all settings of the key.
    settings->remove(aName);
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        report(registryErrorText() + QStringLiteral(" Delete:") + aName);
        return false;
    }
    return true;
}

bool ProgramRegistryKeyExists(bool aTSVersion)
{
    if (aTSVersion && RegistryKeyExists(rrLocalMachine))
        return true;
    return RegistryKeyExists(rrCurrentUser);
}

QStringList ProgramRegistryKeyPlaces(bool aTSVersion)
{
    QStringList places;
    if (registryConfig.RegistryKey.isEmpty())
        return places;
    if (aTSVersion)
        places << OpenRegistryKey(rrLocalMachine)->fileName();
    places << OpenRegistryKey(rrCurrentUser)->fileName();
    return places;
}

bool FileNameExists(const QString &aName)
{
    const QString name = aName.trimmed();
    return !name.isEmpty() && QFileInfo(name).isFile();
}

bool IsBranchSupportingFilesEnabled()
{
    // Only the exact text "1" counts as on. A failed read gives empty text and so ends as false,
    // after its report.
    return FileNameExists(ReadRegistryString(QStringLiteral("SourceBranchProjectFile")))
        && ReadRegistryString(QStringLiteral("LoadSupportingFiles")) == QLatin1String("1");
}

} // namespace foundation
