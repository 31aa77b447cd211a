// The time from choosing a program or task on the programs page to its code shown: both sides'
// sections filled from the loaded project, compared, and the code view's trees set up, stacked
// and painted once (offscreen). Measured on the largest corpus project, loaded on both sides,
// for the programs with the most logic lines: their own level (which also compares their task
// lists) and their largest task. The target is below 100 ms a choice. Then panes of 20,000
// logic lines a side, shown and scrolled through.
//
// The corpus project is exported by a version the compare program does not read: it is read
// through a copy of its project file whose version is lowered and whose source folder names the
// original sources.
//
// Run with QT_QPA_PLATFORM=offscreen.

#include "compare_project_bench.h"

#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/project_sides.h"
#include "compare_app/views/ui/code_view.h"
#include "foundation/messages.h"
#include "model/capacities.h"
#include "model/program_loader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPrograms = 5;

// The project file with its version lowered to one the compare program reads, its source folder
// the original one.
QString readableCopy(const QString &aProjectFile, const QString &aFolder)
{
    QFile in(aProjectFile);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QRegularExpression(QStringLiteral("<SourceVersion val=\"[^\"]*\"")),
                 QStringLiteral("<SourceVersion val=\"14081.00\""));
    const QString sources = QFileInfo(aProjectFile).absolutePath() + QStringLiteral("/Source");
    text.replace(QRegularExpression(QStringLiteral("<SourceDirectory val=\"[^\"]*\"")),
                 QStringLiteral("<SourceDirectory val=\"%1\"").arg(sources.toHtmlEscaped()));
    const QString copy = QDir(aFolder).filePath(QFileInfo(aProjectFile).fileName());
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        return QString();
    return copy;
}

struct Choice
{
    int row = 0;
    int lines = 0;
    QString text;
};

