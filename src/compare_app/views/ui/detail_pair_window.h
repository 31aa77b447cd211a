// The frame of the windows that show one detail of a data source in the left and in the right
// project side by side (a column's properties, an index, a foreign key, a relationship): pairs
// of trees over aligned lists, row facing row, each row coloured by its change mark (a blank
// row by the mark facing it, under the blank-row style), a press selecting the facing row, and
// the two sides scrolling together. In the scroll-box layout each side stacks its captioned
// trees, sized to their lists, in a scroll box of its own.
#pragma once

#include "compare_app/views/ui/modal_answer.h"
#include "compare_app/views/ui/painted_rows_source.h"
#include "compare_app/views/ui/tree_look.h"
#include "foundation/compare_options.h"
#include "platform/ui/virtual_tree.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QWheelEvent;

namespace compare_app::views::ui {

// What the mark-colour rule reads of one row.
struct DetailRowFacts
{
    QString mark;
    bool blank = false;
    RgbColor lineColor = 0;
    bool exists = false;
};

// One side's list behind a detail tree; the partner is the facing tree's source.
class DetailRowsSource : public PaintedRowsSource
{
public:
    using Count = std::function<int()>;
    using Text = std::function<QString(int aRow, int aColumn)>;
    using Facts = std::function<DetailRowFacts(int aRow)>;

    DetailRowsSource(Count aCount, Text aText, Facts aFacts);

    void setPartner(const DetailRowsSource *aPartner) { m_partner = aPartner; }
    // The look the rows are painted in, read in place (the window that shows them hands it its
    // own); without one the rows keep the tree's own look.
    void setLook(const TreeViewState *aLook) { m_look = aLook; }
    DetailRowFacts factsAt(int aRow) const { return m_facts(aRow); }
    ComparedCellPaint paintOf(int aRow, int aColumn) const override;

    // The depth of each row (all at the top without one).
    void setLevels(std::function<int(int aRow)> aLevel) { m_level = std::move(aLevel); }

    int rowCount() const override { return m_count(); }
    int level(int aRow) const override { return m_level ? m_level(aRow) : 0; }
    QString text(int aRow, int aColumn) const override;

private:
    Count m_count;
    Text m_text;
    Facts m_facts;
    std::function<int(int)> m_level;
    const DetailRowsSource *m_partner = nullptr;
    const TreeViewState *m_look = nullptr;
};

// A source over a list of rows that carry vMode, BlankLine and a line colour.
template<class Row>
std::unique_ptr<DetailRowsSource>
MakeDetailRows(const std::vector<Row> *aRows, std::function<QString(const Row &, int, int)> aText)
{
    auto count = [aRows] { return aRows ? int(aRows->size()) : 0; };
    auto text = [aRows, aText](int aRow, int aColumn) {
        if (!aRows || aRow < 0 || aRow >= int(aRows->size()))
            return QString();
        return aText((*aRows)[std::size_t(aRow)], aRow, aColumn);
    };
    auto facts = [aRows](int aRow) {
        DetailRowFacts facts;
        if (!aRows || aRow < 0 || aRow >= int(aRows->size()))
            return facts;
        const Row &row = (*aRows)[std::size_t(aRow)];
        facts.exists = true;
        facts.mark = row.vMode;
        facts.blank = row.BlankLine;
        facts.lineColor = LineColorOfRow(row);
        return facts;
    };
    auto source = std::make_unique<DetailRowsSource>(count, text, facts);
    if constexpr (requires(const Row &aRow) { aRow.Level; }) {
        source->setLevels([aRows](int aRow) {
            return aRows && aRow >= 0 && aRow < int(aRows->size())
                ? (*aRows)[std::size_t(aRow)].Level
                : 0;
        });
    }
    return source;
}

class DetailPairWindow : public QDialog
{
public:
    enum class Layout {
        // Two trees filling the window, the left one half as wide.
        Trees,
        // Each side a scroll box of captioned trees sized to their lists.
        ScrollBoxes
    };

    // Paints its rows in aLook and follows its switches, read in place: the look must outlive
    // the window.
    DetailPairWindow(const QString &aCaption, Layout aLayout, const TreeViewState &aLook,
                     QWidget *aParent = nullptr);
    ~DetailPairWindow() override;

    // A pair of trees with these column captions and widths (captions translated, "#" as it
    // stands) under the caption (none in the trees layout).
    int addSection(const QString &aCaption, const QStringList &aColumns, const QList<int> &aWidths);
    platform::VirtualTree *tree(int aSection, ProjectSide aSide) const;
    QLabel *sectionLabel(int aSection, ProjectSide aSide) const;
    QLabel *nameLabel(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? m_nameLeft : m_nameRight;
    }
    QScrollArea *scrollBox(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? m_boxLeft : m_boxRight;
    }

    // Binds a section's two sources (each the partner of the other) and fills its trees.
    void setSources(int aSection, std::unique_ptr<DetailRowsSource> aLeft,
                    std::unique_ptr<DetailRowsSource> aRight);
    // Refills every tree from its list and sizes the trees (scroll-box layout).
    void refill();
    // Shows the window, not modally, in the middle of its screen, its trees refilled from the
    // lists just bound.
    void showCentred();

    // The comparison's options the window fills and compares its lists with.
    foundation::CompareOptions Options;
    // "Align lines": facing trees of the scroll-box layout take the taller height.
    bool AlignLines = true;
    // The trees layout mirrors its vertical scrolling always; otherwise only while the tree
    // state's synchronised scrolling is on.
    bool MirrorScrollAlways = true;

    // Selects the row facing aRow of the tree's section in the other tree (only within its
    // list), without scrolling or focusing it. Nothing without a row.
    void selectFacingRow(platform::VirtualTree *aTree, int aRow);

    // Where the window would wait for the user when shown modally: tests are handed the window
    // instead (shown, not modal) and close it themselves.
    ModalAnswer AnswerModal;
    // Shows the window modally, or hands it to the answer hook.
    int showModalOrAnswer();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    // The window's look, through which a window reaches the projects it shows rows of.
    const TreeViewState &look() const { return m_look; }

private:
    struct Section
    {
        platform::VirtualTree *trees[2] = { nullptr, nullptr };
        QLabel *labels[2] = { nullptr, nullptr };
        std::unique_ptr<DetailRowsSource> sources[2];
    };

    platform::VirtualTree *partnerOf(platform::VirtualTree *aTree, int *aSection) const;
    void mirrorScroll(platform::VirtualTree *aTree);
    void sizeTrees();

    Layout m_layout;
    const TreeViewState &m_look;
    QLabel *m_nameLeft = nullptr;
    QLabel *m_nameRight = nullptr;
    QScrollArea *m_boxLeft = nullptr;
    QScrollArea *m_boxRight = nullptr;
    QWidget *m_columns[2] = { nullptr, nullptr };
    QWidget *m_leftPanel = nullptr;
    std::vector<std::unique_ptr<Section>> m_sections;
    bool m_scrollBusy = false;
};

// Moves a scroll box by the wheel: 70 pixels a notch, the other box following.
inline constexpr int DetailWheelStep = 70;

// One wheel notch over aFrom: it moves a step, and aTo takes its place, down and across.
void ScrollBoxesByWheel(QScrollArea *aFrom, QScrollArea *aTo, const QWheelEvent &aWheel);

} // namespace compare_app::views::ui
