/*
 * Turns the row records of the two sides into plain text and shows them in a tabbed dialog. The
 * helpers write one text line for each record, fillers included, so a line number in a left memo
 * and the same number in its right neighbour mean the same row position. The constructor builds
 * the pages and memos once; fillFromShownDetails can then be called repeatedly, each call
 * replacing what was there. The window holds only copies of the texts, so later changes to the
 * records do not appear until the next fill.
 */
#include "compare_app/ui/memo_window.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "records/compare_records.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>

#include <vector>

namespace compare_app::ui {

namespace {

constexpr int kExpressionsLeftWidth = 385;

// Wrapping is off because a wrapped row would take several visual lines and the two memos of a
// page would no longer line up.
QPlainTextEdit *newMemo(QWidget *aPage, QHBoxLayout *aRow, const char *aName)
{
    auto *memo = new QPlainTextEdit(aPage);
    memo->setObjectName(QLatin1String(aName));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    aRow->addWidget(memo);
    return memo;
}

// One page of two memos side by side.
QHBoxLayout *newPage(QTabWidget *aPages, const char *aCaption)
{
    auto *page = new QWidget(aPages);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    aPages->addTab(page, QLatin1String(aCaption));
    return row;
}

// A code line as its columns show it, separated by tabs; a filler row is an empty line.
QString lineText(const records::TCodeView_Logic &aLine)
{
    if (aLine.BlankLine)
        return QString();
    const records::TLogicLineColumn &c = aLine.Columns;
    QStringList cells { c.Column1,  c.Column2,  c.Column3, c.Column4, c.Column5,
                        c.Column6,  c.Column7,  c.Column8, c.Column9, c.Column10,
                        c.Column11, c.Column12, c.Column13 };
    // Only blank cells at the end are dropped; blank ones in between stay, so that later cells
    // keep their column. Cells "A", "", "C" followed by ten blanks become "A", tab, tab, "C".
    while (!cells.isEmpty() && cells.last().trimmed().isEmpty())
        cells.removeLast();
    // The mode is set off by a space, not a tab, so it adds no column: mode "M" with the cells
    // above gives "M A", tab, tab, "C".
    return (aLine.vMode.isEmpty() ? QString() : aLine.vMode + QLatin1Char(' '))
        + cells.join(QLatin1Char('\t'));
}

// The line breaks stand between rows only, with none after the last; no rows give an empty text.
QString linesText(const std::vector<records::TCodeView_Logic> &aLines)
{
    QStringList text;
    for (const records::TCodeView_Logic &line : aLines)
        text << lineText(line);
    return text.join(QLatin1Char('\n'));
}

QString expressionsText(const std::vector<records::TPrgTaskExpressions_Array> &aLines)
{
    QStringList text;
    for (const records::TPrgTaskExpressions_Array &line : aLines)
        text << (line.BlankLine
                     ? QString()
                     : QString::number(line.ExprID) + QLatin1Char('\t') + line.Display_Expression);
    return text.join(QLatin1Char('\n'));
}

} // namespace

TMemoForm::TMemoForm(QWidget *aOwner)
    : QDialog(aOwner)
{
    setObjectName(QStringLiteral("MemoForm"));
    setWindowTitle(QStringLiteral("MemoForm"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    QHBoxLayout *dataView = newPage(PageControl1, "Data view");
    // The page is found by its index, so the numbers 0, 1 and 2 must follow the order of the
    // newPage calls.
    Memo1 = newMemo(PageControl1->widget(0), dataView, "Memo1");
    Memo2 = newMemo(PageControl1->widget(0), dataView, "Memo2");
    QHBoxLayout *logic = newPage(PageControl1, "Logic");
    Memo3 = newMemo(PageControl1->widget(1), logic, "Memo3");
    Memo4 = newMemo(PageControl1->widget(1), logic, "Memo4");
    QHBoxLayout *expressions = newPage(PageControl1, "Expressions");
    Memo5 = newMemo(PageControl1->widget(2), expressions, "Memo5");
    Memo6 = newMemo(PageControl1->widget(2), expressions, "Memo6");
    Memo5->setFixedWidth(kExpressionsLeftWidth);
    auto *treePage = new QWidget(PageControl1);
    auto *treeRow = new QHBoxLayout(treePage);
    MemoTV = new QTreeWidget(treePage);
    MemoTV->setObjectName(QStringLiteral("MemoTV"));
    MemoTV->setHeaderHidden(true);
    treeRow->addWidget(MemoTV);
    PageControl1->addTab(treePage, QStringLiteral("TabSheet4"));
    // The memos exist by now, which resizeEvent relies on: it uses Memo1 and Memo3 without a null
    // check.
    resize(784, 562);
    foundation::ui::TranslateForm(this);
    foundation::ui::CenterFormOnScreen(this);
}

// A fixed width does not follow the window, so it is set again at each resize. It comes from the
// width of the whole dialog: 784 gives 392.
void TMemoForm::resizeEvent(QResizeEvent *aEvent)
{
    QDialog::resizeEvent(aEvent);
    // The left memos of the first two pages take half the width; the right ones the rest.
    const int half = aEvent->size().width() / 2;
    Memo1->setFixedWidth(half);
    Memo3->setFixedWidth(half);
}

void TMemoForm::fillFromShownDetails(const compare_app::compare::ComparedProjects &aProjects,
                                     const compare_app::compare::ProgramDetailState &aDetails)
{
    const compare_app::compare::ProgramDetailState &d = aDetails;
    Memo1->setPlainText(linesText(d.Left.DataView));
    Memo2->setPlainText(linesText(d.Right.DataView));
    Memo3->setPlainText(linesText(d.Left.Logic));
    Memo4->setPlainText(linesText(d.Right.Logic));
    Memo5->setPlainText(expressionsText(d.Left.Expressions));
    Memo6->setPlainText(expressionsText(d.Right.Expressions));
    // Without this, each further fill would append the programs again below the old ones.
    MemoTV->clear();
    for (const records::TProgram_Array &row : aProjects.programs.LeftProgramRows) {
        // Fillers are left out here, as the tree shows one side only and has nothing to line up
        // with.
        if (row.BlankLine)
            continue;
        // Passing the tree as parent appends the item at the top level and makes the tree its
        // owner, so clear() deletes it.
        auto *item = new QTreeWidgetItem(MemoTV);
        item->setText(0, row.Display_Text);
    }
}

} // namespace compare_app::ui
