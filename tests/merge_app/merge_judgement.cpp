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

#include <cstring>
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

struct ToolRun
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool once for each argument list, all in one interpreter (its start-up is most of
// the time a small case takes): the tool's own command-line entry is called with each list, and
// what it prints and returns is collected as a run of its own would give them.
const char *const batchDriver = R"(import contextlib, io, json, sys
sys.path.insert(0, sys.argv[1])
import xml3way
results = []
for args in json.load(open(sys.argv[2], encoding="utf-8")):
    out, err = io.StringIO(), io.StringIO()
    try:
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = xml3way.main(args)
    except SystemExit as e:
        code = e.code if isinstance(e.code, int) else 2
    except Exception as e:
        code = 99
        err.write(repr(e))
    results.append({"code": code, "out": out.getvalue(), "err": err.getvalue()})
json.dump(results, open(sys.argv[3], "w", encoding="utf-8"))
)";

std::vector<ToolRun> runTool(const std::vector<QStringList> &aCommands, const QString &aFolder)
{
    std::vector<ToolRun> runs(aCommands.size());
    if (aCommands.empty())
        return runs;
    const QString driver = QDir(aFolder).filePath(QStringLiteral("xml3way_batch.py"));
    const QString jobs = QDir(aFolder).filePath(QStringLiteral("xml3way_jobs.json"));
    const QString results = QDir(aFolder).filePath(QStringLiteral("xml3way_results.json"));
    QJsonArray list;
    for (const QStringList &command : aCommands)
        list.append(QJsonArray::fromStringList(command));
    QFile::remove(results);
    if (!WriteAll(driver, batchDriver) || !WriteAll(jobs, QJsonDocument(list).toJson()))
        return runs;
    QProcess p;
    p.start(PythonInterpreter(), { driver, QFileInfo(toolPath()).absolutePath(), jobs, results });
    const bool finished = p.waitForFinished(toolTimeoutMs);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    const QByteArray stderrText = p.readAllStandardError();
    const QJsonArray answers = QJsonDocument::fromJson(ReadAll(results)).array();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!finished || qsizetype(i) >= answers.size()) {
            runs[i].err = finished ? stderrText : QByteArray("the tool did not finish");
            continue;
        }
        const QJsonObject a = answers[qsizetype(i)].toObject();
        runs[i].finished = true;
        runs[i].exitCode = a.value(QStringLiteral("code")).toInt();
        runs[i].out = a.value(QStringLiteral("out")).toString().toUtf8();
        runs[i].err = a.value(QStringLiteral("err")).toString().toUtf8();
    }
    return runs;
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

QString PythonInterpreter()
{
    // "python3" on the PATH may be a version manager's shell script that costs about two
    // processor-seconds a start, more than the tool's own work on a small case: ask it once
    // for the interpreter it runs and start that one from then on.
    static const QString interpreter = [] {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (found.isEmpty())
            return found;
        QProcess ask;
        ask.start(found,
                  { QStringLiteral("-c"),
                    QStringLiteral("import sys; sys.stdout.write(sys.executable)") });
        if (!ask.waitForFinished(60000) || ask.exitStatus() != QProcess::NormalExit
            || ask.exitCode() != 0)
            return found;
        const QString real = QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
        return !real.isEmpty() && QFileInfo(real).isExecutable() ? real : found;
    }();
    return interpreter;
}

bool Xml3WayAvailable(QString &aWhy)
{
    if (!QFileInfo::exists(toolPath())) {
        aWhy = QStringLiteral("no three-way merge tool at ") + toolPath();
        return false;
    }
    if (PythonInterpreter().isEmpty()) {
        aWhy = QStringLiteral("no python3 on the PATH to run ") + toolPath();
        return false;
    }
    return true;
}

