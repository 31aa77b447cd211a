// The veltrane program run unattended ("-merge_changes -hide_proj_info -no_msg") on edits of
// real program files that each branch made apart: task headers, subtasks added by either branch,
// task properties removed, logic lines and units added or changed, and edits that overlap (a line
// or a task one branch deleted and the other changed). Every written merge must equal the
// independent element-level merge of the shared tools (xml3way.py); where that merge finds a
// conflict, nothing may be written without a person.
//
// The corpus files were exported after the newest platform version the program accepts, which
// the version rule refuses: the inputs are copied with their version lowered
// (CopyWithSupportedVersion), everything else kept.
#include "merge_judgement.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

#ifdef VELTRANE_EXECUTABLE

const QString corpus = QStringLiteral(VELTRANE_CORPUS_DIR);
const QString mergeTool = QStringLiteral(VELTRANE_CORPUS_DIR "/../tools/xml3way.py");

QString readTaskText(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool writeTaskText(const QString &aPath, const QString &aText)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly) && f.write(aText.toUtf8()) >= 0;
}

// aText with the first aFrom replaced; an edit that finds nothing fails the test.
QString editedTask(const QString &aText, const QString &aFrom, const QString &aTo)
{
    const int at = aText.indexOf(aFrom);
    EXPECT_GE(at, 0) << "not found: " << aFrom.toStdString();
    if (at < 0)
        return aText;
    QString text = aText;
    return text.replace(at, aFrom.size(), aTo);
}

// The text from the line that holds aStart to the end of aEnd (both found from aFrom on) cut
// out.
QString withoutLines(const QString &aText, const QString &aStart, const QString &aEnd,
                     int aFrom = 0)
{
    const int at = aText.indexOf(aStart, aFrom);
    EXPECT_GE(at, 0) << "not found: " << aStart.toStdString();
    if (at < 0)
        return aText;
    const int lineStart = aText.lastIndexOf(QLatin1Char('\n'), at);
    const int end = aText.indexOf(aEnd, at);
    EXPECT_GE(end, 0) << "not found: " << aEnd.toStdString();
    QString text = aText;
    return text.remove(lineStart, end + aEnd.size() - lineStart);
}

// The logic line that holds the operation with FlowIsn aIsn, cut out.
QString withoutLogicLine(const QString &aText, int aIsn)
{
    const int at = aText.indexOf(QStringLiteral("FlowIsn=\"%1\"").arg(aIsn));
    EXPECT_GE(at, 0);
    const int start = aText.lastIndexOf(QStringLiteral("<LogicLine>"), at);
    return withoutLines(aText, QStringLiteral("<LogicLine>"), QStringLiteral("</LogicLine>"),
                        start);
}

struct RunResult
{
    int exitCode = -1;
    QString log;
};

