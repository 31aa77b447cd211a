/*
 * Builds the source details dialog and fills it from the running program. The constructor only
 * lays out empty controls; showModal calls prepareShow each time, which rewrites both memos and
 * the grid, and then runs the dialog. The grid holds the headings in row 0 and one input file in
 * each row below, and its columns are sized to their longest text.
 */
#include "merge_app/ui/source_details.h"

#include "merge_app/shell_state.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/input_archive.h"
#include "foundation/translation.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace merge_app::ui {

namespace {

constexpr int gridColumns = 6;
// One heading row plus the three input files that prepareShow loops over.
constexpr int gridRows = 4;

} // namespace

TfrmDevelopersDetails::TfrmDevelopersDetails(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Source details"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Command line:"), this));
    CommandLineMemo = new QPlainTextEdit(this);
    CommandLineMemo->setReadOnly(true);
    CommandLineMemo->setMaximumHeight(80);
    layout->addWidget(CommandLineMemo);
    FilesGrid = new QTableWidget(gridRows, gridColumns, this);
    FilesGrid->horizontalHeader()->hide();
    FilesGrid->verticalHeader()->hide();
    FilesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FilesGrid);
    layout->addWidget(new QLabel(QStringLiteral("Log:"), this));
    LogMemo = new QPlainTextEdit(this);
    LogMemo->setReadOnly(true);
    layout->addWidget(LogMemo);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(800, 560);
    CenterFormOnScreen(this);
    // Runs before the grid has any cells, so prepareShow translates its headings itself.
    TranslateForm(this);
}

void TfrmDevelopersDetails::prepareShow()
{
    using foundation::TranslatePhrase;
    CommandLineMemo->setPlainText(foundation::CommandLine().CommandLine);
    LogMemo->setPlainText(foundation::GetLoadingLog().join(QLatin1Char('\n')));

    const QStringList headings { TranslatePhrase(QStringLiteral("Filename")),
                                 TranslatePhrase(QStringLiteral("Label")),
                                 TranslatePhrase(QStringLiteral("Type")),
                                 TranslatePhrase(QStringLiteral("Version")),
                                 TranslatePhrase(QStringLiteral("File size")) };
    // Deletes the old items but keeps the grid's rows and columns, so a repeated showing starts
    // from empty cells.
    FilesGrid->clearContents();
    for (int c = 0; c < headings.size(); ++c)
        FilesGrid->setItem(0, c, new QTableWidgetItem(headings.at(c)));
    const ShellState &s = Shell();
    // labelArgument is the index handed to GetCommandLineFileParameter for that file's label. The
    // order source, target, base decides the grid rows: r + 1 puts them in rows 1, 2 and 3.
    const struct
    {
        QString file;
        int labelArgument;
        records::TObjectType kind;
        QString version;
    } rows[] = {
        { s.SourceBranchFile, 5, s.SourceBranchKind, s.SourceBranchVersion },
        { s.TargetBranchFile, 6, s.TargetBranchKind, s.TargetBranchVersion },
        { s.BaseFile, 7, s.BaseKind, s.BaseVersion },
    };
    for (int r = 0; r < 3; ++r) {
        const auto &row = rows[r];
        // The cells must follow the order of the headings above. Only the size lookup trims the
        // path; the grid shows it as stored.
        const QStringList cells {
            row.file,
            foundation::GetCommandLineFileParameter(row.labelArgument),
            foundation::GetObjectTypeName(row.kind),
            row.version,
            QString::number(foundation::GetFileSizeByName(row.file.trimmed())),
        };
        for (int c = 0; c < cells.size(); ++c)
            FilesGrid->setItem(r + 1, c, new QTableWidgetItem(cells.at(c)));
    }
    // Measured once the cells are set, headings included. If the widest text takes 120 pixels, the
    // column gets 120 + 5 + 10 = 135; a column without cells gets 15.
    const QFontMetrics metrics(FilesGrid->font());
    for (int c = 0; c < gridColumns; ++c) {
        int widest = 0;
        for (int r = 0; r < gridRows; ++r) {
            if (const QTableWidgetItem *item = FilesGrid->item(r, c))
                widest = qMax(widest, metrics.horizontalAdvance(item->text()));
        }
        FilesGrid->setColumnWidth(c, widest + 5 + 10);
    }
}

int TfrmDevelopersDetails::showModal()
{
    prepareShow();
    return exec();
}

} // namespace merge_app::ui
