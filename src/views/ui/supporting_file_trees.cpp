/*
 * Feeds lines of text held elsewhere to a virtual tree. SupportingLinesSource keeps only a pointer
 * and a count, and its row answers go through line(), which returns null for a row out of range.
 * FillSupportingFileTree sets the columns, points the source at the lines and refills the tree, so
 * the vector must outlive its use by the tree.
 */
#include "views/ui/supporting_file_trees.h"

#include "views/ui/check_window_support.h"
#include "views/ui/tree_font.h"

#include <algorithm>

namespace views::ui {

// The count is clamped to the vector: 12 asked of 10 lines gives 10, and a negative count or null
// lines give 0.
void SupportingLinesSource::setLines(const std::vector<TXMLTextLine> *aLines, int aCount)
{
    m_lines = aLines;
    m_count = aLines ? std::clamp(aCount, 0, int(aLines->size())) : 0;
}

// The size is checked again at each call, since the borrowed vector may have shrunk after
// setLines.
const TXMLTextLine *SupportingLinesSource::line(int aRow) const
{
    return m_lines && aRow >= 0 && aRow < m_count && aRow < int(m_lines->size())
        ? &(*m_lines)[size_t(aRow)]
        : nullptr;
}

int SupportingLinesSource::rowCount() const
{
    return m_lines ? std::min(m_count, int(m_lines->size())) : 0;
}

int SupportingLinesSource::level(int aRow) const
{
    const TXMLTextLine *l = line(aRow);
    return l ? l->Level : 0;
}

QString SupportingLinesSource::text(int aRow, int aColumn) const
{
    const TXMLTextLine *l = line(aRow);
    return l && aColumn == 0 ? l->Text : QString();
}

// A line with an empty vMode gets an invalid QColor, meaning no colour of its own.
QColor SupportingLinesSource::background(int aRow, int) const
{
    const TXMLTextLine *l = line(aRow);
    return l && !l->vMode.isEmpty() ? ToQColor(l->LineBgColor) : QColor();
}

bool SupportingLinesSource::blank(int aRow) const
{
    const TXMLTextLine *l = line(aRow);
    return l && l->BlankLine;
}

TSupportingFileTree::TSupportingFileTree(QWidget *aParent)
    : platform::VirtualTree(aParent)
    , m_lines(std::make_unique<SupportingLinesSource>())
{
    setSource(m_lines.get());
    setParentRule(platform::NearestSmallerLevelRule());
    // The lines show their nesting by indent; the columns carry no captions.
    setLevelIndent(18);
    setHeaderShown(false);
    SetMrgTreesFont(this);
}

TSupportingFileTree::~TSupportingFileTree()
{
    // The source is a member and is destroyed before the base class, so the tree must let go of it
    // first.
    setSource(nullptr);
}

void FillSupportingFileTree(TSupportingFileTree *aTree, const std::vector<TXMLTextLine> &aLines,
                            int aLastIndex, bool aShowLastUpdate)
{
    if (!aTree)
        return;
    aTree->setUpdatesEnabled(false);
    aTree->clearRows();
    std::vector<platform::TreeColumn> columns(1);
    columns[0].width = 300;
    if (aShowLastUpdate) {
        platform::TreeColumn lastUpdate;
        lastUpdate.width = 200;
        lastUpdate.alignment = Qt::AlignRight;
        columns.push_back(lastUpdate);
    }
    aTree->setColumns(std::move(columns));
    // aLastIndex is inclusive: 4 shows five lines, and -1 shows none.
    aTree->linesSource().setLines(&aLines, aLastIndex + 1);
    aTree->setAutoSizeLastColumn(true);
    aTree->refill();
    aTree->setUpdatesEnabled(true);
}

} // namespace views::ui
