/*
 * Turns the ini file into logical lines and picks two sections out of them. The constructor runs
 * everything: LoadINIFile joins continued lines into fINIContent, then ParseINIContent uses
 * ReadSection to fill the logical names and the database items. fINIContent stays unset when the
 * file is missing or unreadable, and the later steps then do nothing.
 */
#include "foundation/magic_ini.h"

#include "foundation/text_file.h"

#include <QFileInfo>

namespace foundation {

namespace {

const QLatin1Char continuation('+');
// The field of a database line that names its temporary data source (from 0).
constexpr qsizetype kTemporaryDataSourceField = 20;

bool isContinued(const QString &aText)
{
    return aText.trimmed().endsWith(continuation);
}

} // namespace

TMagicINI::TMagicINI(const QString &aMagicINIFilename)
    : fMagicINIFilename(aMagicINIFilename)
{
    LoadINIFile();
    ParseINIContent();
}

// The test for a continuation looks at the text gathered so far, so an entry may span many lines:
// "A=1,+", "2,+" and "3" become the single line "A=1,2,3".
QStringList TMagicINI::JoinContinuedLines(const QStringList &aLines)
{
    QStringList result;
    QString pending;
    for (const QString &line : aLines) {
        if (pending.isEmpty()) {
            pending = line;
        } else {
            // Only a "+" that is the very last character is taken away; one followed by blanks
            // stays in the text.
            if (pending.endsWith(continuation))
                pending.chop(1);
            pending += line;
        }
        if (!isContinued(pending)) {
            result.append(pending);
            pending.clear();
        }
    }
    // A last line that asks for a continuation which never comes is still an entry: it is
    // finished as if an empty line followed.
    if (!pending.isEmpty()) {
        if (pending.endsWith(continuation))
            pending.chop(1);
        result.append(pending);
    }
    return result;
}

void TMagicINI::LoadINIFile()
{
    if (!QFileInfo(fMagicINIFilename).isFile())
        return;
    bool ok = false;
    const QStringList lines = ReadTextFileLines(fMagicINIFilename, &ok);
    if (!ok)
        return;
    fINIContent = JoinContinuedLines(lines);
}

// Appends to aTarget without clearing it. The header must match a whole line exactly, case
// included, and copying stops at the next line that begins with "[", so a second section of the
// same name is not read.
void TMagicINI::ReadSection(const QString &aSection, QStringList &aTarget) const
{
    if (!fINIContent)
        return;
    const QString header = aSection.startsWith(QLatin1Char('['))
        ? aSection
        : QLatin1Char('[') + aSection + QLatin1Char(']');
    bool copying = false;
    for (const QString &line : *fINIContent) {
        if (!copying) {
            copying = line == header;
            continue;
        }
        if (line.startsWith(QLatin1Char('[')))
            return;
        if (fSkipEmptyLines && line.trimmed().isEmpty())
            continue;
        aTarget.append(line);
    }
}

void TMagicINI::ParseINIContent()
{
    if (!fINIContent)
        return;
    ReadSection(QStringLiteral("MAGIC_LOGICAL_NAMES"), fLogicalNames);
    QStringList databases;
    ReadSection(QStringLiteral("MAGIC_DATABASES"), databases);
    for (const QString &line : std::as_const(databases)) {
        // Only the first "=" separates name from value; a line without one gets an empty name and
        // is all value.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        TMagicDatabasesItem item;
        item.Name = eq < 0 ? QString() : line.left(eq).trimmed();
        const QString value = eq < 0 ? line.trimmed() : line.mid(eq + 1).trimmed();
        const QStringList fields = value.split(QLatin1Char(','));
        // value() gives an empty text for a position past the end: "Main=JSON,a" yields type
        // "JSON" and an empty TemporaryDataSource.
        item.DataSourceType = fields.value(0);
        item.TemporaryDataSource = fields.value(kTemporaryDataSourceField);
        fDatabases.Items.append(item);
    }
}

// Names are compared with case, and the first item of that name decides even if a later one
// differs. An unknown name gives false.
bool TMagicINI::IsJSONDatabase(const QString &aDatabase) const
{
    for (const TMagicDatabasesItem &item : fDatabases.Items) {
        if (item.Name == aDatabase)
            return item.DataSourceType == QLatin1String("JSON");
    }
    return false;
}

} // namespace foundation
