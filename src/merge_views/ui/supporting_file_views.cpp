/*
 * Levels the heights of two supporting-file trees and shows a plain list of rows in a memo window.
 * The window reads its rows through callbacks: the options go into a Source, the tree asks that
 * Source for count and text, and prepareShow makes the tree read them anew before the dialog runs.
 */
#include "merge_views/ui/supporting_file_views.h"

#include "compare/call_arguments.h"
#include "views/ui/check_window_support.h"
#include "views/ui/tree_font.h"

#include <QVBoxLayout>

#include <algorithm>

namespace merge_views::ui {

using views::ui::CenterOnScreen;
using views::ui::SetMrgTreesFont;
using views::ui::ToQColor;
using views::ui::TranslateWindow;

// Does nothing unless both trees exist. The heights are copied into locals, adjusted there by
// reference and then applied to both trees.
void ApplySupportingTreeHeights(QWidget *aSupportingXMLTV1, QWidget *aSupportingXMLTV2)
{
    if (!aSupportingXMLTV1 || !aSupportingXMLTV2)
        return;
    int height1 = aSupportingXMLTV1->height();
    int height2 = aSupportingXMLTV2->height();
    compare::EqualizeSupportingTreeHeights(height1, height2);
    // In a layout the minimum is what keeps the height; resize gives it at once.
    for (auto [tree, height] :
         { std::pair { aSupportingXMLTV1, height1 }, std::pair { aSupportingXMLTV2, height2 } }) {
        tree->setMinimumHeight(height);
        tree->resize(tree->width(), height);
    }
}

// The callbacks hold a reference to aLines, so the list must outlive the options and the window
// made from them. A row outside the list gives an empty text.
TMemoOptions SupportingLinesMemo(const std::vector<TXMLTextLine> &aLines)
{
    TMemoOptions options;
    options.RowCount = [&aLines] { return int(aLines.size()); };
    options.RowText = [&aLines](int aRow) {
        return aRow >= 0 && aRow < int(aLines.size()) ? aLines[size_t(aRow)].Text : QString();
    };
    return options;
}

// The rows of the memo window, as its options give them.
class TMemoForm::Source : public platform::TreeSource
{
public:
    explicit Source(TMemoOptions aOptions)
        : m_options(std::move(aOptions))
    { }
    // Without a RowCount callback the list is empty.
    int rowCount() const override { return m_options.RowCount ? m_options.RowCount() : 0; }
    QString text(int aRow, int aColumn) const override
    {
        if (aColumn != 0 || !m_options.RowText)
            return {};
        // A row the list cannot give keeps the cell as the tree offered it: empty.
        try {
            return m_options.RowText(aRow);
        } catch (...) {
            return {};
        }
    }

private:
    TMemoOptions m_options;
};

TMemoForm::TMemoForm(TMemoOptions aOptions, QWidget *aOwner)
    : QDialog(aOwner)
    , m_source(std::make_unique<Source>(std::move(aOptions)))
{
    setWindowTitle(QStringLiteral("Memo"));
    auto *layout = new QVBoxLayout(this);
    MemoTV = new platform::VirtualTree(this);
    MemoTV->setHeaderShown(false);
    platform::TreeColumn column;
    column.width = 400;
    MemoTV->setColumns({ column });
    MemoTV->setSource(m_source.get());
    SetMrgTreesFont(MemoTV);
    layout->addWidget(MemoTV);
    resize(600, 400);
    CenterOnScreen(this);
    TranslateWindow(this);
}

// The tree is a child that QDialog's destructor deletes, after m_source is already gone. Detaching
// it here keeps it from holding a pointer to a destroyed source.
TMemoForm::~TMemoForm()
{
    MemoTV->setSource(nullptr);
}

void TMemoForm::prepareShow()
{
    MemoTV->refill();
}

int TMemoForm::showModal()
{
    prepareShow();
    return exec();
}

} // namespace merge_views::ui
