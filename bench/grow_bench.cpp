// How the time and the memory of a whole unattended merge grow with the size of the input.
//
// Synthetic sizes are made from the corpus: the program file with the most logic lines is
// grown by repeating its main program's subtasks with fresh task ids, 1x to 64x, and each
// branch edits about 1% of the logic lines (not the same ones, so the merge has no conflict);
// the largest DataSources.xml of the cases is grown the same way, with fresh data-source ids,
// and the source branch adds a quarter as many new data sources while the target branch edits
// about 1% of them. Each size is merged by a separate "veltrane SOURCE TARGET ANCESTOR OUTPUT
// -merge_changes -hide_proj_info -no_msg" process, as a version-control client starts it; the
// elapsed and processor time and the peak resident memory of that process are printed with the
// ratio to the size before (of the processor time), so a step that grows faster than its input
// shows at a glance: a doubling of the input should about double the time, ratio 2.0; "power"
// is the exponent of the time against the bytes of the input, 1 for linear growth and 2 for
// growth with the square.
//
// The corpus files are exported after the newest version the merge accepts: the generated
// files carry the version lowered to that one.
//
// A third table grows one logic unit instead of the count of tasks: the source branch adds
// 1,000 logic lines per size to the largest unit of the same program, the target branch edits
// 1% of the lines. A step that is linear in the tasks may be quadratic in the lines of a unit.
// A fourth grows one form the same way: the source branch adds 125 controls per size. A fifth
// grows the largest Models.xml of the cases as the DataSources.xml is grown, ten copies of its
// models per size. A sixth grows the largest DataSources.xml of the projects that declares
// foreign keys the same way: every copy keeps its keys, so a step that walks every foreign key
// of a side for each data source shows.
//
//   bench_grow [--max FACTOR] [--sizes F1,F2,...] [--repeat RUNS] [--cpu N] [--callgrind]
//              [--limit SECONDS] [--kind program|logic|form|datasources|models|foreignkeys]
//              [--keep FOLDER] [--veltrane EXECUTABLE]
//
// A single doubling's ratio swings with the load of a shared machine (0.2 to 1.9 for the same
// build), so the power is also fitted over all sizes, from the medians of the processor time
// and from the instructions the merge executes in user space, counted by the processor
// (perf_event_open) where the system allows it: a count that other work does not move. Where
// it does not (a virtual machine without counters, perf_event_paranoid) the table says why, and
// --callgrind counts them under valgrind instead, once per size. The fit is said to meet the goal
// (at most 1.10, a doubling at most 2.14 times the cost) only when its standard error keeps it
// there. Each is also fitted over the sizes from half the largest up, where a cost that starts to
// grow faster only past some size shows undiluted. "faults" are the minor page faults, fitted
// the same way: each fresh page a run touched, where the system's work grows unseen by the
// instruction count.
//
// "B/B" is the peak resident memory per byte of the ancestor, "above" the same less the
// program's own start: a merge's memory goal is read there, on a build without sanitizers
// (the release preset), for example "bench_grow --kind datasources --max 256" for data-sources
// files of 10, 20 and 40 MB at 64x, 128x and 256x.
// "merge" and "write" split the run where the output's temporary file is opened: the highest
// resident memory (MiB) sampled before (the load, the merge and the writer's edits of the
// document) and from then on (the text made, written and checked against the inputs), so the
// phase that makes the peak shows.
//
// --repeat merges each size that many times, the sizes in turn round after round, so that a spell
// of other work falls on every size alike, and prints the medians; --cpu pins every process to
// one core, as does starting the benchmark under taskset. --keep writes the
// generated files to FOLDER (one sub-folder per kind and size) and leaves
// them there, to be merged again under a profiler; --veltrane measures another build of the
// program (by default the one of this build folder).
#include "process_measure.h"
#include "side_loading.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct GrownInputs
{
    QString source;
    QString target;
    QString base;
    qint64 baseBytes = 0;
    int units = 0; // logic lines or data sources of the ancestor
    int edited = 0; // edited on each branch
    int added = 0; // added by the source branch
};

QByteArray readAll(const QString &aFile)
{
    QFile f(aFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &aFile, const QByteArray &aBytes)
{
    QFile f(aFile);
    return f.open(QIODevice::WriteOnly) && f.write(aBytes) == aBytes.size();
}

// Writes the three inputs of a case into aFolder and names them in aInputs.
bool writeInputs(const QString &aFolder, const QByteArray &aBase, const QByteArray &aSource,
                 const QByteArray &aTarget, GrownInputs &aInputs)
{
    aInputs.base = QDir(aFolder).filePath(QStringLiteral("base.xml"));
    aInputs.source = QDir(aFolder).filePath(QStringLiteral("source.xml"));
    aInputs.target = QDir(aFolder).filePath(QStringLiteral("target.xml"));
    return writeAll(aInputs.base, aBase) && writeAll(aInputs.source, aSource)
        && writeAll(aInputs.target, aTarget);
}

// The corpus file read with its version lowered to one the merge accepts.
QByteArray readSupported(const QString &aFile, const QString &aScratch)
{
    QDir().mkpath(aScratch);
    return readAll(side_loading::CopyWithSupportedVersion(aFile, aScratch));
}

// Every `NAME="n"` inside aText gets aNew(n).
QByteArray mapNumbers(const QByteArray &aText, const char *aName,
                      const std::function<qint64(qint64)> &aNew)
{
    const QRegularExpression attribute(
        QStringLiteral("(\\b%1=\")(\\d+)\"").arg(QLatin1String(aName)));
    QString text = QString::fromUtf8(aText);
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = attribute.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart(2) - from);
        out += QString::number(aNew(m.captured(2).toLongLong()));
        from = m.capturedEnd(2);
    }
    out += QStringView(text).mid(from);
    return out.toUtf8();
}

// Every `NAME="n"` inside aText gets n + aOffset.
QByteArray shiftNumbers(const QByteArray &aText, const char *aName, qint64 aOffset)
{
    return mapNumbers(aText, aName, [aOffset](qint64 aNumber) { return aNumber + aOffset; });
}

// ---------------------------------------------------------------------------------------------
// Program files

// The line-based layout of an exported program: one element per line, the main program's
// subtasks start at the indentation of its children.
struct ProgramLayout
{
    QList<QByteArray> lines;
    int mainClose = -1; // the line "</Task>" of the main program
    std::vector<std::pair<int, int>> subtasks; // first and last line of each direct subtask
};

int indentOf(const QByteArray &aLine)
{
    int n = 0;
    while (n < aLine.size() && aLine[n] == ' ')
        ++n;
    return n;
}

