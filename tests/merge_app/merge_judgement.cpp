#include "merge_judgement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>

namespace merge_judgement {

namespace {

// A run that takes longer than this has hung; the sanitizers make the biggest corpus case take
// well under a minute.
constexpr int programTimeoutMs = 600000;
constexpr int toolTimeoutMs = 600000;

QString toolPath()
{
    return QDir::cleanPath(QStringLiteral(VELTRANE_CORPUS_DIR "/../tools/xml3way.py"));
}

QString pythonPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

struct ToolRun
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList &aArguments)
{
    QProcess p;
    p.start(pythonPath(), QStringList { toolPath() } + aArguments);
    ToolRun r;
    if (!p.waitForFinished(toolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = "the tool did not finish";
        return r;
    }
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QString shortText(const QJsonValue &aValue)
{
    return aValue.isNull() || aValue.isUndefined() ? QString() : aValue.toVariant().toString();
}

void tasksByKey(pugi::xml_node aNode, const std::string &aPrefix,
                std::map<std::string, pugi::xml_node> &aOut)
{
    for (pugi::xml_node c = aNode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (std::string(c.name()) == "Task") {
            const std::string key = aPrefix + "/" + c.child("Header").attribute("ISN_2").value();
            aOut[key] = c;
            tasksByKey(c, key, aOut);
        } else {
            tasksByKey(c, aPrefix, aOut);
        }
    }
}

std::vector<pugi::xml_node> unitsAboveTwo(pugi::xml_node aTask)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node u = aTask.child("TaskLogic").child("LogicUnit"); u;
         u = u.next_sibling("LogicUnit"))
        if (u.attribute("id").as_int() > 2)
            out.push_back(u);
    return out;
}

// The writer numbers the logic units above 2 of a task it rebuilt 3, 4, 5... in their order
// (one of its deliberate changes). A copy of the written file in which the units of such a task
// get back the ids that the independent merge gives them, position by position, so that the
// comparison judges their content and order and not their numbers. A task whose units were not
// renumbered, or whose units are more or fewer than expected, is left as written.
QString undoLogicUnitRenumbering(const QString &aWritten, const QString &aExpected,
                                 const QString &aCopy)
{
    pugi::xml_document written;
    pugi::xml_document expected;
    const QByteArray writtenBytes = ReadAll(aWritten);
    const QByteArray expectedBytes = ReadAll(aExpected);
    if (!written.load_buffer(writtenBytes.constData(), std::size_t(writtenBytes.size()))
        || !expected.load_buffer(expectedBytes.constData(), std::size_t(expectedBytes.size())))
        return aWritten;
    std::map<std::string, pugi::xml_node> writtenTasks;
    std::map<std::string, pugi::xml_node> expectedTasks;
    tasksByKey(written, std::string(), writtenTasks);
    tasksByKey(expected, std::string(), expectedTasks);
    bool changed = false;
    for (const auto &[key, task] : writtenTasks) {
        const auto other = expectedTasks.find(key);
        if (other == expectedTasks.end())
            continue;
        const std::vector<pugi::xml_node> ours = unitsAboveTwo(task);
        const std::vector<pugi::xml_node> theirs = unitsAboveTwo(other->second);
        if (ours.size() != theirs.size())
            continue;
        bool renumbered = true;
        bool same = true;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            renumbered = renumbered && ours[i].attribute("id").as_int() == int(i) + 3;
            same = same
                && std::string(ours[i].attribute("id").value())
                    == theirs[i].attribute("id").value();
        }
        if (!renumbered || same)
            continue;
        for (std::size_t i = 0; i < ours.size(); ++i)
            ours[i].attribute("id").set_value(theirs[i].attribute("id").value());
        changed = true;
    }
    if (!changed)
        return aWritten;
    return written.save_file(aCopy.toUtf8().constData()) ? aCopy : aWritten;
}

} // namespace

bool ProgramBuilt()
{
#ifdef VELTRANE_EXECUTABLE
    return true;
#else
    return false;
#endif
}

