// The line tree with a pane's worth of lines: filling a tree of 20,000 nested lines (the model's
// shape, full expansion and layout), painting one viewport offscreen, and scrolling a page and
// painting again. A painted viewport should cost the same whatever the number of lines.
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times a platform::VirtualTree fed from lines held in memory, each benchmark building its own
// lines and widget before its timed loop starts. BenchLines prepares its cells up front, so a
// query from the tree costs a lookup and a copy rather than string formatting. BenchTree hands the
// widget a pointer to those lines, shows it and processes pending events, which keeps first-show
// work out of the timings. The lines are declared before the tree so that they outlive it, and
// main creates the QApplication before any widget exists.
constexpr int ColumnCount = 6;

// Lines as a pane keeps them: levels that go down and back, some coloured, some blank fillers.
struct BenchLine
{
    int level = 0;
    QString cells[ColumnCount];
    // Stays an invalid QColor, meaning no colour of its own, unless the constructor picks a tint.
    QColor background;
    bool blank = false;
    bool bold = false;
};

class BenchLines : public platform::TreeSource
{
public:
    explicit BenchLines(int aCount)
    {
        // A level rises by at most one from line to line, also where the pattern wraps from 2 to
        // 0, so no line skips a parent level.
        static constexpr int levelPattern[] = { 0, 1, 2, 2, 3, 1, 2, 1, 1, 2, 3, 4, 2 };
        lines.resize(aCount);
        for (int i = 0; i < aCount; ++i) {
            BenchLine &line = lines[i];
            line.level = levelPattern[i % std::size(levelPattern)];
            line.cells[0] = QString::number(i + 1);
            line.cells[1] = QStringLiteral("Update");
            line.cells[2] = QStringLiteral("Variable %1 with expression %2").arg(i % 97).arg(i);
            for (int c = 3; c < ColumnCount; ++c)
                line.cells[c] = QStringLiteral("cell %1.%2").arg(i).arg(c);
            line.blank = i % 17 == 5;
            line.bold = line.level == 0;
            if (i % 11 == 3)
                line.background = QColor(0xCA, 0xE8, 0xFC);
            else if (i % 13 == 7)
                line.background = QColor(0xFF, 0xEB, 0xEB);
        }
    }
    int rowCount() const override { return int(lines.size()); }
    int level(int aRow) const override { return lines[aRow].level; }
    QString text(int aRow, int aColumn) const override
    {
        // A blank line still has its cells filled, so the blanking happens here.
        return lines[aRow].blank ? QString() : lines[aRow].cells[aColumn];
    }
    QColor background(int aRow, int) const override { return lines[aRow].background; }
    bool bold(int aRow, int) const override { return lines[aRow].bold; }
    bool blank(int aRow) const override { return lines[aRow].blank; }

    std::vector<BenchLine> lines;
};

std::vector<platform::TreeColumn> benchColumns()
{
    std::vector<platform::TreeColumn> columns(ColumnCount);
    // The widths add up to 780, which fits the 900 pixels of the widget.
    const int widths[ColumnCount] = { 40, 120, 200, 90, 150, 180 };
    for (int c = 0; c < ColumnCount; ++c) {
        columns[c].caption = QStringLiteral("Column %1").arg(c);
        columns[c].width = widths[c];
    }
    columns[0].alignment = Qt::AlignRight;
    columns[0].background = QColor(0xF0, 0xF0, 0xF0);
    return columns;
}

// A shown tree of the lines, sized like a pane.
struct BenchTree
{
    explicit BenchTree(BenchLines &aLines)
    {
        tree.setColumns(benchColumns());
        tree.setMainColumn(1);
        tree.setLevelIndent(10);
        tree.resize(900, 600);
        tree.show();
        tree.setSource(&aLines);
        QApplication::processEvents();
    }
    void paintViewport()
    {
        QPainter painter(&image);
        tree.viewport()->render(&painter);
    }
    platform::VirtualTree tree;
    // Allocated once with the tree and as large as the widget, so the timed painting includes no
    // image allocation.
    QImage image { 900, 600, QImage::Format_ARGB32_Premultiplied };
};

void BM_FillTree(benchmark::State &state)
{
    BenchLines lines(int(state.range(0)));
    BenchTree bench(lines);
    for (auto _ : state) {
        bench.tree.refill();
        // Forces the layout inside the timed loop; Qt's item views may otherwise put it off until
        // it is needed.
        bench.tree.doItemsLayout();
    }
    state.counters["lines"] = double(lines.lines.size());
}
BENCHMARK(BM_FillTree)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FillAndPaintViewport(benchmark::State &state)
{
    BenchLines lines(int(state.range(0)));
    BenchTree bench(lines);
    for (auto _ : state) {
        bench.tree.refill();
        bench.paintViewport();
    }
}
BENCHMARK(BM_FillAndPaintViewport)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PaintViewport(benchmark::State &state)
{
    BenchLines lines(int(state.range(0)));
    BenchTree bench(lines);
    // The scroll range is known only after the layout done while BenchTree was built; the middle
    // is taken so that painting starts deep in the list.
    bench.tree.verticalScrollBar()->setValue(bench.tree.verticalScrollBar()->maximum() / 2);
    for (auto _ : state)
        bench.paintViewport();
}
BENCHMARK(BM_PaintViewport)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ScrollPageAndPaint(benchmark::State &state)
{
    BenchLines lines(int(state.range(0)));
    BenchTree bench(lines);
    QScrollBar *bar = bench.tree.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Goes back to the top once a full page would pass the end. With a maximum of 100 and a
        // page of 30 the positions are 0, 30, 60, 90, then 0 again.
        bar->setValue(next > bar->maximum() ? 0 : next);
        bench.paintViewport();
    }
}
BENCHMARK(BM_ScrollPageAndPaint)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin on construction; a value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