RunResult run(const QString &aProgram, const QStringList &aArguments, const QString &aSettings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!aSettings.isEmpty()) {
        QDir(aSettings).mkpath(QStringLiteral("config"));
        QDir(aSettings).mkpath(QStringLiteral("system"));
        writeTaskText(QDir(aSettings).filePath(QStringLiteral("config/Corbisant 4.ini")),
                      QStringLiteral("[General]\nSourceFolderFormShownAlready=1\n"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   QDir(aSettings).filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                   QDir(aSettings).filePath(QStringLiteral("system")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Where the merge summary would show (a conflict), it is left without merging.
        env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), QStringLiteral("cancel"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    // The independent merge prints its verdict (JSON) alone on its standard output.
    p.setProcessChannelMode(aSettings.isEmpty() ? QProcess::SeparateChannels
                                                : QProcess::MergedChannels);
    p.start(aProgram, aArguments);
    RunResult r;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.log = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

enum class Outcome {
    // Written, equal to the independent merge.
    Merged,
    // Both branches changed one thing: nothing is written without a person.
    Asks,
    // Written, equal to the case's own expected file (two subtasks that each branch added to a
    // parent that had none: the independent merge matches a lone task by its tag, so it takes
    // them for one task added two ways).
    BothKept,
};

struct Case
{
    const char *name;
    QString file; // under the corpus folder
    std::function<QString(const QString &)> base;
    std::function<QString(const QString &)> target;
    std::function<QString(const QString &)> source;
    Outcome outcome;
    // For BothKept: the file the merge must equal.
    std::function<QString(const QString &)> expected = {};
};

QString same(const QString &aText)
{
    return aText;
}

const QString prg41
    = QStringLiteral("cases/sheetalmadre_MovieTicketSystem-719e1e56-Prg_41/base.xml");
const QString prg33
    = QStringLiteral("projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_33.xml");

// The first data-view line's "ExposedToRoute" turned on.
QString exposedToRoute(const QString &aText)
{
    return editedTask(aText, QStringLiteral("<ExposedToRoute val=\"N\"/>"),
                      QStringLiteral("<ExposedToRoute val=\"Y\"/>"));
}

QString noMainSourceComponent(const QString &aText)
{
    return editedTask(aText, QStringLiteral("<DB comp=\"-1\"/>"), QStringLiteral("<DB/>"));
}

QString externalOff(const QString &aText)
{
    return editedTask(aText, QStringLiteral("<External val=\"Y\"/>"),
                      QStringLiteral("<External val=\"N\"/>"));
}

QString withoutPublic(const QString &aText)
{
    return withoutLines(aText, QStringLiteral("<Public val=\"S1\"/>"),
                        QStringLiteral("<Public val=\"S1\"/>"));
}

// Prg_33 without its one subtask (the second task element).
QString withoutSubtask(const QString &aText)
{
    const QString task = QStringLiteral("<Task MainProgram=\"N\">");
    return withoutLines(aText, task, QStringLiteral("</Task>"),
                        aText.indexOf(task, aText.indexOf(task) + 1));
}

QString subtaskRenamed(const QString &aText)
{
    return editedTask(aText, QStringLiteral("Description=\"== Create line\""),
                      QStringLiteral("Description=\"== Create a line\""));
}

// The remark with FlowIsn 10 of Prg_33's main task gets another text.
QString remarkChanged(const QString &aText)
{
    const int remark = aText.indexOf(QStringLiteral("<Remark FlowIsn=\"10\">"));
    const QString blank = QStringLiteral("<Text val=\" \"/>");
    const int at = aText.indexOf(blank, remark);
    EXPECT_GT(remark, 0);
    EXPECT_GT(at, remark);
    QString text = aText;
    return text.replace(at, blank.size(), QStringLiteral("<Text val=\"changed\"/>"));
}

QString lineAppended(const QString &aText)
{
    return editedTask(
        aText,
        QStringLiteral("<Remark FlowIsn=\"14\">\n                  <Type val=\"2\"/>\n"
                       "                  <Text val=\" \"/>\n"
                       "                </Remark>\n              </LogicLine>\n"),
        QStringLiteral("<Remark FlowIsn=\"14\">\n                  <Type val=\"2\"/>\n"
                       "                  <Text val=\" \"/>\n"
                       "                </Remark>\n              </LogicLine>\n"
                       "              <LogicLine>\n"
                       "                <Remark FlowIsn=\"15\">\n"
                       "                  <Type val=\"2\"/>\n"
                       "                  <Text val=\"last\"/>\n"
                       "                </Remark>\n              </LogicLine>\n"));
}

// A task suffix unit added to Prg_33's main task after its task prefix.
QString unitAdded(const QString &aText)
{
    const QString unit = QStringLiteral("          <LogicUnit id=\"4\" propagate=\"78\">\n"
                                        "            <Level val=\"T\"/>\n"
                                        "            <Type val=\"P\"/>\n"
                                        "            <Scope val=\"S\"/>\n"
                                        "            <EngineDirective val=\"S\"/>\n"
                                        "            <ShowMessage val=\"Y\"/>\n"
                                        "            <Condition val=\"89\"/>\n"
                                        "            <Event>\n"
                                        "              <EventType val=\"S\"/>\n"
                                        "            </Event>\n"
                                        "            <LogicLines>\n"
                                        "              <LogicLine>\n"
                                        "                <Remark FlowIsn=\"15\">\n"
                                        "                  <Type val=\"2\"/>\n"
                                        "                  <Text val=\"suffix\"/>\n"
                                        "                </Remark>\n"
                                        "              </LogicLine>\n"
                                        "            </LogicLines>\n"
                                        "          </LogicUnit>\n");
    const QString end = QStringLiteral("        </TaskLogic>\n        <TaskForms>");
    return editedTask(aText, end, unit + end);
}

// The condition of the main task's task-prefix unit (the second unit) set to "No" (78).
QString unitConditionChanged(const QString &aText)
{
    const int unit = aText.indexOf(QStringLiteral("<LogicUnit id=\"3\""));
    const QString condition = QStringLiteral("<Condition val=\"89\"/>");
    const int at = aText.indexOf(condition, unit);
    EXPECT_GT(unit, 0);
    EXPECT_GT(at, unit);
    QString text = aText;
    return text.replace(at, condition.size(), QStringLiteral("<Condition val=\"78\"/>"));
}

const QString prg97
    = QStringLiteral("projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_97.xml");
const QString chizaiPrg1
    = QStringLiteral("projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_1.xml");

// Prg_97's main task holds a handler with no lines whose event is its type alone (unit 4); its
// type set to a user event.
QString emptyHandlerEventChanged(const QString &aText)
{
    const int unit = aText.indexOf(QStringLiteral("<LogicUnit id=\"4\""));
    const QString event = QStringLiteral("<EventType val=\"S\"/>");
    const int at = aText.indexOf(event, unit);
    EXPECT_GT(unit, 0);
    EXPECT_GT(at, unit);
    EXPECT_LT(at, aText.indexOf(QStringLiteral("</LogicUnit>"), unit));
    QString text = aText;
    return text.replace(at, event.size(), QStringLiteral("<EventType val=\"U\"/>"));
}

// The comment of a column that a function of the main task takes as its first parameter.
QString parameterCommentChanged(const QString &aText)
{
    return editedTask(aText, QStringLiteral("<Comment val=\"/J P.数値 J/\"/>"),
                      QStringLiteral("<Comment val=\"/J P.数値(丸め) J/\"/>"));
}

// The comment of that function's unit.
QString functionCommentChanged(const QString &aText)
{
    return editedTask(aText,
                      QStringLiteral("<Comment val=\"/J 切上げ処理をする(数値,小数桁数) J/\"/>"),
                      QStringLiteral("<Comment val=\"/J 切上げ J/\"/>"));
}

// The subtask and the line of the main task that calls it, deleted.
QString subtaskDeleted(const QString &aText)
{
    return withoutSubtask(withoutLogicLine(aText, 12));
}

const QString prg338
    = QStringLiteral("projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/Prg_338.xml");

// The whole lines of Prg_338's leaf subtask aIsn (its Task element and its indentation).
QString subtaskLines(const QString &aText, int aIsn)
{
    const int header = aText.indexOf(QStringLiteral("ISN_2=\"%1\" id=\"338\"").arg(aIsn));
    const int start = aText.lastIndexOf(QStringLiteral("\n"),
                                        aText.lastIndexOf(QStringLiteral("<Task "), header));
    const int end = aText.indexOf(QStringLiteral("</Task>"), header);
    EXPECT_GT(header, 0);
    EXPECT_GT(end, header);
    return aText.mid(start, end + 7 - start);
}

// Prg_338 (a main task with the leaf subtasks 2, 3 and 4) with only the subtasks aKept under the
// main task, and aNested inside subtask 2, in the order given; the main task's LastIsn is aLast.
std::function<QString(const QString &)> prg338With(QList<int> aKept, QList<int> aNested, int aLast)
{
    return [=](const QString &aText) {
        QString blocks[5];
        for (int isn = 2; isn <= 4; ++isn)
            blocks[isn] = subtaskLines(aText, isn);
        QString text = aText;
        for (int isn = 2; isn <= 4; ++isn)
            text.remove(blocks[isn]);
        // Subtask 2 goes back first, as the parent of the nested ones.
        QString main;
        for (const int isn : aKept) {
            QString block = blocks[isn];
            if (isn == 2) {
                QString nested;
                for (const int inner : aNested)
                    nested += blocks[inner];
                block.insert(block.lastIndexOf(QStringLiteral("\n")), nested);
            }
            main += block;
        }
        const QString mainEnd = QStringLiteral("\n      </Task>\n    </Programs>");
        EXPECT_GE(text.indexOf(mainEnd), 0);
        text.insert(text.indexOf(mainEnd), main);
        return editedTask(text, QStringLiteral("LastIsn=\"4\" id=\"338\""),
                          QStringLiteral("LastIsn=\"%1\" id=\"338\"").arg(aLast));
    };
}

class TaskMergeFaultsRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(corpus))
            GTEST_SKIP() << "no corpus at " << corpus.toStdString();
        m_python = merge_judgement::PythonInterpreter();
        if (m_python.isEmpty() || !QFileInfo::exists(mergeTool))
            GTEST_SKIP() << "python3 or the independent merge tool is missing";
    }

    void check(const Case &aCase)
    {
        SCOPED_TRACE(aCase.name);
        const QString original = readTaskText(QDir(corpus).filePath(aCase.file));
        ASSERT_FALSE(original.isEmpty());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QDir work(dir.path());
        // One folder per side: the inputs keep the file's name.
        const QString name = QFileInfo(aCase.file).fileName();
        QStringList inputs; // base, target (ours), source (theirs)
        const std::function<QString(const QString &)> edits[]
            = { aCase.base, aCase.target, aCase.source };
        const char *sides[] = { "base", "target", "source" };
        for (int i = 0; i < 3; ++i) {
            work.mkpath(QStringLiteral("raw/%1").arg(sides[i]));
            work.mkpath(QStringLiteral("in/%1").arg(sides[i]));
            const QString raw = work.filePath(QStringLiteral("raw/%1/%2").arg(sides[i], name));
            ASSERT_TRUE(writeTaskText(raw, edits[i](original)));
            const QString input = side_loading::CopyWithSupportedVersion(
                raw, work.filePath(QStringLiteral("in/%1").arg(sides[i])));
            ASSERT_FALSE(input.isEmpty());
            inputs << input;
        }
        const QString &base = inputs[0];
        const QString &target = inputs[1];
        const QString &source = inputs[2];
        const QString out = work.filePath(QStringLiteral("out.xml"));
        const RunResult merged
            = run(QStringLiteral(VELTRANE_EXECUTABLE),
                  { source, target, base, out, QStringLiteral("-merge_changes"),
                    QStringLiteral("-hide_proj_info"), QStringLiteral("-no_msg") },
                  work.filePath(QStringLiteral("settings")));
        const bool written = QFileInfo::exists(out);

        const QString expected = work.filePath(QStringLiteral("expected.xml"));
        const QString verdict = work.filePath(QStringLiteral("verdict.json"));
        const RunResult independent = run(
            m_python, { mergeTool, base, target, source, QStringLiteral("-o"), expected }, {});
        writeTaskText(verdict, independent.log);

        if (aCase.outcome == Outcome::Asks) {
            EXPECT_EQ(independent.exitCode, 1) << "the case overlaps nowhere:\n"
                                               << independent.log.toStdString();
            EXPECT_FALSE(written) << "written over a conflict, exit code " << merged.exitCode;
            EXPECT_NE(merged.exitCode, 0);
            return;
        }
        if (aCase.outcome == Outcome::BothKept) {
            ASSERT_EQ(merged.exitCode, 0) << merged.log.toStdString();
            ASSERT_TRUE(written);
            const QString own = work.filePath(QStringLiteral("own_expected.xml"));
            ASSERT_TRUE(writeTaskText(own, aCase.expected(original)));
            const RunResult compared
                = run(m_python, { mergeTool, QStringLiteral("--compare"), out, own }, {});
            EXPECT_EQ(compared.exitCode, 0) << compared.log.toStdString();
            return;
        }
        ASSERT_EQ(independent.exitCode, 0) << independent.log.toStdString();
        ASSERT_EQ(merged.exitCode, 0) << merged.log.toStdString();
        ASSERT_TRUE(written);
        const RunResult compared = run(m_python,
                                       { mergeTool, QStringLiteral("--compare"), out, expected,
                                         QStringLiteral("--inputs"), base, target, source,
                                         QStringLiteral("--verdict"), verdict },
                                       {});
        EXPECT_EQ(compared.exitCode, 0) << compared.log.toStdString();
    }

    QString m_python;
};

TEST_F(TaskMergeFaultsRun, TaskHeadersAndPropertiesOfEachBranchAreMerged)
{
    const Case cases[] = {
        { "header items: the target turns External off; the source raises LastIsn and adds "
          "RoutePath before External",
          prg41, same, externalOff,
          [](const QString &t) {
              return editedTask(editedTask(t, QStringLiteral("LastIsn=\"1\" id=\"41\""),
                                           QStringLiteral("LastIsn=\"9\" id=\"41\"")),
                                QStringLiteral("<External val=\"Y\"/>"),
                                QStringLiteral("<RoutePath val=\"Demo\"/>\n"
                                               "          <External val=\"Y\"/>"));
          },
          Outcome::Merged },
        { "a Public name the source added lands where the source has it", prg41, withoutPublic,
          [](const QString &t) { return externalOff(withoutPublic(t)); }, same, Outcome::Merged },
        { "a Public name the source removed is gone", prg41, same, externalOff, withoutPublic,
          Outcome::Merged },
        // The main data source's element stands on no line of its own when the data view's
        // main source line is unchanged.
        { "the source alone drops the main source's component", prg41, same, externalOff,
          noMainSourceComponent, Outcome::Merged },
        { "both drop the main source's component", prg41, same,
          [](const QString &t) { return externalOff(noMainSourceComponent(t)); },
          noMainSourceComponent, Outcome::Merged },
    };
    for (const Case &c : cases)
        check(c);
}

TEST_F(TaskMergeFaultsRun, SubtasksOfEitherBranchAreMerged)
{
    const Case cases[] = {
        { "a subtask the target added", prg33, withoutSubtask, same, withoutSubtask,
          Outcome::Merged },
        { "a subtask the source added", prg33, withoutSubtask, withoutSubtask, same,
          Outcome::Merged },
        { "a subtask property the target changed", prg33, same, subtaskRenamed, remarkChanged,
          Outcome::Merged },
        { "a subtask the source deleted and the target changed", prg33, same, subtaskRenamed,
          subtaskDeleted, Outcome::Asks },
        { "a subtask the target deleted and the source changed", prg33, same, subtaskDeleted,
          subtaskRenamed, Outcome::Asks },
    };
    for (const Case &c : cases)
        check(c);
}

// Subtasks with their own columns, data views and logic lines, added under one parent.
TEST_F(TaskMergeFaultsRun, SubtasksAddedUnderOneParentAreAllWritten)
{
    Case cases[] = {
        { "each branch adds one to a main task that had none", prg338, prg338With({}, {}, 1),
          prg338With({ 3 }, {}, 3), prg338With({ 4 }, {}, 4), Outcome::BothKept,
          prg338With({ 3, 4 }, {}, 4) },
        { "each branch adds one to a subtask that had none", prg338, prg338With({ 2 }, {}, 2),
          prg338With({ 2 }, { 3 }, 3), prg338With({ 2 }, { 4 }, 4), Outcome::BothKept,
          prg338With({ 2 }, { 3, 4 }, 4) },
        { "each branch adds one beside a subtask the parent had", prg338, prg338With({ 2 }, {}, 2),
          prg338With({ 2, 3 }, {}, 3), prg338With({ 2, 4 }, {}, 4), Outcome::Merged },
        { "the target adds two to a main task that had none", prg338, prg338With({}, {}, 1),
          prg338With({ 3, 4 }, {}, 4), prg338With({ 2 }, {}, 2), Outcome::Merged },
        { "the source adds two to a subtask that had none", prg338, prg338With({ 2 }, {}, 2),
          [](const QString &t) {
              return editedTask(prg338With({ 2 }, {}, 2)(t),
                                QStringLiteral("Description=\"WI06_Frames\""),
                                QStringLiteral("Description=\"WI06 Frames\""));
          },
          prg338With({ 2 }, { 3, 4 }, 4), Outcome::Merged },
    };
    for (const Case &c : cases)
        check(c);
}

TEST_F(TaskMergeFaultsRun, LogicOfEachBranchIsMerged)
{
    const Case cases[] = {
        { "a line the source appended at the end of a unit lands last", prg33, same, subtaskRenamed,
          lineAppended, Outcome::Merged },
        { "a unit only the source has", prg33, same, subtaskRenamed, unitAdded, Outcome::Merged },
        { "a unit only the target has", prg33, same, unitAdded, subtaskRenamed, Outcome::Merged },
        { "a unit header the source changed keeps its level, type and event", prg33, same,
          subtaskRenamed, unitConditionChanged, Outcome::Merged },
        // A data-view line's exposure to route was left out of the line's comparison: a branch
        // that changed it alone lost the change.
        { "a data-view line's exposure to route the target alone changed", prg33, same,
          exposedToRoute, same, Outcome::Merged },
        { "a data-view line's exposure to route the source changed", prg33, same, subtaskRenamed,
          exposedToRoute, Outcome::Merged },
        // A unit taken whole from a branch was added beside the ancestor's: the ancestor's was
        // found and dropped only while both handled the same event.
        { "an empty handler whose event the source changed", prg97, same, same,
          emptyHandlerEventChanged, Outcome::Merged },
        { "an empty handler whose event the target changed", prg97, same, emptyHandlerEventChanged,
          same, Outcome::Merged },
        // A unit taken from a branch copied the columns of its lines from that branch, also
        // where the branch had left them: the other branch's change inside one was lost.
        { "a parameter's column comment the source changed", chizaiPrg1, same, same,
          parameterCommentChanged, Outcome::Merged },
        { "a parameter's column comment the source changed, the function's own the target",
          chizaiPrg1, same, functionCommentChanged, parameterCommentChanged, Outcome::Merged },
        { "a line the target deleted and the source changed", prg33, same,
          [](const QString &t) { return withoutLogicLine(t, 10); }, remarkChanged, Outcome::Asks },
        { "a line the source deleted and the target changed", prg33, same, remarkChanged,
          [](const QString &t) { return withoutLogicLine(t, 10); }, Outcome::Asks },
    };
    for (const Case &c : cases)
        check(c);
}

#endif

} // namespace