ProgramRun RunVeltrane(const QString &aSettings, const QStringList &aArguments)
{
    ProgramRun r;
#ifdef VELTRANE_EXECUTABLE
    QDir(aSettings).mkpath(QStringLiteral("config"));
    QDir(aSettings).mkpath(QStringLiteral("system"));
    QFile installed(QDir(aSettings).filePath(QStringLiteral("config/Corbisant 4.ini")));
    if (!installed.exists() && installed.open(QIODevice::WriteOnly))
        installed.write("[General]\nSourceFolderFormShownAlready=1\n");
    installed.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QDir(aSettings).filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"),
               QDir(aSettings).filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), QStringLiteral("cancel"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VELTRANE_EXECUTABLE), aArguments);
    if (!p.waitForFinished(programTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAll());
#else
    Q_UNUSED(aSettings);
    Q_UNUSED(aArguments);
#endif
    return r;
}

QStringList UnattendedMergeArguments(const QString &aSource, const QString &aTarget,
                                     const QString &aAncestor, const QString &aOutput)
{
    return { aSource,
             aTarget,
             aAncestor,
             aOutput,
             QStringLiteral("-merge_changes"),
             QStringLiteral("-hide_proj_info"),
             QStringLiteral("-no_msg") };
}

bool IsDocumentedExitCode(int aCode)
{
    static const std::set<int> documented = { 0, 1, 2, 3, 11, 12, 13, 102 };
    return documented.count(aCode) > 0;
}

QString ConflictsOf(const QString &aLog)
{
    static const QRegularExpression re(QStringLiteral("No of Conflicts: (\\d+)"));
    const QRegularExpressionMatch m = re.match(aLog);
    return m.hasMatch() ? m.captured(1) : QString();
}

QByteArray ReadAll(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString &aPath, const QByteArray &aBytes)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
}

bool Xml3WayAvailable(QString &aWhy)
{
    if (!QFileInfo::exists(toolPath())) {
        aWhy = QStringLiteral("no three-way merge tool at ") + toolPath();
        return false;
    }
    if (pythonPath().isEmpty()) {
        aWhy = QStringLiteral("no python3 on the PATH to run ") + toolPath();
        return false;
    }
    return true;
}

Xml3WayVerdict Xml3WayMerge(const QString &aBase, const QString &aOurs, const QString &aTheirs,
                            const QString &aFolder)
{
    Xml3WayVerdict v;
    v.expected = QDir(aFolder).filePath(QStringLiteral("merged_by_xml3way.xml"));
    v.verdictFile = QDir(aFolder).filePath(QStringLiteral("xml3way_verdict.json"));
    QFile::remove(v.expected);
    const ToolRun run = runTool({ aBase, aOurs, aTheirs, QStringLiteral("-o"), v.expected });
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(run.out, &parseError);
    if (!run.finished || !json.isObject() || run.exitCode > 3) {
        v.error = QStringLiteral("the three-way merge tool failed (exit %1): %2")
                      .arg(run.exitCode)
                      .arg(QString::fromUtf8(run.err.right(2000)));
        return v;
    }
    WriteAll(v.verdictFile, run.out);
    const QJsonObject verdict = json.object();
    v.ran = true;
    v.brokenInput = run.exitCode == 3;
    v.clean = verdict.value(QStringLiteral("clean")).toBool() && !v.brokenInput;
    for (const QJsonValue &c : verdict.value(QStringLiteral("conflicts")).toArray())
        v.conflicts << c.toObject().value(QStringLiteral("kind")).toString() + QStringLiteral(": ")
                + c.toObject().value(QStringLiteral("path")).toString();
    if (v.brokenInput)
        v.error = verdict.value(QStringLiteral("error")).toString();
    if (v.clean && !QFileInfo::exists(v.expected)) {
        v.ran = false;
        v.error = QStringLiteral("the tool found the merge clean but wrote no file");
    }
    return v;
}

QString Judgement::faultCounts() const
{
    QMap<QString, int> counts;
    for (const Difference &d : faults)
        ++counts[d.kind];
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return parts.join(QStringLiteral(", "));
}

QString Judgement::describeFaults(int aLimit) const
{
    QStringList lines;
    for (const Difference &d : faults) {
        if (lines.size() == aLimit) {
            lines << QStringLiteral("... %1 more").arg(faults.size() - aLimit);
            break;
        }
        lines << QStringLiteral("%1 at %2: written {%3} expected {%4}")
                     .arg(d.kind, d.path, d.out, d.expected);
    }
    return lines.join(QLatin1Char('\n'));
}