ProgramLayout programLayout(const QByteArray &aText)
{
    ProgramLayout layout;
    layout.lines = aText.split('\n');
    int mainIndent = -1;
    for (int i = 0; i < layout.lines.size(); ++i) {
        const QByteArray t = layout.lines[i].trimmed();
        const int indent = indentOf(layout.lines[i]);
        if (mainIndent < 0) {
            if (t.startsWith("<Task "))
                mainIndent = indent;
            continue;
        }
        if (indent == mainIndent && t == "</Task>") {
            layout.mainClose = i;
            break;
        }
        if (indent == mainIndent + 2 && t.startsWith("<Task ")) {
            int j = i + 1;
            while (
                j < layout.lines.size()
                && !(indentOf(layout.lines[j]) == indent && layout.lines[j].trimmed() == "</Task>"))
                ++j;
            layout.subtasks.emplace_back(i, j);
            i = j;
        }
    }
    return layout;
}

// The `ISN_2` values (task ids) of a text, ascending, each once.
std::vector<qint64> taskIsns(const QByteArray &aText)
{
    std::vector<qint64> isns;
    const QRegularExpression isn(QStringLiteral("\\bISN_2=\"(\\d+)\""));
    for (QRegularExpressionMatchIterator it = isn.globalMatch(QString::fromUtf8(aText));
         it.hasNext();)
        isns.push_back(it.next().captured(1).toLongLong());
    std::sort(isns.begin(), isns.end());
    isns.erase(std::unique(isns.begin(), isns.end()), isns.end());
    return isns;
}

QByteArray growProgram(const QByteArray &aText, int aFactor)
{
    const ProgramLayout layout = programLayout(aText);
    if (layout.mainClose < 0 || layout.subtasks.empty())
        return {};
    QByteArray subtasks;
    for (const auto &[first, last] : layout.subtasks)
        for (int i = first; i <= last; ++i)
            subtasks += layout.lines[i] + '\n';
    const std::vector<qint64> all = taskIsns(aText);
    const std::vector<qint64> own = taskIsns(subtasks);
    const qint64 highest = all.empty() ? 0 : all.back();
    const auto ownCount = qint64(own.size());
    // Copy c numbers the subtasks' ids after the program's highest, one run of them per copy.
    // The ids stay far within the 32-bit range of a source's ids, which shifting each copy by
    // the highest id passed at 64 copies of a program whose ids reach 2^25.
    QByteArray copies;
    for (int c = 1; c < aFactor; ++c) {
        for (const auto &[first, last] : layout.subtasks) {
            QByteArray block;
            for (int i = first; i <= last; ++i)
                block += layout.lines[i] + '\n';
            copies += mapNumbers(block, "ISN_2", [&](qint64 aIsn) {
                const auto rank
                    = qint64(std::lower_bound(own.begin(), own.end(), aIsn) - own.begin());
                return highest + (c - 1) * ownCount + rank + 1;
            });
        }
    }
    const qint64 lastCopied = highest + (aFactor - 1) * ownCount;
    QByteArray out;
    for (int i = 0; i < layout.lines.size(); ++i) {
        if (i == layout.mainClose)
            out += copies;
        out += layout.lines[i];
        if (i + 1 < layout.lines.size())
            out += '\n';
    }
    // The main program's last task id covers the copies.
    const QRegularExpression lastIsn(QStringLiteral("\\bLastIsn=\"\\d+\""));
    QString text = QString::fromUtf8(out);
    text.replace(lastIsn, QStringLiteral("LastIsn=\"%1\"").arg(lastCopied));
    return text.toUtf8();
}

// One logic line in a hundred (the first editable one from each index that is aPhase modulo
// 100, in file order) replaced by a remark of the same flow id; the count of logic lines goes
// to aLines and of edited ones to aEdited.
QByteArray editLogicLines(const QByteArray &aText, int aPhase, const char *aWho, int &aLines,
                          int &aEdited)
{
    const QList<QByteArray> lines = aText.split('\n');
    const QRegularExpression flow(QStringLiteral("\\bFlowIsn=\"(\\d+)\""));
    QByteArray out;
    aLines = 0;
    aEdited = 0;
    bool pending = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        out += line;
        if (i + 1 < lines.size())
            out += '\n';
        if (line.trimmed() != "<LogicLine>")
            continue;
        const int index = aLines++;
        int end = i + 1;
        while (
            end < lines.size()
            && !(indentOf(lines[end]) == indentOf(line) && lines[end].trimmed() == "</LogicLine>"))
            ++end;
        if (index % 100 == aPhase)
            pending = true;
        if (!pending || end >= lines.size() || end == i + 1)
            continue;
        // Only operations that define nothing: a variable's line, a block or a link removed
        // would remove what hangs on it too, which is not an edit of one line.
        const QByteArray operation = lines[i + 1].trimmed();
        if (!operation.startsWith("<Update ") && !operation.startsWith("<Remark ")
            && !operation.startsWith("<CallTask ") && !operation.startsWith("<RaiseEvent "))
            continue;
        const QRegularExpressionMatch m = flow.match(QString::fromUtf8(lines[i + 1]));
        if (!m.hasMatch())
            continue;
        pending = false;
        const QByteArray pad(indentOf(line) + 2, ' ');
        out += pad + "<Remark FlowIsn=\"" + m.captured(1).toUtf8() + "\">\n";
        out += pad + "  <Type val=\"0\"/>\n";
        out += pad + "  <Text val=\"" + aWho + " edit " + QByteArray::number(index) + "\"/>\n";
        out += pad + "</Remark>\n";
        i = end - 1;
        ++aEdited;
    }
    return out;
}

GrownInputs writeProgramSize(const QByteArray &aProgram, int aFactor, const QString &aFolder)
{
    GrownInputs inputs;
    const QByteArray base = growProgram(aProgram, aFactor);
    if (base.isEmpty())
        return inputs;
    int lines = 0;
    int sourceEdits = 0;
    int targetEdits = 0;
    const QByteArray source = editLogicLines(base, 17, "source", lines, sourceEdits);
    const QByteArray target = editLogicLines(base, 67, "target", lines, targetEdits);
    if (!writeInputs(aFolder, base, source, target, inputs))
        return {};
    inputs.baseBytes = base.size();
    inputs.units = lines;
    inputs.edited = std::min(sourceEdits, targetEdits);
    return inputs;
}

