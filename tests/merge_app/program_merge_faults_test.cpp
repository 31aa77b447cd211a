// Merges of program files run through the veltrane program as a version-control client runs it
// for an unattended merge ("-merge_changes -hide_proj_info -no_msg"): each case takes real
// corpus sources, often with one small edit made on one branch only, and checks that the
// written file carries what the branches changed (forms and their controls, the settings of a
// Select line), that the writer puts the elements where the platform keeps them, and that the
// modification stamp of the task headers is written as the platform writes it.
//
// Most corpus sources were exported after the newest platform version the program accepts,
// which the version rule refuses; the inputs are copied with their version lowered to the
// newest accepted one (CopyWithSupportedVersion) before any edit.
#include "side_loading.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

#ifdef VELTRANE_EXECUTABLE

const QString corpusDir = QStringLiteral(VELTRANE_CORPUS_DIR);

QString caseFile(const QString &aCase, const char *aFile)
{
    return QDir(corpusDir).filePath(QStringLiteral("cases/") + aCase + QLatin1Char('/')
                                    + QLatin1String(aFile));
}

// The one program file of the corpus projects with that name.
QString projectProgramFile(const QString &aName)
{
    const QDir projects(QDir(corpusDir).filePath(QStringLiteral("projects")));
    for (const QString &project : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = projects.filePath(project + QStringLiteral("/Source/") + aName);
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

QByteArray readProgramFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &aPath, const QByteArray &aBytes)
{
    QFile f(aPath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aBytes) == aBytes.size();
}

// One edit of a branch's text: each anchor is looked for after the one before, and the first
// From after the last anchor becomes To.
struct TextEdit
{
    QList<QByteArray> Anchors;
    QByteArray From;
    QByteArray To;
};

// Applies the edit; false when an anchor or the text is not found.
bool applyEdit(QByteArray &aText, const TextEdit &aEdit)
{
    qsizetype at = 0;
    for (const QByteArray &anchor : aEdit.Anchors) {
        at = aText.indexOf(anchor, at);
        if (at < 0)
            return false;
        at += anchor.size();
    }
    at = aText.indexOf(aEdit.From, at);
    if (at < 0)
        return false;
    aText.replace(at, aEdit.From.size(), aEdit.To);
    return true;
}

struct ProgramMergeRun
{
    int ExitCode = -1;
    QString Log;
    QString Output;
    // The inputs as handed to the program (lowered, edited).
    QString Source;
    QString Target;
    QString Ancestor;
};

// Runs veltrane SOURCE TARGET ANCESTOR OUTPUT under the C locale.
ProgramMergeRun runMerge(const QString &aFolder, const QString &aSource, const QString &aTarget,
                         const QString &aAncestor)
{
    ProgramMergeRun r;
    r.Source = aSource;
    r.Target = aTarget;
    r.Ancestor = aAncestor;
    r.Output = QDir(aFolder).filePath(QStringLiteral("merged.xml"));
    const QDir settings(QDir(aFolder).filePath(QStringLiteral("settings")));
    settings.mkpath(QStringLiteral("config"));
    settings.mkpath(QStringLiteral("system"));
    writeAll(settings.filePath(QStringLiteral("config/Corbisant 4.ini")),
             "[General]\nSourceFolderFormShownAlready=1\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), settings.filePath(QStringLiteral("system")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRANE_SUMMARY_ANSWER"), QStringLiteral("cancel"));
    // The locale under which a stamp in the machine's own date format went wrong.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VELTRANE_EXECUTABLE),
            { aSource, aTarget, aAncestor, r.Output, QStringLiteral("-merge_changes"),
              QStringLiteral("-hide_proj_info"), QStringLiteral("-no_msg") });
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Log = QString::fromUtf8(p.readAll());
    return r;
}

// The three inputs of a merge: files with an optional edit each.
struct Inputs
{
    QString Source;
    QString Target;
    QString Ancestor;
    std::optional<TextEdit> SourceEdit;
    std::optional<TextEdit> TargetEdit;
};

