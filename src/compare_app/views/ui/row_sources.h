// The rows of one side's compared list as a tree reads them: cell texts by the kind of the tree,
// the change colours (the mark's colour, the facing row's mark on a blank
// row, the blank-row style), and the text colour and weight of header and inner rows. Nothing
// is copied: every call reads the row in the list.
#pragma once

#include "compare_app/views/ui/compared_tree.h"

#include <functional>
#include <type_traits>

namespace compare_app::views::ui {

// What a kind shows of a row of type Row; empty functions show nothing.
template<class Row> struct RowLook
{
    std::function<QString(const Row &aRow, int aIndex, int aColumn)> text;
    std::function<QColor(const Row &aRow)> textColor;
    std::function<bool(const Row &aRow)> bold;
    // aView: the look of the tree painting the row.
    std::function<int(const Row &aRow, int aColumn, const TreeViewState &aView)> image;
    std::function<bool(const Row &aRow)> keptHeader;
};

// The looks of the kinds over each row type; a kind that does not show Row gives an empty look
// and false from KindShows.
RowLook<records::TCompareModel> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                       ProjectSide aSide, const records::TCompareModel *);
RowLook<records::TDataSource> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                     const records::TDataSource *);
RowLook<records::TProgram_Array> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                        ProjectSide aSide, const records::TProgram_Array *);
RowLook<records::TCompareHelp> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                      const records::TCompareHelp *);
RowLook<records::TCompareRight> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                       ProjectSide aSide, const records::TCompareRight *);
RowLook<records::TCompareMenu> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                      const records::TCompareMenu *);
RowLook<records::TCompareCRR> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                     const records::TCompareCRR *);
RowLook<records::TCompareProg> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                      const records::TCompareProg *);
RowLook<records::TCompareProjectProperty> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                                 ProjectSide aSide,
                                                 const records::TCompareProjectProperty *);
RowLook<records::TCompareProperty> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                          ProjectSide aSide, const records::TCompareProperty *);
RowLook<records::TMenu_Argument> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                        ProjectSide aSide, const records::TMenu_Argument *);
RowLook<records::TColumn> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                 const records::TColumn *);
RowLook<records::TIndex> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                const records::TIndex *);
RowLook<records::TForeignKey> LookOf(TreeKind aKind, const TreeViewState &aLook, ProjectSide aSide,
                                     const records::TForeignKey *);
RowLook<records::TCompareRelationship> LookOf(TreeKind aKind, const TreeViewState &aLook,
                                              ProjectSide aSide,
                                              const records::TCompareRelationship *);

// The picture of a program or task row by its task type: "O" (online) 0, "B" (batch) 1, "R"
// (rich client) 2, or 3, 4 and 5 for the projects of a project-file import, "C" (browser) 6,
// "W" 7; -1 for any other type.
int ProgramTaskTypeImage(const QString &aTaskType, bool aProjectFileImport = false);

// The relationship type as seen from the data source shown: "1:N", "N:1", "1:1", "N:N" by type
// and direction (0: the shown data source is the relation's source); empty for another type.
QString RelationshipTypeText(int aRelType, int aDirection);

template<class Row> int LevelOfRow(const Row &aRow)
{
    if constexpr (requires { aRow.Level; })
        return aRow.Level;
    else
        return aRow.level;
}

// One side's list of Row as a tree's source. The list is read in place; it must outlive the
// source or be rebound.
template<class Row> class ComparedRowsSource : public ComparedRowsSourceBase
{
public:
    ComparedRowsSource(const ComparedTree *aTree, const std::vector<Row> *aRows, RowLook<Row> aLook)
        : m_tree(aTree)
        , m_rows(aRows)
        , m_look(std::move(aLook))
    { }

    const std::vector<Row> *list() const { return m_rows; }

    int listLength() const override { return m_rows ? int(m_rows->size()) : 0; }
    QString markAt(int aRow) const override
    {
        const Row *row = at(aRow);
        return row ? row->vMode : QString();
    }
    bool blankAt(int aRow) const override
    {
        const Row *row = at(aRow);
        return row && row->BlankLine;
    }
    bool keptHeaderAt(int aRow) const override
    {
        const Row *row = at(aRow);
        return row && m_look.keptHeader && m_look.keptHeader(*row);
    }
    int indexToDataAt(int aRow) const override
    {
        const Row *row = at(aRow);
        if constexpr (requires { row->IndexToData; })
            return row ? row->IndexToData : -1;
        else
            return -1;
    }
    int levelAt(int aRow) const override
    {
        const Row *row = at(aRow);
        return row ? LevelOfRow(*row) : 0;
    }

    int rowCount() const override { return listLength(); }
    int level(int aRow) const override { return levelAt(aRow); }
    QString text(int aRow, int aColumn) const override
    {
        const Row *row = at(aRow);
        if (!row || row->BlankLine || !m_look.text)
            return QString();
        return m_look.text(*row, aRow, aColumn);
    }
    QColor textColor(int aRow, int) const override
    {
        const Row *row = at(aRow);
        return row && m_look.textColor ? m_look.textColor(*row) : QColor();
    }
    bool bold(int aRow, int) const override
    {
        const Row *row = at(aRow);
        return row && m_look.bold && m_look.bold(*row);
    }
    int imageIndex(int aRow, int aColumn) const override
    {
        const Row *row = at(aRow);
        return row && m_look.image ? m_look.image(*row, aColumn, m_tree->look()) : -1;
    }

    ComparedCellPaint paintOf(int aRow, int aColumn) const override
    {
        return PaintComparedRow(at(aRow), aColumn, m_tree->rules().threshold, m_tree->look(),
                                [&] { return GetTreeLineMode(m_tree, aRow); });
    }

private:
    const Row *at(int aRow) const
    {
        return m_rows && aRow >= 0 && aRow < int(m_rows->size()) ? &(*m_rows)[aRow] : nullptr;
    }

    const ComparedTree *m_tree;
    const std::vector<Row> *m_rows;
    RowLook<Row> m_look;
};

} // namespace compare_app::views::ui