// One logic unit grown by the source branch: the unit of the program with the most logic lines
// (the record-main unit, the data view, aside) gets aAdded more lines (its own updates and remarks
// repeated with fresh flow ids, after its last line); the target branch edits 1% of the program's
// lines as above.
GrownInputs writeAddedLogicSize(const QByteArray &aProgram, int aAdded, const QString &aFolder)
{
    GrownInputs inputs;
    const QList<QByteArray> lines = aProgram.split('\n');
    int bestStart = -1;
    int bestClose = -1;
    int bestCount = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].trimmed().startsWith("<LogicUnit "))
            continue;
        int count = 0;
        int j = i + 1;
        for (; j < lines.size() && lines[j].trimmed() != "</LogicUnit>"; ++j)
            count += lines[j].trimmed() == "<LogicLine>" ? 1 : 0;
        // Not the record-main unit: its lines are the task's data view, merged as a section
        // of their own.
        const bool recordMain = i + 2 < lines.size()
            && lines[i + 1].trimmed() == "<Level val=\"R\"/>"
            && lines[i + 2].trimmed() == "<Type val=\"M\"/>";
        if (count > bestCount && !recordMain) {
            bestCount = count;
            bestStart = i;
            bestClose = j;
        }
        i = j;
    }
    int logicLinesClose = -1;
    for (int j = bestStart; bestStart >= 0 && j < bestClose; ++j)
        if (lines[j].trimmed() == "</LogicLines>")
            logicLinesClose = j;
    std::vector<QByteArray> repeatable;
    for (int j = bestStart; logicLinesClose >= 0 && j < logicLinesClose; ++j) {
        if (lines[j].trimmed() != "<LogicLine>")
            continue;
        const QByteArray operation = lines[j + 1].trimmed();
        if (!operation.startsWith("<Update ") && !operation.startsWith("<Remark "))
            continue;
        QByteArray block;
        int k = j;
        for (; k < logicLinesClose && lines[k].trimmed() != "</LogicLine>"; ++k)
            block += lines[k] + '\n';
        repeatable.push_back(block + lines[k] + '\n');
        j = k;
    }
    if (repeatable.empty())
        return inputs;
    qint64 highestFlow = 0;
    const QRegularExpression flow(QStringLiteral("\\bFlowIsn=\"(\\d+)\""));
    for (QRegularExpressionMatchIterator it = flow.globalMatch(QString::fromUtf8(aProgram));
         it.hasNext();)
        highestFlow = std::max(highestFlow, it.next().captured(1).toLongLong());
    QByteArray source;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == logicLinesClose) {
            for (int c = 0; c < aAdded; ++c) {
                const QByteArray &block = repeatable[size_t(c) % repeatable.size()];
                const QRegularExpressionMatch m = flow.match(QString::fromUtf8(block));
                source += shiftNumbers(block, "FlowIsn",
                                       highestFlow + 1 + c - m.captured(1).toLongLong());
            }
        }
        source += lines[i];
        if (i + 1 < lines.size())
            source += '\n';
    }
    int units = 0;
    int edited = 0;
    const QByteArray target = editLogicLines(aProgram, 67, "target", units, edited);
    if (!writeInputs(aFolder, aProgram, source, target, inputs))
        return {};
    inputs.baseBytes = source.size();
    inputs.units = units + aAdded;
    inputs.edited = edited;
    inputs.added = aAdded;
    return inputs;
}

// One form grown by the source branch: the first form of the program gets aAdded more controls
// (its labels repeated with fresh control ids, after its last control); the target branch
// edits 1% of the logic lines as above.
GrownInputs writeAddedControlsSize(const QByteArray &aProgram, int aAdded, const QString &aFolder)
{
    GrownInputs inputs;
    const QList<QByteArray> lines = aProgram.split('\n');
    int form = -1;
    for (int i = 0; i < lines.size() && form < 0; ++i)
        if (lines[i].trimmed().startsWith("<FormEntry "))
            form = i;
    if (form < 0)
        return inputs;
    int formClose = form + 1;
    while (formClose < lines.size()
           && !(indentOf(lines[formClose]) == indentOf(lines[form])
                && lines[formClose].trimmed() == "</FormEntry>"))
        ++formClose;
    // The labels of the form: they name no variable, so a copy needs nothing else.
    std::vector<QList<QByteArray>> labels;
    int controls = 0;
    for (int i = form + 1; i < formClose; ++i) {
        if (!lines[i].trimmed().startsWith("<Control ")
            || indentOf(lines[i]) != indentOf(lines[form]) + 2)
            continue;
        ++controls;
        int end = i + 1;
        while (end < formClose
               && !(indentOf(lines[end]) == indentOf(lines[i])
                    && lines[end].trimmed() == "</Control>"))
            ++end;
        if (i + 1 < formClose && lines[i + 1].contains("CTRL_RICH_CLIENT_LABEL"))
            labels.push_back(lines.mid(i, end - i + 1));
        i = end;
    }
    if (labels.empty() || formClose >= lines.size())
        return inputs;
    const QRegularExpression ids(QStringLiteral("_test_id=\"\\d+\" id=\"\\d+\""));
    const QRegularExpression last(QStringLiteral("_last_isn=\"\\d+\" _last_test_id=\"\\d+\""));
    const int firstId = 100000;
    QByteArray source;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == formClose) {
            for (int c = 0; c < aAdded; ++c) {
                const QList<QByteArray> &label = labels[size_t(c) % labels.size()];
                source += QString::fromUtf8(label.front())
                              .replace(ids,
                                       QStringLiteral("_test_id=\"%1\" id=\"%1\"").arg(firstId + c))
                              .toUtf8()
                    + '\n';
                for (int k = 1; k < label.size(); ++k)
                    source += label[k] + '\n';
            }
        }
        source += i == form
            ? QString::fromUtf8(lines[i])
                  .replace(
                      last,
                      QStringLiteral("_last_isn=\"%1\" _last_test_id=\"%1\"").arg(firstId + aAdded))
                  .toUtf8()
            : lines[i];
        if (i + 1 < lines.size())
            source += '\n';
    }
    int logicLines = 0;
    int edited = 0;
    const QByteArray target = editLogicLines(aProgram, 67, "target", logicLines, edited);
    if (!writeInputs(aFolder, aProgram, source, target, inputs))
        return {};
    inputs.baseBytes = source.size();
    inputs.units = controls + aAdded;
    inputs.edited = edited;
    inputs.added = aAdded;
    return inputs;
}

// ---------------------------------------------------------------------------------------------
// DataSources.xml and Models.xml: a list of items, each an element of its own with an id

struct DataSourceLayout
{
    QByteArray head; // up to the first item
    std::vector<QByteArray> objects; // each "<DataObject ...>...</DataObject>" (or "<Object ")
    std::vector<QByteArray> gaps; // the text after each item
};

// The items are the elements aTag (not nested in one another).
DataSourceLayout dataSourceLayout(const QByteArray &aText,
                                  const QByteArray &aTag = QByteArrayLiteral("DataObject"))
{
    const QByteArray open = "<" + aTag + " ";
    const QByteArray closeTag = "</" + aTag + ">";
    DataSourceLayout layout;
    qsizetype at = aText.indexOf(open);
    if (at < 0)
        return layout;
    layout.head = aText.left(at);
    while (at >= 0) {
        const qsizetype close = aText.indexOf(closeTag, at);
        if (close < 0)
            return {};
        const qsizetype end = close + closeTag.size();
        layout.objects.push_back(aText.mid(at, end - at));
        const qsizetype next = aText.indexOf(open, end);
        layout.gaps.push_back(aText.mid(end, (next < 0 ? aText.size() : next) - end));
        at = next;
    }
    return layout;
}