std::vector<Xml3WayVerdict> Xml3WayMergeAll(const std::vector<MergeJob> &aJobs,
                                            const QString &aScratch)
{
    std::vector<Xml3WayVerdict> verdicts(aJobs.size());
    std::vector<QStringList> commands;
    for (std::size_t i = 0; i < aJobs.size(); ++i) {
        Xml3WayVerdict &v = verdicts[i];
        v.expected = QDir(aJobs[i].folder).filePath(QStringLiteral("merged_by_xml3way.xml"));
        v.verdictFile = QDir(aJobs[i].folder).filePath(QStringLiteral("xml3way_verdict.json"));
        QFile::remove(v.expected);
        commands.push_back(
            { aJobs[i].base, aJobs[i].ours, aJobs[i].theirs, QStringLiteral("-o"), v.expected });
    }
    const std::vector<ToolRun> runs = runTool(commands, aScratch);
    for (std::size_t i = 0; i < aJobs.size(); ++i) {
        Xml3WayVerdict &v = verdicts[i];
        const ToolRun &run = runs[i];
        const QJsonDocument json = QJsonDocument::fromJson(run.out);
        if (!run.finished || !json.isObject() || run.exitCode > 3) {
            v.error = QStringLiteral("the three-way merge tool failed (exit %1): %2")
                          .arg(run.exitCode)
                          .arg(QString::fromUtf8(run.err.right(2000)));
            continue;
        }
        WriteAll(v.verdictFile, run.out);
        const QJsonObject verdict = json.object();
        v.ran = true;
        v.brokenInput = run.exitCode == 3;
        v.clean = verdict.value(QStringLiteral("clean")).toBool() && !v.brokenInput;
        for (const QJsonValue &c : verdict.value(QStringLiteral("conflicts")).toArray())
            v.conflicts << c.toObject().value(QStringLiteral("kind")).toString()
                    + QStringLiteral(": ") + c.toObject().value(QStringLiteral("path")).toString();
        if (v.brokenInput)
            v.error = verdict.value(QStringLiteral("error")).toString();
        if (v.clean && !QFileInfo::exists(v.expected)) {
            v.ran = false;
            v.error = QStringLiteral("the tool found the merge clean but wrote no file");
        }
    }
    return verdicts;
}

Xml3WayVerdict Xml3WayMerge(const QString &aBase, const QString &aOurs, const QString &aTheirs,
                            const QString &aFolder)
{
    return Xml3WayMergeAll({ { aBase, aOurs, aTheirs, aFolder } }, aFolder).front();
}