double median(std::vector<double> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues[aValues.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    model::InitGlobalTables();
    model::InitMagicEventTables();
    const QString project = compare_project_bench::largestProjectFile();
    if (project.isEmpty()) {
        std::printf("no corpus project at %s\n", VELTRANE_CORPUS_DIR);
        return 0;
    }
    QTemporaryDir work;
    const QString copy = readableCopy(project, work.path());
    QElapsedTimer load;
    load.start();
    const compare_app::app::ProjectComparisonResult result
        = compare_app::app::LoadAndCompareProjects(copy, copy, {}, false);
    if (result.outcome != compare_app::app::ProjectComparisonOutcome::Compared) {
        std::printf("the project did not load: %s\n", qPrintable(result.failureReason));
        return 1;
    }
    std::printf("%s loaded on both sides in %.0f ms\n", qPrintable(QFileInfo(project).fileName()),
                double(load.elapsed()));

    using namespace compare_app::compare;
    const foundation::CompareOptions options;
    const ProgramComparisonState &compared = result.projects.programs;
    const std::vector<records::TProgram_Array> rows = compared.LeftProgramRows;
    // What the code view shows, kept as the window keeps it: it outlives the view.
    ProgramDetailState details;
    // Every row's logic size, to pick the largest programs and tasks.
    std::vector<Choice> programs;
    std::vector<Choice> tasks;
    for (int row = 0; row < int(rows.size()); ++row) {
        const records::TProgram_Array &r = rows[std::size_t(row)];
        details.show(
            ProjectSide::Left,
            ShowProgramDetails(StoreSide(ProjectSide::Left), r.Program_ID, r.Task_ID, options));
        const int lines = int(details.Left.Logic.size() + details.Left.DataView.size());
        (r.Task_ID == 0 ? programs : tasks).push_back({ row, lines, r.Display_Text });
    }
    const auto byLines = [](const Choice &a, const Choice &b) { return a.lines > b.lines; };
    std::sort(programs.begin(), programs.end(), byLines);
    std::sort(tasks.begin(), tasks.end(), byLines);
    programs.resize(std::min<std::size_t>(programs.size(), kPrograms));
    tasks.resize(std::min<std::size_t>(tasks.size(), kPrograms));

    // The views read the two projects the store holds, as the main window's look has them do.
    compare_app::views::ui::TreeViewState look;
    look.LoadedSides = [] { return CompareStoreSides(); };
    compare_app::views::ui::ProgramCodeView view(details, look);
    view.resize(1400, 700);
    view.show();
    QApplication::processEvents();

    double worst = 0;
    std::printf("%-50s %8s %10s %10s\n", "choice", "lines", "median ms", "max ms");
    for (const std::vector<Choice> *set : { &programs, &tasks }) {
        for (const Choice &choice : *set) {
            const records::TProgram_Array &l = compared.LeftProgramRows[std::size_t(choice.row)];
            const records::TProgram_Array &r = compared.RightProgramRows[std::size_t(choice.row)];
            std::vector<double> times;
            for (int run = 0; run < kRuns; ++run) {
                QElapsedTimer timer;
                timer.start();
                details.show(ProjectSide::Left,
                             ShowProgramDetails(StoreSide(ProjectSide::Left), l.Program_ID,
                                                l.Task_ID, options));
                details.show(ProjectSide::Right,
                             ShowProgramDetails(StoreSide(ProjectSide::Right), r.Program_ID,
                                                r.Task_ID, options));
                CompareProgramDetails(details, options, CompareStoreSides());
                view.showDetails();
                // One paint of what the panes show.
                view.grab();
                times.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            const double max = *std::max_element(times.begin(), times.end());
            worst = std::max(worst, median(times));
            std::printf("%-50s %8d %10.1f %10.1f\n", qPrintable(choice.text.left(50)), choice.lines,
                        median(times), max);
        }
    }
    std::printf("worst median %.1f ms (target below 100 ms): %s\n", worst,
                worst < 100 ? "met" : "NOT met");

    // Panes of 20,000 logic lines on each side, one in ten changed: the time to show them, and
    // the time of each scroll step of a page (the panes move together and repaint what they
    // expose), the slowest step being what a person would feel as a pause.
    constexpr int kLines = 20000;
    ProgramDetailState &d = details;
    d.reset();
    d.Left.Shown = d.Right.Shown = true;
    for (int i = 0; i < kLines; ++i) {
        records::TCodeView_Logic line;
        line.OpType = records::otUpdate;
        line.Operation_ID = i + 1;
        line.Columns.Column1 = QString::number(i + 1);
        line.Columns.Column2 = QStringLiteral("Update");
        line.Columns.Column3 = QStringLiteral("[A]");
        line.Columns.Column5 = QStringLiteral("Customer name of line %1").arg(i);
        if (i % 10 == 5)
            line.vMode = QStringLiteral("C");
        d.Left.Logic.push_back(line);
        d.Right.Logic.push_back(line);
    }
    QElapsedTimer fill;
    fill.start();
    view.showDetails();
    QApplication::processEvents();
    std::printf("\n%d logic lines a side shown in %.1f ms\n", kLines,
                double(fill.nsecsElapsed()) / 1e6);
    QScrollBar *bar = view.scrollBox(ProjectSide::Left)->verticalScrollBar();
    const int step = view.scrollBox(ProjectSide::Left)->viewport()->height();
    std::vector<double> steps;
    for (int value = 0; value <= bar->maximum() && steps.size() < 400; value += step * 3) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value);
        view.scrollBox(ProjectSide::Left)->viewport()->repaint();
        view.scrollBox(ProjectSide::Right)->viewport()->repaint();
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%zu scroll steps through the panes: median %.2f ms, slowest %.2f ms (a pause "
                "is above 50 ms): %s\n",
                steps.size(), median(steps), *std::max_element(steps.begin(), steps.end()),
                *std::max_element(steps.begin(), steps.end()) < 50 ? "none" : "PAUSED");
    return 0;
}