// Copy aCopy of an item: a fresh id, and the names aNames (attributes of its tag) of its own.
QByteArray freshDataSource(const QByteArray &aObject, int aCopy, qint64 aStride,
                           std::initializer_list<const char *> aNames
                           = { "name=\"", "PhysicalName=\"" })
{
    const qsizetype tagEnd = aObject.indexOf('>');
    QByteArray tag = shiftNumbers(aObject.left(tagEnd), "id", aCopy * aStride);
    const QByteArray suffix = " " + QByteArray::number(aCopy);
    for (const char *name : aNames) {
        const qsizetype n = tag.indexOf(QByteArray(" ") + name);
        if (n < 0)
            continue;
        const qsizetype closing = tag.indexOf('"', n + 1 + qsizetype(std::strlen(name)));
        tag.insert(closing, suffix);
    }
    return tag + aObject.mid(tagEnd);
}

qint64 dataSourceStride(const DataSourceLayout &aLayout)
{
    // Data-source and model ids carry the developer in the high bits; the copies stay below the
    // next one.
    qint64 highest = 0;
    const QRegularExpression id(QStringLiteral("\\bid=\"(\\d+)\""));
    for (const QByteArray &o : aLayout.objects) {
        const QRegularExpressionMatch m = id.match(QString::fromUtf8(o.left(o.indexOf('>'))));
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toLongLong() & 0xFFFFF);
    }
    return highest + 1;
}

QByteArray joinDataSources(const DataSourceLayout &aLayout, const std::vector<QByteArray> &aObjects,
                           qint64 aLastIsn)
{
    QByteArray out = aLayout.head;
    const QRegularExpression lastIsn(QStringLiteral("<LastIsn val=\"\\d+\"/>"));
    out = QString::fromUtf8(out)
              .replace(lastIsn, QStringLiteral("<LastIsn val=\"%1\"/>").arg(aLastIsn))
              .toUtf8();
    const QByteArray between = aLayout.gaps.size() > 1 ? aLayout.gaps.front() : QByteArray("\n");
    for (size_t i = 0; i < aObjects.size(); ++i) {
        out += aObjects[i];
        out += i + 1 < aObjects.size() ? between : aLayout.gaps.back();
    }
    return out;
}

// A repository file grown from its own items: aCopies copies of every item with fresh ids and the
// names aNames of their own; the source branch adds a quarter as many items with ids after all
// of the base's, and the target branch renames (attribute aRenamed) every hundredth item.
GrownInputs writeGrownRepository(const DataSourceLayout &aLayout, int aCopies,
                                 std::initializer_list<const char *> aNames,
                                 const QByteArray &aRenamed, const QString &aFolder)
{
    GrownInputs inputs;
    if (aLayout.objects.empty())
        return inputs;
    const qint64 stride = dataSourceStride(aLayout);
    const int perCopy = int(aLayout.objects.size());
    std::vector<QByteArray> base;
    for (int c = 0; c < aCopies; ++c)
        for (const QByteArray &o : aLayout.objects)
            base.push_back(c == 0 ? o : freshDataSource(o, c, stride, aNames));
    std::vector<QByteArray> source = base;
    const int added = std::max<int>(1, int(base.size() / 4));
    for (int i = 0; i < added; ++i)
        source.push_back(freshDataSource(aLayout.objects[size_t(i) % aLayout.objects.size()],
                                         aCopies + i / perCopy, stride, aNames));
    std::vector<QByteArray> target = base;
    int edited = 0;
    const QByteArray renamed = " " + aRenamed + "=\"";
    for (size_t i = 12; i < target.size(); i += 100) {
        QByteArray &o = target[i];
        const qsizetype n = o.indexOf(renamed);
        if (n < 0 || n > o.indexOf('>'))
            continue;
        o.insert(o.indexOf('"', n + renamed.size()), "_target");
        ++edited;
    }
    const qint64 lastBase = stride * aCopies;
    const qint64 lastSource = stride * (aCopies + (added + perCopy - 1) / perCopy);
    const QByteArray baseText = joinDataSources(aLayout, base, lastBase);
    if (!writeInputs(aFolder, baseText, joinDataSources(aLayout, source, lastSource),
                     joinDataSources(aLayout, target, lastBase), inputs))
        return {};
    inputs.baseBytes = baseText.size();
    inputs.units = int(base.size());
    inputs.edited = edited;
    inputs.added = added;
    return inputs;
}

// DataSources.xml grown by its data sources; the target renames physical tables.
GrownInputs writeDataSourceSize(const QByteArray &aDataSources, int aFactor, const QString &aFolder)
{
    return writeGrownRepository(dataSourceLayout(aDataSources), aFactor,
                                { "name=\"", "PhysicalName=\"" }, "PhysicalName", aFolder);
}

// Models.xml grown by repeating its models with fresh ids, ten copies per size, so that sizes
// 8x to 64x are 4 to 32 MB for the corpus file; the target renames models.
GrownInputs writeModelsSize(const QByteArray &aModels, int aFactor, const QString &aFolder)
{
    return writeGrownRepository(dataSourceLayout(aModels, QByteArrayLiteral("Object")),
                                10 * aFactor, { "name=\"", "Public=\"" }, "name", aFolder);
}

// ---------------------------------------------------------------------------------------------
// Running the merge

struct RunResult
{
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of the merge process
    long peakKiB = 0;
    // The highest resident memory sampled before the output's temporary file was opened (the
    // load, the merge and the writer's edits) and from then on (the text made, written and
    // checked): which of the two the peak lies in. Sampled every few milliseconds, so a little
    // under the peak.
    long mergeKiB = 0;
    long writeKiB = 0;
    long pageFaults = 0; // minor faults: each fresh page the process touched
    long long instructions = -1; // user-space instructions, -1 where they cannot be counted
    std::string notCounted; // why the instructions were not counted
    int exitCode = -1; // -1: killed at the time limit or did not start
    bool timedOut = false;
};