// Copies the inputs (version lowered), edits the copies and runs the merge. Fails the test when
// an input cannot be prepared.
ProgramMergeRun prepareAndMerge(const QString &aFolder, const Inputs &aInputs)
{
    const auto prepare
        = [&](const QString &aFile, const char *aName, const std::optional<TextEdit> &aEdit) {
              const QString folder = QDir(aFolder).filePath(QLatin1String(aName));
              QDir().mkpath(folder);
              const QString copy = side_loading::CopyWithSupportedVersion(aFile, folder);
              EXPECT_FALSE(copy.isEmpty()) << aFile.toStdString();
              if (aEdit) {
                  QByteArray text = readProgramFile(copy);
                  EXPECT_TRUE(applyEdit(text, *aEdit))
                      << aName << ": no \"" << aEdit->From.toStdString() << "\" after \""
                      << aEdit->Anchors.join(" ... ").toStdString() << "\"";
                  EXPECT_TRUE(writeAll(copy, text));
              }
              return copy;
          };
    const QString source = prepare(aInputs.Source, "source", aInputs.SourceEdit);
    const QString target = prepare(aInputs.Target, "target", aInputs.TargetEdit);
    const QString ancestor = prepare(aInputs.Ancestor, "ancestor", std::nullopt);
    return runMerge(aFolder, source, target, ancestor);
}

bool load(pugi::xml_document &aDocument, const QString &aFile)
{
    const QByteArray bytes = readProgramFile(aFile);
    return aDocument.load_buffer(bytes.constData(), std::size_t(bytes.size()));
}

pugi::xml_node select(const pugi::xml_document &aDocument, const char *aXPath)
{
    return aDocument.select_node(aXPath).node();
}

QString nodePath(pugi::xml_node aNode)
{
    QString path;
    for (pugi::xml_node n = aNode; n && n.type() == pugi::node_element; n = n.parent()) {
        QString step = QString::fromUtf8(n.name());
        if (const char *id = n.attribute("id").value(); *id)
            step += QStringLiteral("[@id=%1]").arg(QString::fromUtf8(id));
        path = QLatin1Char('/') + step + path;
    }
    return path;
}

// The first difference between two element trees (names, attributes, child elements in order),
// or an empty text when they are equal.
QString firstDifference(pugi::xml_node aWritten, pugi::xml_node aExpected)
{
    if (!aWritten || !aExpected)
        return aWritten ? QStringLiteral("in no input at this place: ") + nodePath(aWritten)
                        : QStringLiteral("missing from the output: ") + nodePath(aExpected);
    const QString here = nodePath(aWritten);
    if (std::strcmp(aWritten.name(), aExpected.name()) != 0)
        return here + QStringLiteral(": element ") + QString::fromUtf8(aExpected.name())
            + QStringLiteral(" expected");
    QStringList written;
    QStringList expected;
    for (pugi::xml_attribute a : aWritten.attributes())
        written << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    for (pugi::xml_attribute a : aExpected.attributes())
        expected << QString::fromUtf8(a.name()) + QLatin1Char('=') + QString::fromUtf8(a.value());
    written.sort();
    expected.sort();
    if (written != expected)
        return here + QStringLiteral(": attributes {") + written.join(QLatin1Char(' '))
            + QStringLiteral("} expected {") + expected.join(QLatin1Char(' ')) + QLatin1Char('}');
    pugi::xml_node w = aWritten.first_child();
    pugi::xml_node e = aExpected.first_child();
    const auto skipOther = [](pugi::xml_node &n) {
        while (n && n.type() != pugi::node_element)
            n = n.next_sibling();
    };
    for (skipOther(w), skipOther(e); w || e; w = w.next_sibling(), e = e.next_sibling()) {
        skipOther(w);
        skipOther(e);
        if (!w && !e)
            break;
        if (!w)
            return QStringLiteral("missing from the output: ") + nodePath(e);
        if (!e)
            return QStringLiteral("in no input at this place: ") + nodePath(w);
        if (const QString d = firstDifference(w, e); !d.isEmpty())
            return d;
    }
    return {};
}

// The main task's first form and the main task's Select lines.
constexpr char kMainForm[] = "/Application/ProgramsRepository/Programs/Task/TaskForms/FormEntry";

std::string selectSetting(const pugi::xml_document &aDocument, const char *aTask, int aFlowIsn,
                          const char *aSetting)
{
    const QByteArray xpath = QByteArray(aTask) + "/TaskLogic/LogicUnit/LogicLines/LogicLine/"
        + "Select[@FlowIsn='" + QByteArray::number(aFlowIsn) + "']/" + aSetting;
    const pugi::xml_node node = aDocument.select_node(xpath.constData()).node();
    return node ? node.attribute("val").value() : "(none)";
}

class ProgramMergeFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(corpusDir).isDir())
            GTEST_SKIP() << "no corpus at " << corpusDir.toStdString();
        ASSERT_TRUE(m_dir.isValid());
    }

    // Runs the merge in a folder of its own and loads the written file; fails the test when
    // nothing was written.
    bool mergeAndLoad(const QString &aName, const Inputs &aInputs, ProgramMergeRun &aRun,
                      pugi::xml_document &aOutput)
    {
        aRun = prepareAndMerge(m_dir.filePath(aName), aInputs);
        EXPECT_EQ(aRun.ExitCode, 0) << aRun.Log.toStdString();
        EXPECT_TRUE(QFileInfo::exists(aRun.Output)) << aRun.Log.toStdString();
        return aRun.ExitCode == 0 && load(aOutput, aRun.Output);
    }

    QTemporaryDir m_dir;
};

const QString kMovieTickets = QStringLiteral("sheetalmadre_MovieTicketSystem-719e1e56-Prg_41");

} // namespace

TEST_F(ProgramMergeFaults, TheTargetsFormChangesReachTheOutputWithTheToolkitIndexesInPlace)
{
    // The target branch adds controls 7 to 12 and moves controls 1 to 4; the source branch
    // leaves the form alone: the written form is the target's.
    ProgramMergeRun run;
    pugi::xml_document output;
    ASSERT_TRUE(mergeAndLoad(QStringLiteral("as_committed"),
                             { caseFile(kMovieTickets, "theirs.xml"),
                               caseFile(kMovieTickets, "ours.xml"),
                               caseFile(kMovieTickets, "base.xml"),
                               {},
                               {} },
                             run, output));
    pugi::xml_document target;
    ASSERT_TRUE(load(target, run.Target));
    EXPECT_EQ(firstDifference(select(output, kMainForm), select(target, kMainForm)), QString())
        << run.Log.toStdString();
    for (int control = 7; control <= 12; ++control)
        EXPECT_TRUE(output
                        .select_node(QByteArray(kMainForm + QByteArray("/Control[@id='")
                                                + QByteArray::number(control) + "']"))
                        .node())
            << "control " << control;

    // The changed form makes the writer number the controls that show the data view's
    // variables: each number belongs inside its Select element, once, and equals the target's.
    for (const pugi::xpath_node &line : output.select_nodes("//LogicLine"))
        EXPECT_FALSE(line.node().child("_DitIndexForToolkit"))
            << "a toolkit index on the line itself: " << nodePath(line.node()).toStdString();
    for (const pugi::xpath_node &op : output.select_nodes("//Select")) {
        int count = 0;
        for (pugi::xml_node c = op.node().child("_DitIndexForToolkit"); c;
             c = c.next_sibling("_DitIndexForToolkit"))
            ++count;
        EXPECT_LE(count, 1) << nodePath(op.node()).toStdString();
    }
    const char *mainTask = "/Application/ProgramsRepository/Programs/Task";
    for (int flowIsn : { 3, 4, 5, 6 })
        EXPECT_EQ(selectSetting(output, mainTask, flowIsn, "_DitIndexForToolkit"),
                  selectSetting(target, mainTask, flowIsn, "_DitIndexForToolkit"))
            << "FlowIsn " << flowIsn;
}

TEST_F(ProgramMergeFaults, TheSourceRenamingItsFormReachesTheOutput)
{
    // The source renames the task and its form; the target renames a variable.
    const QString name = QStringLiteral("douglasmagic_TesteVM-1f609b23-Prg_2097154");
    ProgramMergeRun run;
    pugi::xml_document output;
    ASSERT_TRUE(mergeAndLoad(QStringLiteral("form_renamed"),
                             { caseFile(name, "theirs.xml"),
                               caseFile(name, "ours.xml"),
                               caseFile(name, "base.xml"),
                               {},
                               {} },
                             run, output));
    const pugi::xml_node formName = select(output, "//TaskForms/FormEntry/PropertyList/FormName");
    EXPECT_STREQ(formName.attribute("valUnicode").value(), "Primeiro Programa___")
        << run.Log.toStdString();
    // The target's change stays as well.
    EXPECT_TRUE(select(output, "//Resource/Columns/Column[@name='Variavel']"));
}

