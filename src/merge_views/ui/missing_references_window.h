// The "Missing references" window: the counts of missing expressions and variables, the tree
// of the missing-references check (task, kind, missing item, places of use) with the rows of
// each branch's data in that branch's colour, expand and collapse, and "Save Log", which writes
// the loading log (the check's diagnostic lines among it) to a text file.
#pragma once

#include "output/missing_references.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace foundation {
class MessageService;
}

namespace merge_views::ui {

class TfrmMissingReferences : public QDialog, public output::MissingReferencesScreen
{
public:
    explicit TfrmMissingReferences(QWidget *aParent = nullptr);

    // Fills the tree and the counts, expands the tree and shows the window modally.
    void showMissingReferences(QList<output::TMissingReference> &aRows, int aMissingExpressions,
                               int aMissingVariables) override;
    // The same without showing: tests read the controls afterwards.
    void prepareShow(QList<output::TMissingReference> &aRows, int aMissingExpressions,
                     int aMissingVariables);

    // Fills the tree from the rows: each row at its level under the nearest row above it of a
    // lower level; a row of level 0 starts at the top again.
    void BuildNodes(QList<output::TMissingReference> &aRows);
    // Red for a count above 0, grey otherwise.
    void FormShow();
    void btnExpandAllClick();
    void btnCollapseAllClick();
    void AdvGlowButton3Click();

    // The tree row of a node, in the order of the rows given last.
    QTreeWidgetItem *nodeOf(int aRow) const;

    // Null: the program's message service.
    foundation::MessageService *Messages = nullptr;

    QLabel *lblMissingReferencedExpressions = nullptr;
    QLabel *lblMissingReferencedExpressions_Value = nullptr;
    QLabel *lblMissingReferencedVariables = nullptr;
    QLabel *lblMissingReferencedVariables_Value = nullptr;
    QTreeWidget *vtvMissingReferences = nullptr;
    QPushButton *btnExpandAll = nullptr;
    QPushButton *btnCollapseAll = nullptr;
    QToolButton *AdvGlowButton1 = nullptr;
    QToolButton *AdvGlowButton2 = nullptr;
    QPushButton *AdvGlowButton3 = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QList<QTreeWidgetItem *> m_nodes;
    int m_expressions = 0;
    int m_variables = 0;
};

} // namespace merge_views::ui