ChoiceVerdict Xml3WayChoice(const QString &aBase, const QString &aFirst, const QString &aSecond,
                            const QByteArray &aFrom, const QByteArray &aTo, const QString &aFolder)
{
    ChoiceVerdict choice;
    const QString firstEverywhere = QDir(aFolder).filePath(QStringLiteral("expected.xml"));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(PythonInterpreter(),
               { toolPath(), aBase, aFirst, aSecond, QStringLiteral("-o"), firstEverywhere,
                 QStringLiteral("--partial") });
    if (!tool.waitForFinished(120000))
        return choice;
    choice.exitCode = tool.exitCode();
    const QByteArray verdict = tool.readAllStandardOutput();
    choice.output = QString::fromUtf8(verdict + tool.readAllStandardError());
    QByteArray expected = ReadAll(firstEverywhere);
    if (!aFrom.isEmpty()) {
        choice.replaced = int(expected.count(aFrom));
        expected.replace(aFrom, aTo);
    }
    choice.verdict.expected = QDir(aFolder).filePath(QStringLiteral("expected_choice.xml"));
    choice.verdict.verdictFile = QDir(aFolder).filePath(QStringLiteral("verdict.json"));
    choice.verdict.ran = WriteAll(choice.verdict.expected, expected)
        && WriteAll(choice.verdict.verdictFile, verdict);
    choice.verdict.clean = choice.verdict.ran;
    return choice;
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

std::vector<Judgement> JudgeWrittenMerges(const std::vector<JudgeJob> &aJobs,
                                          const QString &aScratch)
{
    std::vector<Judgement> judgements(aJobs.size());
    std::vector<QStringList> commands;
    std::vector<std::size_t> judged;
    for (std::size_t i = 0; i < aJobs.size(); ++i) {
        const JudgeJob &job = aJobs[i];
        if (!job.verdict->ran || !job.verdict->clean) {
            judgements[i].error = QStringLiteral("no merge of the tool to compare with");
            continue;
        }
        const QString compared
            = undoLogicUnitRenumbering(job.written, job.verdict->expected,
                                       QFileInfo(job.verdict->verdictFile)
                                           .dir()
                                           .filePath(QStringLiteral("written_as_compared.xml")));
        commands.push_back({ QStringLiteral("--compare"), compared, job.verdict->expected,
                             QStringLiteral("--inputs"), job.base, job.ours, job.theirs,
                             QStringLiteral("--verdict"), job.verdict->verdictFile });
        judged.push_back(i);
    }
    const std::vector<ToolRun> runs = runTool(commands, aScratch);
    for (std::size_t k = 0; k < judged.size(); ++k) {
        Judgement &j = judgements[judged[k]];
        const ToolRun &run = runs[k];
        const QJsonDocument json = QJsonDocument::fromJson(run.out);
        if (!run.finished || run.exitCode > 1 || !json.isObject()) {
            j.error = QStringLiteral("the comparison failed (exit %1): %2")
                          .arg(run.exitCode)
                          .arg(QString::fromUtf8(run.err.right(2000)));
            continue;
        }
        j.ran = true;
        for (const QJsonValue &value :
             json.object().value(QStringLiteral("differences")).toArray()) {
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
    }
    return judgements;
}

Judgement JudgeWrittenMerge(const QString &aWritten, const Xml3WayVerdict &aVerdict,
                            const QString &aBase, const QString &aOurs, const QString &aTheirs)
{
    return JudgeWrittenMerges({ { aWritten, &aVerdict, aBase, aOurs, aTheirs } },
                              QFileInfo(aVerdict.verdictFile).absolutePath())
        .front();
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
    static const std::vector<DeliberateDifference> list = {
        { "invented", ".*/Select\\[[^/]*\\]/_DitIndexForToolkit@val",
          "a Select's toolkit index is the position of the first control showing its variable: "
          "the writer numbers it again from the merged form, as the platform does on export, "
          "where the tool keeps the inputs' number after a control was deleted" },
    };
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

// ---------------------------------------------------------------- the layout kept

namespace {

// A file's elements and its lines: which elements stand on each line (a start or end tag, or
// their text), with each element's identity (its path, a sibling told apart by a key attribute
// or else by its place among siblings of its name) and what the merge can change of it (its
// name, attributes, text, and whether it has child elements).
struct ElementLines
{
    QList<QByteArray> lines;
    std::vector<std::vector<int>> elementsOfLine;
    std::vector<std::vector<int>> linesOfElement;
    std::vector<QString> identity;
    std::vector<QString> content;
    std::multimap<QString, QString> contentByIdentity;
    std::multimap<QString, int> elementsByIdentity;
};

void describeElements(const pugi::xml_node &aParent, const QString &aPath, ElementLines &aOut)
{
    std::map<std::string, int> seen;
    for (pugi::xml_node child = aParent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        QString key;
        for (const char *name : { "ISN_2", "id", "ISN", "FlowIsn", "key", "name", "Index" }) {
            if (const pugi::xml_attribute a = child.attribute(name)) {
                key = QString::fromUtf8(name) + QLatin1Char('=') + QString::fromUtf8(a.value());
                break;
            }
        }
        // A task is told apart by its header's number, as the merge pairs tasks: by its place,
        // a task after one that a branch deleted would pass for the deleted one.
        if (const pugi::xml_attribute isn = child.child("Header").attribute("ISN_2");
            key.isEmpty() && isn && std::strcmp(child.name(), "Task") == 0)
            key = QStringLiteral("Header@ISN_2=") + QString::fromUtf8(isn.value());
        if (key.isEmpty())
            key = QLatin1Char('#') + QString::number(seen[child.name()]++);
        const QString path = aPath + QLatin1Char('/') + QString::fromUtf8(child.name())
            + QLatin1Char('[') + key + QLatin1Char(']');
        QStringList attributes;
        for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
            attributes << QString::fromUtf8(a.name()) + QLatin1Char('=')
                    + QString::fromUtf8(a.value());
        attributes.sort();
        QString text;
        // The children by name and key attribute: an element added or removed inside changes
        // the element's lines that hold its neighbours' tags.
        QStringList children;
        for (pugi::xml_node n = child.first_child(); n; n = n.next_sibling()) {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                text += QString::fromUtf8(n.value());
            if (n.type() != pugi::node_element)
                continue;
            QString name = QString::fromUtf8(n.name());
            for (const char *k : { "ISN_2", "id", "ISN", "FlowIsn", "key", "name", "Index" }) {
                if (const pugi::xml_attribute a = n.attribute(k)) {
                    name += QLatin1Char('=') + QString::fromUtf8(a.value());
                    break;
                }
            }
            children << name;
        }
        const QString content = attributes.join(QLatin1Char(' ')) + QLatin1Char('|') + text
            + QLatin1Char('|') + children.join(QLatin1Char(','));
        aOut.elementsByIdentity.emplace(path, int(aOut.identity.size()));
        aOut.identity.push_back(path);
        aOut.content.push_back(content);
        aOut.contentByIdentity.emplace(path, content);
        describeElements(child, path, aOut);
    }
}

// Finds where a construct that starts at aFrom ends (just after aEnd), counting the lines it
// crosses with the element aOwner standing on each.
qsizetype skipTo(const QByteArray &aBytes, qsizetype aFrom, const char *aEnd, int &aLine,
                 int aOwner, ElementLines &aOut)
{
    const qsizetype end = aBytes.indexOf(aEnd, aFrom);
    const qsizetype stop = end < 0 ? aBytes.size() : end + qsizetype(qstrlen(aEnd));
    for (qsizetype p = aFrom; p < stop; ++p) {
        if (aBytes[p] == '\n') {
            ++aLine;
            if (aOwner >= 0 && aLine < int(aOut.elementsOfLine.size()))
                aOut.elementsOfLine[size_t(aLine)].push_back(aOwner);
        }
    }
    return stop;
}

bool readElementLines(const QByteArray &aBytes, ElementLines &aOut, QString &aWhy)
{
    aOut.lines = aBytes.split('\n');
    aOut.elementsOfLine.assign(size_t(aOut.lines.size()), {});
    pugi::xml_document document;
    if (!document.load_buffer(aBytes.constData(), size_t(aBytes.size()))) {
        aWhy = QStringLiteral("does not parse");
        return false;
    }
    describeElements(document, QString(), aOut);
    aOut.linesOfElement.assign(aOut.identity.size(), {});

    std::vector<int> open;
    int line = 0;
    int next = 0;
    auto mark = [&](int aElement) {
        if (aElement >= 0)
            aOut.elementsOfLine[size_t(line)].push_back(aElement);
    };
    const qsizetype size = aBytes.size();
    for (qsizetype p = 0; p < size;) {
        const char c = aBytes[p];
        if (c == '\n') {
            ++line;
            ++p;
            continue;
        }
        const int inner = open.empty() ? -1 : open.back();
        if (c != '<') {
            // Text stands for the element it is in.
            if (c != ' ' && c != '\t' && c != '\r')
                mark(inner);
            ++p;
            continue;
        }
        const QByteArrayView at(aBytes.constData() + p, size - p);
        if (at.startsWith("<?")) {
            p = skipTo(aBytes, p, "?>", line, -1, aOut);
        } else if (at.startsWith("<!--")) {
            p = skipTo(aBytes, p, "-->", line, inner, aOut);
        } else if (at.startsWith("<![CDATA[")) {
            mark(inner);
            p = skipTo(aBytes, p, "]]>", line, inner, aOut);
        } else if (at.startsWith("<!")) {
            p = skipTo(aBytes, p, ">", line, -1, aOut);
        } else if (at.startsWith("</")) {
            if (open.empty()) {
                aWhy = QStringLiteral("an end tag closes nothing");
                return false;
            }
            mark(open.back());
            open.pop_back();
            p = skipTo(aBytes, p, ">", line, -1, aOut);
        } else {
            const int element = next++;
            if (element >= int(aOut.identity.size())) {
                aWhy = QStringLiteral("more start tags than elements");
                return false;
            }
            mark(element);
            // The tag's end, past quoted values.
            qsizetype q = p + 1;
            char quote = 0;
            for (; q < size; ++q) {
                const char d = aBytes[q];
                if (d == '\n') {
                    ++line;
                    mark(element);
                }
                if (quote) {
                    if (d == quote)
                        quote = 0;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '>') {
                    break;
                }
            }
            if (q >= size || aBytes[q - 1] != '/')
                open.push_back(element);
            p = q + 1;
        }
    }
    if (next != int(aOut.identity.size())) {
        aWhy = QStringLiteral("start tags and elements do not match");
        return false;
    }
    for (size_t line = 0; line < aOut.elementsOfLine.size(); ++line)
        for (int e : aOut.elementsOfLine[line])
            aOut.linesOfElement[size_t(e)].push_back(int(line));
    return true;
}

// Whether the element differs from the other file: no element there has its identity and
// content.
bool elementChanged(const ElementLines &aSide, int aElement, const ElementLines &aOther)
{
    const auto range = aOther.contentByIdentity.equal_range(aSide.identity[size_t(aElement)]);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == aSide.content[size_t(aElement)])
            return false;
    return true;
}

// Whether a line holds an element that differs from the other file: such a line changes,
// with whatever else stands on it.
bool lineHoldsAChange(const ElementLines &aSide, int aLine, const ElementLines &aOther)
{
    for (int e : aSide.elementsOfLine[size_t(aLine)])
        if (elementChanged(aSide, e, aOther))
            return true;
    return false;
}

// Whether the lines of an element left alone may differ: it shares a line with a changed
// element, in this file or in the other one, where a line holding both had to be parted.
bool mayDiffer(const ElementLines &aSide, int aElement, int aLine, const ElementLines &aOther)
{
    if (elementChanged(aSide, aElement, aOther) || lineHoldsAChange(aSide, aLine, aOther))
        return true;
    const auto range = aOther.elementsByIdentity.equal_range(aSide.identity[size_t(aElement)]);
    for (auto it = range.first; it != range.second; ++it)
        for (int line : aOther.linesOfElement[size_t(it->second)])
            if (lineHoldsAChange(aOther, line, aSide))
                return true;
    return false;
}

// The faults of the lines [aFrom, aTo) (0-based) of one side, against the other file: a line of
// an element left alone, or a stretch of blank lines alone.
// Whether the other file holds the line byte for byte among the lines of the same element: the
// line was kept, and only the comparison's alignment placed it in a hunk (an element deleted
// whole beside one that reads alike gives the comparison a choice of where the deletion ends).
bool keptElsewhere(const ElementLines &aSide, int aElement, int aLine, const ElementLines &aOther)
{
    const auto [first, last]
        = aOther.elementsByIdentity.equal_range(aSide.identity[size_t(aElement)]);
    for (auto it = first; it != last; ++it)
        for (int line : aOther.linesOfElement[size_t(it->second)])
            if (aOther.lines[line] == aSide.lines[aLine])
                return true;
    return false;
}

QStringList faultsOfLines(const ElementLines &aSide, int aFrom, int aTo, const ElementLines &aOther,
                          const char *aWhich)
{
    QStringList faults;
    bool anyElement = false;
    for (int line = aFrom; line < aTo; ++line) {
        const std::vector<int> &elements = aSide.elementsOfLine[size_t(line)];
        anyElement = anyElement || !elements.empty();
        for (int e : elements) {
            if (!mayDiffer(aSide, e, line, aOther) && !keptElsewhere(aSide, e, line, aOther)) {
                faults << QStringLiteral("%1 line %2 (%3) belongs to %4, which the merge left "
                                         "alone")
                              .arg(QLatin1String(aWhich))
                              .arg(line + 1)
                              .arg(QString::fromUtf8(aSide.lines[line].trimmed().left(80)))
                              .arg(aSide.identity[size_t(e)]);
                break;
            }
        }
    }
    if (!anyElement && aTo > aFrom)
        faults << QStringLiteral("%1 lines %2-%3 are blank lines changed alone")
                      .arg(QLatin1String(aWhich))
                      .arg(aFrom + 1)
                      .arg(aTo);
    return faults;
}

// The same for lines only one side has: a stretch of lines alike at its ends could have been
// put a line or more up or down by the comparison, and passes at any of its places.
QStringList faultsOfSlidingLines(const ElementLines &aSide, int aFrom, int aTo,
                                 const ElementLines &aOther, const char *aWhich)
{
    const int count = aTo - aFrom;
    int low = aFrom;
    while (low > 0 && aSide.lines[low - 1] == aSide.lines[low - 1 + count])
        --low;
    int high = aFrom;
    while (high + count < int(aSide.lines.size()) && aSide.lines[high] == aSide.lines[high + count])
        ++high;
    QStringList first;
    for (int at = low; at <= high; ++at) {
        const QStringList faults = faultsOfLines(aSide, at, at + count, aOther, aWhich);
        if (faults.isEmpty())
            return {};
        if (at == aFrom)
            first = faults;
    }
    return first;
}

} // namespace

QStringList LinesChangedBeyondMergedElements(const QString &aTarget, const QString &aWritten,
                                             QString &aWhy)
{
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    if (git.isEmpty()) {
        aWhy = QStringLiteral("git is not installed");
        return {};
    }
    ElementLines target;
    ElementLines written;
    QString why;
    if (!readElementLines(ReadAll(aTarget), target, why))
        return { QStringLiteral("the target's file: ") + why };
    if (!readElementLines(ReadAll(aWritten), written, why))
        return { QStringLiteral("the written file: ") + why };
    QProcess p;
    p.start(git,
            // The histogram alignment keeps the lines of an element deleted whole out of the
            // hunks around it, where the default one pairs them with unrelated lines.
            { QStringLiteral("diff"), QStringLiteral("--no-index"), QStringLiteral("-U0"),
              QStringLiteral("--diff-algorithm=histogram"), QStringLiteral("--no-color"),
              QStringLiteral("--no-ext-diff"), QStringLiteral("--"), aTarget, aWritten });
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1) {
        aWhy = QStringLiteral("git diff failed");
        return {};
    }
    QStringList faults;
    static const QRegularExpression hunk(
        QStringLiteral(R"(^@@ -(\d+)(?:,(\d+))? \+(\d+)(?:,(\d+))? @@)"),
        QRegularExpression::MultilineOption);
    auto it = hunk.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int removedFrom = m.captured(1).toInt();
        const int removed = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        const int addedFrom = m.captured(3).toInt();
        const int added = m.captured(4).isEmpty() ? 1 : m.captured(4).toInt();
        // git counts from 1; a stretch of no lines names the line before it.
        if (removed > 0 && added > 0) {
            faults << faultsOfLines(target, removedFrom - 1, removedFrom - 1 + removed, written,
                                    "the target's");
            faults << faultsOfLines(written, addedFrom - 1, addedFrom - 1 + added, target,
                                    "the written");
        } else if (removed > 0) {
            faults << faultsOfSlidingLines(target, removedFrom - 1, removedFrom - 1 + removed,
                                           written, "the target's");
        } else if (added > 0) {
            faults << faultsOfSlidingLines(written, addedFrom - 1, addedFrom - 1 + added, target,
                                           "the written");
        }
    }
    return faults;
}

} // namespace merge_judgement