TEST_F(ProgramMergeFaults, AControlChangedOrDeletedOnOneBranchReachesTheOutput)
{
    // The ancestor on both branches but one, which moves the first control, or deletes the
    // second one (whose variable a fourth control shows as well, through another task).
    const QString base = caseFile(kMovieTickets, "base.xml");
    const QByteArray text = readProgramFile(base);
    const QByteArray secondControl = "            <Control PDOD=\"128\" _test_id=\"6\" id=\"2\">";
    const qsizetype begin = text.indexOf(secondControl);
    const qsizetype end = text.indexOf("</Control>\n", begin);
    ASSERT_GT(begin, 0);
    ASSERT_GT(end, begin);
    const QByteArray second = text.mid(begin, end + qsizetype(strlen("</Control>\n")) - begin);
    const struct
    {
        const char *name;
        TextEdit edit;
        const char *xpath;
        const char *value;
    } cases[] = {
        { "moved",
          { { "<FormEntry" }, "<X id=\"21\" val=\"61\"/>", "<X id=\"21\" val=\"999\"/>" },
          "(//FormEntry/Control[@id='1']/PropertyList/X)[1]",
          "999" },
        { "deleted", { {}, second, {} }, "//FormEntry/Control[@id='2']", nullptr },
    };
    for (const auto &c : cases) {
        for (const bool onSource : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (onSource ? " on the source" : " on the target"));
            Inputs inputs { base, base, base, {}, {} };
            (onSource ? inputs.SourceEdit : inputs.TargetEdit) = c.edit;
            ProgramMergeRun run;
            pugi::xml_document output;
            ASSERT_TRUE(mergeAndLoad(QLatin1String(c.name) + (onSource ? "_s" : "_t"), inputs, run,
                                     output));
            pugi::xml_document changed;
            ASSERT_TRUE(load(changed, onSource ? run.Source : run.Target));
            const pugi::xml_node node = select(output, c.xpath);
            if (c.value)
                EXPECT_STREQ(node.attribute("val").value(), c.value) << run.Log.toStdString();
            else
                EXPECT_FALSE(node) << run.Log.toStdString();
            EXPECT_EQ(firstDifference(select(output, kMainForm), select(changed, kMainForm)),
                      QString());
        }
    }
}

TEST_F(ProgramMergeFaults, AFormAddedOrRemovedByOneBranchReachesTheOutput)
{
    // Each form of a task is a "TaskForms" element of its own. The second form here is a copy
    // of the first with another id and name, after it. One branch adds it to the task that has
    // one form, or removes it from the task that has both; the other branch keeps the ancestor.
    const QString oneForm = caseFile(kMovieTickets, "base.xml");
    const QByteArray text = readProgramFile(oneForm);
    const QByteArray closing = "</TaskForms>\n";
    const qsizetype begin = text.indexOf("        <TaskForms>");
    const qsizetype end = text.indexOf(closing, begin);
    ASSERT_GT(begin, 0);
    ASSERT_GT(end, begin);
    QByteArray second = text.mid(begin, end + closing.size() - begin);
    second.replace("_last_test_id=\"10\" id=\"1\"", "_last_test_id=\"10\" id=\"2\"");
    second.replace("valUnicode=\"HomePage\"", "valUnicode=\"AddedPage\"");
    ASSERT_TRUE(second.contains("id=\"2\"") && second.contains("AddedPage"));
    QByteArray both = text;
    both.insert(end + closing.size(), second);
    const QString twoForms = m_dir.filePath(QStringLiteral("two_forms.xml"));
    ASSERT_TRUE(writeAll(twoForms, both));

    const TextEdit add { { "<TaskForms>" }, closing, closing + second };
    const TextEdit remove { {}, second, {} };
    const struct
    {
        const char *name;
        QString ancestor;
        TextEdit edit;
        bool onSource;
    } cases[] = {
        { "added_on_source", oneForm, add, true },
        { "added_on_target", oneForm, add, false },
        { "removed_on_source", twoForms, remove, true },
        { "removed_on_target", twoForms, remove, false },
    };
    const char *task = "/Application/ProgramsRepository/Programs/Task";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Inputs inputs { c.ancestor, c.ancestor, c.ancestor, {}, {} };
        (c.onSource ? inputs.SourceEdit : inputs.TargetEdit) = c.edit;
        ProgramMergeRun run;
        pugi::xml_document output;
        ASSERT_TRUE(mergeAndLoad(QLatin1String(c.name), inputs, run, output));
        pugi::xml_document changed;
        ASSERT_TRUE(load(changed, c.onSource ? run.Source : run.Target));
        const pugi::xml_node written = select(output, task);
        const pugi::xml_node expected = select(changed, task);
        pugi::xml_node w = written.child("TaskForms");
        pugi::xml_node e = expected.child("TaskForms");
        for (; w || e; w = w.next_sibling("TaskForms"), e = e.next_sibling("TaskForms"))
            EXPECT_EQ(firstDifference(w, e), QString()) << run.Log.toStdString();
    }
}

