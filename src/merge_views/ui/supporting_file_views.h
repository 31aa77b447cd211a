// The views of supporting XML files compared as indented text lines: the two trees of the
// supporting-files page, left against right, and the memo window that lists the left file's
// lines. Both programs use them.
#pragma once

#include "platform/ui/virtual_tree.h"
#include "records/compare_records.h"
#include "views/ui/supporting_file_trees.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace merge_views::ui {

using records::TXMLTextLine;

// The trees of the page are the shared ones both programs show supporting files in.
using views::ui::FillSupportingFileTree;
using views::ui::SupportingLinesSource;
using views::ui::TSupportingFileTree;

// Gives both trees the greater of their two heights, so the two sides stay level.
void ApplySupportingTreeHeights(QWidget *aSupportingXMLTV1, QWidget *aSupportingXMLTV2);

// What the memo window lists: the number of rows and the text of a row.
struct TMemoOptions
{
    std::function<int()> RowCount;
    std::function<QString(int aRow)> RowText;
};

// The memo window lists the texts of the lines of a supporting file (by reference: the list is
// read whenever the window is shown).
TMemoOptions SupportingLinesMemo(const std::vector<TXMLTextLine> &aLines);

// A diagnostic window: one list of rows.
class TMemoForm : public QDialog
{
public:
    explicit TMemoForm(TMemoOptions aOptions, QWidget *aOwner = nullptr);
    ~TMemoForm() override;

    // Fills the list from the options.
    void prepareShow();
    int showModal();

    platform::VirtualTree *MemoTV = nullptr;

private:
    class Source;
    std::unique_ptr<Source> m_source;
};

} // namespace merge_views::ui