Judgement JudgeWrittenMerge(const QString &aWritten, const Xml3WayVerdict &aVerdict,
                            const QString &aBase, const QString &aOurs, const QString &aTheirs)
{
    Judgement j;
    if (!aVerdict.ran || !aVerdict.clean) {
        j.error = QStringLiteral("no merge of the tool to compare with");
        return j;
    }
    const QString compared = undoLogicUnitRenumbering(
        aWritten, aVerdict.expected,
        QFileInfo(aVerdict.verdictFile).dir().filePath(QStringLiteral("written_as_compared.xml")));
    const ToolRun run = runTool({ QStringLiteral("--compare"), compared, aVerdict.expected,
                                  QStringLiteral("--inputs"), aBase, aOurs, aTheirs,
                                  QStringLiteral("--verdict"), aVerdict.verdictFile });
    const QJsonDocument json = QJsonDocument::fromJson(run.out);
    if (!run.finished || run.exitCode > 1 || !json.isObject()) {
        j.error = QStringLiteral("the comparison failed (exit %1): %2")
                      .arg(run.exitCode)
                      .arg(QString::fromUtf8(run.err.right(2000)));
        return j;
    }
    j.ran = true;
    for (const QJsonValue &value : json.object().value(QStringLiteral("differences")).toArray()) {
        const QJsonObject o = value.toObject();
        Difference d { o.value(QStringLiteral("class")).toString(),
                       o.value(QStringLiteral("path")).toString(),
                       shortText(o.value(QStringLiteral("out"))),
                       shortText(o.value(QStringLiteral("expected"))),
                       {} };
        if (const DeliberateDifference *entry = DeliberateEntryFor(d)) {
            d.reason = QString::fromUtf8(entry->reason);
            j.deliberate << d;
        } else {
            j.faults << d;
        }
    }
    return j;
}

const std::vector<DeliberateDifference> &DeliberateDifferences()
{
    // Each entry is a change the writer makes on purpose, never a branch's change that it loses:
    // an entry is added only with its reason, after the difference was seen on merges that are
    // right in every other respect. Left out of the comparison altogether, and so not listed:
    // the header's version and the "LastModified" stamps (the tool does not judge them), and
    // the counters "LastIsn" and "LastIsnFolder", which the writer sets one above the largest
    // side (the tool accepts any value at least as large as its own). The ids of the logic
    // units above 2, which the writer renumbers in output order in every task it rebuilds, are
    // given back before the comparison (undoLogicUnitRenumbering), so that the units' content
    // and order are still judged.
    static const std::vector<DeliberateDifference> list = {};
    return list;
}

const DeliberateDifference *DeliberateEntryFor(const Difference &aDifference)
{
    for (const DeliberateDifference &entry : DeliberateDifferences()) {
        if (aDifference.kind != QLatin1String(entry.kind))
            continue;
        const QRegularExpression re(
            QRegularExpression::anchoredPattern(QString::fromUtf8(entry.pathPattern)));
        if (re.match(aDifference.path).hasMatch())
            return &entry;
    }
    return nullptr;
}

void WriteRowAndRebuildTable(const QString &aRowsFolder, const QString &aName, const QString &aRow,
                             const QString &aTable, const QStringList &aHeader)
{
    QDir().mkpath(aRowsFolder);
    {
        QSaveFile row(QDir(aRowsFolder).filePath(aName + QStringLiteral(".md")));
        if (row.open(QIODevice::WriteOnly)) {
            row.write(aRow.toUtf8() + '\n');
            row.commit();
        }
    }
    QLockFile lock(aTable + QStringLiteral(".lock"));
    lock.setStaleLockTime(60000);
    if (!lock.tryLock(120000))
        return;
    QByteArray table = aHeader.join(QLatin1Char('\n')).toUtf8() + '\n';
    const QDir rows(aRowsFolder);
    for (const QString &name : rows.entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name))
        table += ReadAll(rows.filePath(name));
    QSaveFile out(aTable);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(table);
        out.commit();
    }
}

std::string TestNameOf(const QString &aText)
{
    std::string name;
    for (const QChar c : aText)
        name += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return name.empty() ? std::string("_") : name;
}

} // namespace merge_judgement
