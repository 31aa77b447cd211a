// Reader of the platform's Magic.ini: its logical names and, for each database, whether it is
// of the JSON kind. Long entries are continued on the next line with a trailing "+".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

struct TMagicDatabasesItem
{
    QString Name;
    QString DataSourceType;
    QString DatabaseName;
    QString DBMS;
    QString Location;
    QString TemporaryDataSource;
};

struct TMagicDatabases
{
    QList<TMagicDatabasesItem> Items;
};

class TMagicINI
{
public:
    // Loads and parses the file at once; a missing file leaves the reader empty.
    explicit TMagicINI(const QString &aMagicINIFilename);

    bool IsJSONDatabase(const QString &aDatabase) const;
    // The lines of [MAGIC_LOGICAL_NAMES] as written; empty when no file was loaded.
    const QStringList &LogicalNames() const { return fLogicalNames; }
    const TMagicDatabases &Databases() const { return fDatabases; }
    // Whether the file existed and was read.
    bool Loaded() const { return fINIContent.has_value(); }
    // The file's logical lines, continuations joined.
    QStringList Content() const { return fINIContent.value_or(QStringList()); }

    // Joins continued lines: a line whose trimmed text ends in "+" goes on with the next line.
    static QStringList JoinContinuedLines(const QStringList &aLines);

private:
    void LoadINIFile();
    void ReadSection(const QString &aSection, QStringList &aTarget) const;
    void ParseINIContent();

    QString fMagicINIFilename;
    std::optional<QStringList> fINIContent;
    bool fSkipEmptyLines = false;
    QStringList fLogicalNames;
    TMagicDatabases fDatabases;
};

} // namespace foundation