// The measuring process: started fresh (small), it forks the merge, waits for it and prints
// "exit seconds cpu-seconds peak-KiB timed-out merge-KiB write-KiB faults instructions why".
// The peak of a process started straight from the benchmark would count the benchmark's own
// memory: a child's peak starts at its parent's size.
int measureChild(char **aCommand, double aLimitSeconds)
{
    // The output is the fourth file after the program; a run without files writes none.
    int arguments = 0;
    while (aCommand[arguments] != nullptr)
        ++arguments;
    const std::string temporaryOutput = arguments > 4 && aCommand[4][0] != '-'
        ? bench_process::temporaryOutputPrefix(aCommand[4])
        : std::string();
    QElapsedTimer timer;
    timer.start();
    bench_process::InstructionCount counter;
    const pid_t pid = bench_process::startSilencedCounted(aCommand, counter);
    if (pid < 0)
        return 1;
    int status = 0;
    rusage usage {};
    bool timedOut = false;
    bool writing = false;
    long mergeKiB = 0;
    long writeKiB = 0;
    for (;;) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            break;
        if (double(timer.elapsed()) / 1000.0 > aLimitSeconds) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            timedOut = true;
            break;
        }
        writing = writing || bench_process::holdsFileStartingWith(pid, temporaryOutput);
        long &phase = writing ? writeKiB : mergeKiB;
        phase = std::max(phase, bench_process::residentKiB(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double cpu = bench_process::cpuSeconds(usage);
    const long long instructions = bench_process::instructionsCounted(counter);
    std::printf("%d %.4f %.4f %ld %d %ld %ld %ld %lld %s\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : -1, double(timer.nsecsElapsed()) / 1e9,
                cpu, usage.ru_maxrss, timedOut ? 1 : 0, mergeKiB, writeKiB, usage.ru_minflt,
                instructions, counter.why.c_str());
    return 0;
}

// One veltrane process given the files (none for the program's base) and the switches of an
// unattended run, measured by a measuring process of its own. aWrapper (a profiler's command
// line) runs the program where given.
RunResult runVeltrane(const QString &aVeltrane, const QStringList &aFiles, const QString &aSettings,
                      double aLimitSeconds, const std::vector<std::string> &aWrapper = {})
{
    RunResult result;
    std::vector<std::string> args = { QCoreApplication::applicationFilePath().toStdString(),
                                      "--measure", std::to_string(aLimitSeconds) };
    args.insert(args.end(), aWrapper.begin(), aWrapper.end());
    args.push_back(aVeltrane.toStdString());
    for (const QString &file : aFiles)
        args.push_back(file.toStdString());
    for (const char *option : { "-merge_changes", "-hide_proj_info", "-no_msg" })
        args.push_back(option);
    const std::vector<std::string> env = bench_process::programEnvironment(aSettings, true);
    const std::optional<std::string> report = bench_process::runAndRead(args, env);
    if (!report)
        return result;
    int timedOut = 0;
    int consumed = 0;
    if (std::sscanf(report->c_str(), "%d %lf %lf %ld %d %ld %ld %ld %lld%n", &result.exitCode,
                    &result.seconds, &result.cpuSeconds, &result.peakKiB, &timedOut,
                    &result.mergeKiB, &result.writeKiB, &result.pageFaults, &result.instructions,
                    &consumed)
        != 9)
        return RunResult {};
    result.notCounted
        = QString::fromStdString(report->substr(size_t(consumed))).trimmed().toStdString();
    result.timedOut = timedOut != 0;
    if (result.timedOut)
        result.exitCode = -1;
    return result;
}

RunResult runMerge(const QString &aVeltrane, const GrownInputs &aInputs, const QString &aOutput,
                   const QString &aSettings, double aLimitSeconds,
                   const std::vector<std::string> &aWrapper = {})
{
    return runVeltrane(aVeltrane, { aInputs.source, aInputs.target, aInputs.base, aOutput },
                       aSettings, aLimitSeconds, aWrapper);
}

// The instructions of one run counted by callgrind (valgrind's instruction counter), for a
// machine without a hardware counter: the same on every run, at tens of times the run's time.
// -1 when valgrind is missing or the run failed.
long long callgrindInstructions(const QString &aVeltrane, const QStringList &aFiles,
                                const QString &aSettings, double aLimitSeconds,
                                const QString &aProfile)
{
    QFile::remove(aProfile);
    const RunResult run = runVeltrane(
        aVeltrane, aFiles, aSettings, aLimitSeconds,
        { "valgrind", "--tool=callgrind", "--callgrind-out-file=" + aProfile.toStdString() });
    if (run.timedOut)
        return -1;
    QFile profile(aProfile);
    if (!profile.open(QIODevice::ReadOnly))
        return -1;
    while (!profile.atEnd()) {
        const QByteArray line = profile.readLine().trimmed();
        if (line.startsWith("totals:") || line.startsWith("summary:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

QString programWithMostLogicLines()
{
    QString best;
    int bestLines = -1;
    QDirIterator it(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"),
                    { QStringLiteral("Prg_*.xml") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const int lines = int(readAll(file).count("<LogicLine>"));
        if (lines > bestLines) {
            bestLines = lines;
            best = file;
        }
    }
    return best;
}

// The ancestor of the largest corpus case of a repository file (aKind: "DataSources",
// "Models").
QString largestRepositoryCase(const char *aKind)
{
    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    QString best;
    qint64 bestBytes = -1;
    for (const QString &name : cases.entryList({ QStringLiteral("*-") + QLatin1String(aKind) },
                                               QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = cases.filePath(name + QStringLiteral("/base.xml"));
        const qint64 bytes = QFileInfo(base).size();
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = base;
        }
    }
    return best;
}

// The largest DataSources.xml of the corpus projects that declares a foreign key.
QString largestDataSourcesWithForeignKeys()
{
    QString best;
    qint64 bestBytes = -1;
    QDirIterator it(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"),
                    { QStringLiteral("DataSources.xml") }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const qint64 bytes = QFileInfo(file).size();
        if (bytes <= bestBytes)
            continue;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly) || !in.readAll().contains("<ForeignKeys>"))
            continue;
        bestBytes = bytes;
        best = file;
    }
    return best;
}

using SizeWriter = std::function<GrownInputs(int aFactor, const QString &aFolder)>;

// The median of some values (of an even count, the mean of the middle two); 0 for none.
template<typename T> double median(std::vector<T> aValues)
{
    if (aValues.empty())
        return 0;
    std::sort(aValues.begin(), aValues.end());
    const size_t middle = aValues.size() / 2;
    return aValues.size() % 2 ? double(aValues[middle])
                              : (double(aValues[middle - 1]) + double(aValues[middle])) / 2;
}

// The power of a growth: the slope of the least-squares line through (log bytes, log cost)
// and its standard error, which says how far the points stray from a line. A slope of 1 grows
// linearly, 2 with the square.
struct FittedPower
{
    double power = 0;
    double error = 0;
    size_t points = 0;
};

FittedPower fitPower(const std::vector<std::pair<double, double>> &aPoints)
{
    FittedPower fit;
    fit.points = aPoints.size();
    if (aPoints.size() < 3)
        return fit;
    double meanX = 0;
    double meanY = 0;
    for (const auto &[x, y] : aPoints) {
        meanX += std::log(x) / double(aPoints.size());
        meanY += std::log(y) / double(aPoints.size());
    }
    double xy = 0;
    double xx = 0;
    for (const auto &[x, y] : aPoints) {
        xy += (std::log(x) - meanX) * (std::log(y) - meanY);
        xx += (std::log(x) - meanX) * (std::log(x) - meanX);
    }
    if (xx <= 0)
        return fit;
    fit.power = xy / xx;
    double residuals = 0;
    for (const auto &[x, y] : aPoints) {
        const double r = std::log(y) - meanY - fit.power * (std::log(x) - meanX);
        residuals += r * r;
    }
    fit.error = std::sqrt(residuals / double(aPoints.size() - 2) / xx);
    return fit;
}

// What the growth should stay within: a doubling of the input at most 2^1.1 times the cost.
constexpr double kLinearGoal = 1.10;

void printFit(const char *aWhat, const char *aOver, const FittedPower &aFit)
{
    // Met only where the line stays within the goal by its own standard error as well: a figure
    // under the goal that could as well lie over it says nothing.
    const char *verdict = aFit.power + aFit.error <= kLinearGoal ? "met"
        : aFit.power - aFit.error > kLinearGoal                  ? "NOT met"
                                                                 : "not shown (within its error)";
    std::printf("power of %s over %s: %.3f +- %.3f, goal at most %.2f: %s\n", aWhat, aOver,
                aFit.power, aFit.error, kLinearGoal, verdict);
}

// aPoints: (bytes, cost above the start), ascending by bytes.
void printFittedPower(const char *aWhat, const std::vector<std::pair<double, double>> &aPoints)
{
    if (aPoints.size() < 3) {
        std::printf("power of %s: too few sizes to fit (%zu; three at least)\n", aWhat,
                    aPoints.size());
        return;
    }
    printFit(aWhat, qPrintable(QStringLiteral("%1 sizes").arg(aPoints.size())), fitPower(aPoints));
    // A cost that starts to grow faster only past some size (the heap outgrowing what was set
    // up for it) shows in the largest doubling, and the line through every size dilutes it:
    // the sizes from half the largest up are fitted on their own.
    std::vector<std::pair<double, double>> top;
    for (const auto &point : aPoints)
        // (a hair under half: the grown files are not exactly in proportion)
        if (2.05 * point.first >= aPoints.back().first)
            top.push_back(point);
    if (top.size() >= 3 && top.size() < aPoints.size())
        printFit(aWhat,
                 qPrintable(QStringLiteral("the largest doubling (%1 sizes)").arg(top.size())),
                 fitPower(top));
}

struct GrowthOptions
{
    std::vector<int> sizes; // the factors, ascending
    double limit = 300;
    int repeats = 1;
    bool callgrind = false; // count instructions under valgrind where no counter is given
    QString veltrane;
    QString settings;
    RunResult base; // the program's start: medians of its runs
};

void growthTable(const char *aTitle, const char *aUnit, const SizeWriter &aWrite,
                 const GrowthOptions &aOptions, const QString &aWork)
{
    std::printf("\n%s\n", aTitle);
    // Every size's inputs first, then the sizes merged in turn, round after round: a spell of
    // other work on the machine then falls on every size alike instead of on one size's runs.
    std::vector<int> factors;
    std::vector<GrownInputs> inputs;
    for (const int factor : aOptions.sizes) {
        const QString folder = QDir(aWork).filePath(QStringLiteral("x%1").arg(factor));
        QDir().mkpath(folder);
        GrownInputs grown = aWrite(factor, folder);
        if (grown.base.isEmpty()) {
            std::printf("%5dx  the inputs could not be generated\n", factor);
            break;
        }
        factors.push_back(factor);
        inputs.push_back(grown);
    }
    const auto outputOf = [&](size_t aSize) {
        return QDir(QFileInfo(inputs[aSize].base).path()).filePath(QStringLiteral("merged.xml"));
    };
    std::vector<std::vector<RunResult>> runs(factors.size());
    // The sizes run, and those shown: a size that ran out of time is shown, and neither it nor
    // any larger size runs again.
    size_t running = factors.size();
    size_t sizes = factors.size();
    for (int round = 0; round < aOptions.repeats && running > 0; ++round) {
        // Every other round runs the sizes from the largest down, so that load that builds up or
        // dies away during a round does not always fall on the same end of the sizes.
        std::vector<size_t> order(running);
        for (size_t k = 0; k < running; ++k)
            order[k] = round % 2 == 1 ? running - 1 - k : k;
        for (const size_t i : order) {
            if (i >= running)
                continue;
            RunResult r = runMerge(aOptions.veltrane, inputs[i], outputOf(i), aOptions.settings,
                                   aOptions.limit);
            runs[i].push_back(r);
            if (r.timedOut) {
                running = i;
                sizes = i + 1;
                for (size_t larger = sizes; larger < runs.size(); ++larger)
                    runs[larger].clear();
            }
        }
    }
    std::vector<long long> profiled(factors.size(), -1);
    const bool counted = !runs.empty() && !runs.front().empty()
        && runs.front().front().instructions >= 0 && aOptions.base.instructions >= 0;
    if (!counted && aOptions.callgrind) {
        for (size_t i = 0; i < sizes && !runs[i].back().timedOut; ++i)
            profiled[i] = callgrindInstructions(
                aOptions.veltrane,
                { inputs[i].source, inputs[i].target, inputs[i].base, outputOf(i) },
                aOptions.settings, aOptions.limit * 100,
                QDir(aWork).filePath(QStringLiteral("x%1/callgrind.out").arg(factors[i])));
    }

    std::printf("%6s %10s %8s %6s %6s %8s %8s %6s %6s %6s %8s %9s %8s %7s %6s %6s %6s %6s %6s "
                "%5s\n",
                "size", "bytes", aUnit, "edits", "added", "seconds", "cpu s", "spread", "ratio",
                "power", "faults", "instr G", "peak MiB", "ratio", "B/B", "above", "merge", "write",
                "runs", "exit");
    double lastCpu = 0;
    double lastPeak = 0;
    double lastBytes = 0;
    // Each size's bytes against its cost less the program's own start, for the power over all
    // sizes: a single doubling swings with the machine's load, the line through every size much
    // less, and the instructions not at all.
    std::vector<std::pair<double, double>> cpuGrowth;
    std::vector<std::pair<double, double>> fastestGrowth;
    std::vector<std::pair<double, double>> faultGrowth;
    std::vector<std::pair<double, double>> instructionGrowth;
    for (size_t i = 0; i < sizes; ++i) {
        const std::vector<RunResult> &all = runs[i];
        std::vector<double> seconds;
        std::vector<double> cpus;
        std::vector<long> peaks;
        std::vector<long> merges;
        std::vector<long> writes;
        std::vector<long> faults;
        std::vector<long long> instructions;
        bool timedOut = false;
        int exitCode = all.front().exitCode;
        for (const RunResult &r : all) {
            timedOut = timedOut || r.timedOut;
            exitCode = r.exitCode != 0 ? r.exitCode : exitCode;
            if (r.timedOut)
                continue;
            seconds.push_back(r.seconds);
            cpus.push_back(r.cpuSeconds);
            peaks.push_back(r.peakKiB);
            merges.push_back(r.mergeKiB);
            writes.push_back(r.writeKiB);
            faults.push_back(r.pageFaults);
            if (r.instructions >= 0)
                instructions.push_back(r.instructions);
        }
        const double bytes = double(inputs[i].baseBytes);
        const double cpu = median(cpus);
        const double peakKiB = median(peaks);
        const double peak = peakKiB / 1024.0;
        const double instructionCount = !instructions.empty() ? median(instructions)
            : profiled[i] >= 0                                ? double(profiled[i])
                                                              : -1;
        char spread[16] = "";
        char cpuRatio[16] = "";
        char power[16] = "";
        char peakRatio[16] = "";
        char instructionText[16] = "";
        if (cpus.size() > 1)
            // How far the runs of the size strayed: the slowest against the fastest.
            std::snprintf(spread, sizeof spread, "%.0f%%",
                          100.0 * (*std::max_element(cpus.begin(), cpus.end()))
                                  / std::max(1e-9, *std::min_element(cpus.begin(), cpus.end()))
                              - 100.0);
        if (lastCpu > 0 && cpu > 0) {
            // Of the processor time, which other work on the machine disturbs less than the
            // elapsed time. The power is the exponent of that time against the input: 1 grows
            // linearly, 2 with the square.
            std::snprintf(cpuRatio, sizeof cpuRatio, "%.2f", cpu / lastCpu);
            std::snprintf(power, sizeof power, "%.2f",
                          std::log(cpu / lastCpu) / std::log(bytes / lastBytes));
        }
        if (lastPeak > 0 && peak > 0)
            std::snprintf(peakRatio, sizeof peakRatio, "%.2f", peak / lastPeak);
        if (instructionCount >= 0)
            std::snprintf(instructionText, sizeof instructionText, "%.3f", instructionCount / 1e9);
        std::printf("%5dx %10lld %8d %6d %6d %8.2f %8.2f %6s %6s %6s %8.0f %9s %8.1f %7s %6.1f "
                    "%6.1f %6.1f %6.1f %6zu %5s\n",
                    factors[i], inputs[i].baseBytes, inputs[i].units, inputs[i].edited,
                    inputs[i].added, median(seconds), cpu, spread, cpuRatio, power, median(faults),
                    instructionText, peak, peakRatio, peakKiB * 1024.0 / bytes,
                    (peakKiB - double(aOptions.base.peakKiB)) * 1024.0 / bytes,
                    median(merges) / 1024.0, median(writes) / 1024.0, cpus.size(),
                    timedOut ? "limit" : qPrintable(QString::number(exitCode)));
        std::fflush(stdout);
        if (cpus.empty())
            break;
        if (cpu > aOptions.base.cpuSeconds)
            cpuGrowth.emplace_back(bytes, cpu - aOptions.base.cpuSeconds);
        if (const double pageFaults = median(faults); pageFaults > double(aOptions.base.pageFaults))
            faultGrowth.emplace_back(bytes, pageFaults - double(aOptions.base.pageFaults));
        // Other work on the machine only ever adds time: the fastest of the runs is the one it
        // disturbed least.
        if (const double fastest = *std::min_element(cpus.begin(), cpus.end());
            fastest > aOptions.base.cpuSeconds)
            fastestGrowth.emplace_back(bytes, fastest - aOptions.base.cpuSeconds);
        if (instructionCount > double(aOptions.base.instructions)
            && aOptions.base.instructions >= 0)
            instructionGrowth.emplace_back(bytes,
                                           instructionCount - double(aOptions.base.instructions));
        lastCpu = cpu;
        lastPeak = peak;
        lastBytes = bytes;
    }
    std::printf("(medians of the runs; spread: the slowest run's processor time over the "
                "fastest's; costs above the start: %.3f s, %ld faults, %s instructions)\n",
                aOptions.base.cpuSeconds, aOptions.base.pageFaults,
                aOptions.base.instructions >= 0
                    ? qPrintable(QString::number(double(aOptions.base.instructions) / 1e9, 'f', 3)
                                 + QStringLiteral(" G"))
                    : "no");
    printFittedPower("the processor time (medians)", cpuGrowth);
    if (aOptions.repeats > 1)
        printFittedPower("the processor time (fastest runs)", fastestGrowth);
    // The system's work for fresh memory (a page cleared at each fault), which the instruction
    // count does not see.
    printFittedPower("the page faults", faultGrowth);
    if (!instructionGrowth.empty())
        printFittedPower(counted ? "the instructions" : "the instructions (callgrind)",
                         instructionGrowth);
    else if (aOptions.callgrind)
        std::printf("power of the instructions: valgrind did not count them\n");
    else
        std::printf("power of the instructions: not counted (%s); --callgrind counts them "
                    "under valgrind\n",
                    aOptions.base.notCounted.empty() ? "no counter"
                                                     : aOptions.base.notCounted.c_str());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], "--measure") == 0)
        return measureChild(argv + 3, std::atof(argv[2]));
    QCoreApplication app(argc, argv);
    int max = 64;
    QString sizes;
    int cpu = -1;
    GrowthOptions options;
    QString kind;
    QString keep;
    options.veltrane = QStringLiteral(VELTRANE_EXECUTABLE);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == QStringLiteral("--help") || args[i] == QStringLiteral("-h")) {
            std::printf(
                "%s",
                "bench_grow [--max FACTOR] [--sizes F1,F2,...] [--repeat RUNS] [--cpu N]\n"
                "           [--callgrind] [--limit SECONDS]\n"
                "           [--kind program|logic|form|datasources|models|foreignkeys]\n"
                "           [--keep FOLDER] [--veltrane EXECUTABLE]\n"
                "How a whole unattended merge grows with its input: each size merged by a\n"
                "veltrane process of its own, sizes 1x, 2x, 4x ... up to --max (64), or the\n"
                "factors of --sizes. --repeat merges every size that many times, the sizes\n"
                "in turn round after round, and prints medians; --cpu pins every process to\n"
                "one core. The power of the growth (1 linear, 2 square) is fitted over all\n"
                "sizes from the processor time and from the user-space instructions, which\n"
                "the machine's load does not move; where the system gives no instruction\n"
                "counter it says so, and --callgrind counts them under valgrind (slowly).\n"
                "The goal is at most 1.10 per doubling. For the foreign-key growth:\n"
                "  bench_grow --kind foreignkeys --sizes 1,2,3,4,6,8,12,16 --repeat 5 --cpu 2\n");
            return 0;
        }
        if (args[i] == QStringLiteral("--callgrind")) {
            options.callgrind = true;
            continue;
        }
        if (args[i] == QStringLiteral("--max"))
            max = value.toInt();
        else if (args[i] == QStringLiteral("--sizes"))
            sizes = value;
        else if (args[i] == QStringLiteral("--limit"))
            options.limit = value.toDouble();
        else if (args[i] == QStringLiteral("--repeat"))
            options.repeats = std::max(1, value.toInt());
        else if (args[i] == QStringLiteral("--cpu"))
            cpu = value.toInt();
        else if (args[i] == QStringLiteral("--kind"))
            kind = value;
        else if (args[i] == QStringLiteral("--keep"))
            keep = value;
        else if (args[i] == QStringLiteral("--veltrane"))
            options.veltrane = value;
        else {
            std::printf("unknown argument %s (--help lists them)\n", qPrintable(args[i]));
            return 1;
        }
        ++i;
    }
    if (sizes.isEmpty()) {
        for (int factor = 1; factor <= max; factor *= 2)
            options.sizes.push_back(factor);
    } else {
        for (const QString &factor : sizes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (factor.toInt() < 1) {
                std::printf("--sizes takes whole factors of 1 or more: %s\n", qPrintable(sizes));
                return 1;
            }
            options.sizes.push_back(factor.toInt());
        }
        std::sort(options.sizes.begin(), options.sizes.end());
        options.sizes.erase(std::unique(options.sizes.begin(), options.sizes.end()),
                            options.sizes.end());
    }
    if (cpu >= 0) {
        // Every process started from here on inherits the one core: the merges then never move
        // between cores, and the benchmark's own sampling waits its turn beside them.
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) {
            std::printf("cannot pin to core %d: %s\n", cpu, std::strerror(errno));
            return 1;
        }
    }
    if (!QFileInfo(QStringLiteral(VELTRANE_CORPUS_DIR "/projects")).isDir()) {
        std::printf("no corpus at %s\n", VELTRANE_CORPUS_DIR);
        return 0;
    }
    if (!QFileInfo(options.veltrane).isExecutable()) {
        std::printf("build the veltrane target first: %s\n", qPrintable(options.veltrane));
        return 1;
    }
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    const QString work = keep.isEmpty() ? temporary.path() : keep;
    options.settings = temporary.filePath(QStringLiteral("settings"));
    QDir().mkpath(options.settings + QStringLiteral("/system"));
    QDir().mkpath(options.settings + QStringLiteral("/user"));
    writeAll(options.settings + QStringLiteral("/system/Corbisant 4.ini"), "[General]\n");
    std::printf("each size merged by one veltrane process (-merge_changes)%s; ratio: to the size "
                "before; B/B: peak bytes per byte of ancestor; above: the same above the "
                "program's base\n",
                cpu >= 0 ? qPrintable(QStringLiteral(", pinned to core %1").arg(cpu)) : "");
    // The program's base: veltrane started with no input files (it says so and ends); the
    // median of at least five runs, as its cost is taken off every size's.
    {
        std::vector<double> cpus;
        std::vector<long> peaks;
        std::vector<long> faults;
        std::vector<long long> instructions;
        for (int run = 0; run < std::max(options.repeats, 5); ++run) {
            const RunResult r = runVeltrane(options.veltrane, {}, options.settings, options.limit);
            cpus.push_back(r.cpuSeconds);
            peaks.push_back(r.peakKiB);
            faults.push_back(r.pageFaults);
            if (r.instructions >= 0)
                instructions.push_back(r.instructions);
            options.base.notCounted = r.notCounted;
        }
        options.base.cpuSeconds = median(cpus);
        options.base.peakKiB = long(median(peaks));
        options.base.pageFaults = long(median(faults));
        options.base.instructions = instructions.empty() ? -1 : (long long)median(instructions);
        if (instructions.empty() && options.callgrind)
            options.base.instructions
                = callgrindInstructions(options.veltrane, {}, options.settings, options.limit * 100,
                                        temporary.filePath(QStringLiteral("base.callgrind")));
    }
    const QString notCounted = QString::fromStdString(options.base.notCounted);
    std::printf(
        "base: veltrane without input files, peak %.1f MiB, cpu %.3f s, instructions %s\n",
        double(options.base.peakKiB) / 1024.0, options.base.cpuSeconds,
        qPrintable(
            options.base.instructions < 0
                ? QStringLiteral("not counted (%1)").arg(notCounted)
                : QString::number(double(options.base.instructions) / 1e9, 'f', 3)
                    + (notCounted.isEmpty()
                           ? QStringLiteral(" G")
                           : QStringLiteral(" G by callgrind (no counter: %1)").arg(notCounted))));

    if (kind.isEmpty() || kind == QStringLiteral("program")) {
        const QString file = programWithMostLogicLines();
        const QByteArray program = readSupported(file, temporary.filePath(QStringLiteral("p")));
        std::printf("\nprogram %s\n",
                    qPrintable(QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).relativeFilePath(file)));
        growthTable(
            "program: subtasks repeated, 1% of the logic lines edited on each branch", "lines",
            [&](int f, const QString &d) { return writeProgramSize(program, f, d); }, options,
            work + QStringLiteral("/program"));
    }
    if (kind.isEmpty() || kind == QStringLiteral("logic")) {
        const QString file = programWithMostLogicLines();
        const QByteArray program = readSupported(file, temporary.filePath(QStringLiteral("l")));
        growthTable(
            "one logic unit: the source branch adds 1,000 lines per size, the target "
            "edits 1% (bytes: of the source branch)",
            "lines",
            [&](int f, const QString &d) { return writeAddedLogicSize(program, 1000 * f, d); },
            options, work + QStringLiteral("/logic"));
    }
    if (kind.isEmpty() || kind == QStringLiteral("form")) {
        const QString file = programWithMostLogicLines();
        const QByteArray program = readSupported(file, temporary.filePath(QStringLiteral("f")));
        growthTable(
            "one form: the source branch adds 125 controls per size, the target edits 1% "
            "of the logic lines (bytes: of the source branch)",
            "controls",
            [&](int f, const QString &d) { return writeAddedControlsSize(program, 125 * f, d); },
            options, work + QStringLiteral("/form"));
    }
    if (kind.isEmpty() || kind == QStringLiteral("datasources")) {
        const QString file = largestRepositoryCase("DataSources");
        const QByteArray dataSources = readSupported(file, temporary.filePath(QStringLiteral("d")));
        std::printf("\nDataSources.xml %s\n",
                    qPrintable(QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).relativeFilePath(file)));
        growthTable(
            "DataSources.xml: data sources repeated, the source branch adds a quarter, "
            "the target edits 1%",
            "sources",
            [&](int f, const QString &d) { return writeDataSourceSize(dataSources, f, d); },
            options, work + QStringLiteral("/datasources"));
    }
    if (kind.isEmpty() || kind == QStringLiteral("models")) {
        const QString file = largestRepositoryCase("Models");
        const QByteArray models = readSupported(file, temporary.filePath(QStringLiteral("m")));
        std::printf("\nModels.xml %s\n",
                    qPrintable(QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).relativeFilePath(file)));
        growthTable(
            "Models.xml: models repeated (ten copies per size), the source branch adds a "
            "quarter, the target renames 1%",
            "models", [&](int f, const QString &d) { return writeModelsSize(models, f, d); },
            options, work + QStringLiteral("/models"));
    }
    if (kind.isEmpty() || kind == QStringLiteral("foreignkeys")) {
        const QString file = largestDataSourcesWithForeignKeys();
        if (file.isEmpty()) {
            std::printf("\nno DataSources.xml with foreign keys in the corpus projects\n");
        } else {
            const QByteArray dataSources
                = readSupported(file, temporary.filePath(QStringLiteral("k")));
            std::printf(
                "\nDataSources.xml %s\n",
                qPrintable(QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).relativeFilePath(file)));
            growthTable(
                "DataSources.xml with foreign keys: data sources repeated with their keys, the "
                "source branch adds a quarter, the target edits 1%",
                "sources",
                [&](int f, const QString &d) { return writeDataSourceSize(dataSources, f, d); },
                options, work + QStringLiteral("/foreignkeys"));
        }
    }
    return 0;
}