TEST_F(ProgramMergeFaults, ASelectLinesOwnSettingChangedOnOneBranchReachesTheOutput)
{
    const QString movieTickets = caseFile(kMovieTickets, "base.xml");
    const QString dataView = projectProgramFile(QStringLiteral("Prg_126.xml"));
    ASSERT_FALSE(dataView.isEmpty()) << "no Prg_126.xml in the corpus projects";
    const char *mainTask = "/Application/ProgramsRepository/Programs/Task";
    const char *firstSubtask = "/Application/ProgramsRepository/Programs/Task/Task[1]";
    const struct
    {
        const char *name;
        QString file;
        TextEdit edit;
        const char *task;
        int flowIsn;
        const char *setting;
        const char *value;
    } cases[] = {
        { "toolkit_index",
          movieTickets,
          { { "<Select FieldID=\"1\" FlowIsn=\"3\"" },
            "<_DitIndexForToolkit val=\"1\"/>",
            "<_DitIndexForToolkit val=\"7\"/>" },
          mainTask,
          3,
          "_DitIndexForToolkit",
          "7" },
        { "differential_update",
          movieTickets,
          { { "<Select FieldID=\"2\" FlowIsn=\"4\"" },
            "<DIFF_UPDATE val=\"T\"/>",
            "<DIFF_UPDATE val=\"F\"/>" },
          mainTask,
          4,
          "DIFF_UPDATE",
          "F" },
        { "condition_main_task",
          dataView,
          { { "<Select FieldID=\"1\" FlowIsn=\"3\"" },
            "<Condition val=\"Y\"/>",
            "<Condition val=\"N\"/>" },
          mainTask,
          3,
          "Condition",
          "N" },
        { "condition_subtask",
          dataView,
          { { "<Task MainProgram", "<Task MainProgram", "<Select FieldID=\"1\" FlowIsn=\"3\"" },
            "<Condition val=\"Y\"/>",
            "<Condition val=\"N\"/>" },
          firstSubtask,
          3,
          "Condition",
          "N" },
    };
    for (const auto &c : cases) {
        for (const bool onSource : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (onSource ? " on the source" : " on the target"));
            Inputs inputs { c.file, c.file, c.file, {}, {} };
            (onSource ? inputs.SourceEdit : inputs.TargetEdit) = c.edit;
            ProgramMergeRun run;
            pugi::xml_document output;
            ASSERT_TRUE(mergeAndLoad(QLatin1String(c.name) + (onSource ? "_s" : "_t"), inputs, run,
                                     output));
            EXPECT_EQ(selectSetting(output, c.task, c.flowIsn, c.setting), c.value)
                << run.Log.toStdString();
        }
    }
}

TEST_F(ProgramMergeFaults, TaskHeadersAreStampedWithTheDateAsThePlatformWritesIt)
{
    const QString base = caseFile(kMovieTickets, "base.xml");
    const QDate before = QDate::currentDate();
    ProgramMergeRun run;
    pugi::xml_document output;
    ASSERT_TRUE(mergeAndLoad(
        QStringLiteral("stamp"),
        { base,
          base,
          base,
          TextEdit { { "<FormEntry" }, "<X id=\"21\" val=\"61\"/>", "<X id=\"21\" val=\"62\"/>" },
          {} },
        run, output));
    const QDate after = QDate::currentDate();
    const pugi::xpath_node_set stamps = output.select_nodes("//Task/Header/LastModified");
    ASSERT_FALSE(stamps.empty());
    for (const pugi::xpath_node &stamp : stamps) {
        const QString date = QString::fromUtf8(stamp.node().attribute("date").value());
        EXPECT_TRUE(date == before.toString(QStringLiteral("dd/MM/yyyy"))
                    || date == after.toString(QStringLiteral("dd/MM/yyyy")))
            << date.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                        .match(QString::fromUtf8(stamp.node().attribute("time").value()))
                        .hasMatch());
    }
}

#else

TEST(ProgramMergeFaults, NeedsTheProgram)
{
    GTEST_SKIP() << "the veltrane program is not built";
}

#endif
