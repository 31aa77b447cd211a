/*
 * Shows the result of the missing-references check as a tree with two counts. The flat row list
 * carries a level per row, and BuildNodes turns it into parent and child items in one pass,
 * looking only at the row before. prepareShow fills the tree and then sets the counts that
 * FormShow colours; showMissingReferences adds the modal loop. Saving writes the program's loading
 * log, not the rows of the tree.
 */
#include "merge_views/ui/missing_references_window.h"

#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/ui/file_dialogs.h"
#include "merge/result_lines.h"
#include "records/project_slots.h"
#include "views/ui/check_window_support.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace merge_views::ui {

using views::ui::CenterOnScreen;
using views::ui::MessagesOr;
using views::ui::ToQColor;
using views::ui::TranslateWindow;

namespace {

constexpr int kIndent = 18;
const QColor kCountColor(255, 0, 0);
const QColor kNoCountColor(128, 128, 128);

QString uiText(const char *aText)
{
    return foundation::TranslateUIText(QString::fromLatin1(aText));
}

// Changes only the text colour in a copy of the label's palette, so its other colours stay. A
// count of 0 or less is grey.
void colourCount(QLabel *aLabel, int aCount)
{
    QPalette palette = aLabel->palette();
    palette.setColor(QPalette::WindowText, aCount > 0 ? kCountColor : kNoCountColor);
    aLabel->setPalette(palette);
}

} // namespace

TfrmMissingReferences::TfrmMissingReferences(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Missing references"));
    resize(720, 520);

    lblMissingReferencedExpressions
        = new QLabel(QStringLiteral("Missing referenced expressions:"), this);
    lblMissingReferencedExpressions_Value = new QLabel(QStringLiteral("0"), this);
    lblMissingReferencedVariables
        = new QLabel(QStringLiteral("Missing referenced variables:"), this);
    lblMissingReferencedVariables_Value = new QLabel(QStringLiteral("0"), this);
    vtvMissingReferences = new QTreeWidget(this);
    vtvMissingReferences->setColumnCount(1);
    vtvMissingReferences->setHeaderHidden(true);
    vtvMissingReferences->setIndentation(kIndent);
    btnExpandAll = new QPushButton(QStringLiteral("Expand all"), this);
    btnCollapseAll = new QPushButton(QStringLiteral("Collapse all"), this);
    AdvGlowButton1 = new QToolButton(this);
    AdvGlowButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    AdvGlowButton1->setToolTip(QStringLiteral("Expand all"));
    AdvGlowButton2 = new QToolButton(this);
    AdvGlowButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    AdvGlowButton2->setToolTip(QStringLiteral("Collapse all"));
    AdvGlowButton3 = new QPushButton(QStringLiteral("Save Log"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);

    auto *counts = new QHBoxLayout;
    counts->addWidget(lblMissingReferencedExpressions);
    counts->addWidget(lblMissingReferencedExpressions_Value);
    counts->addSpacing(24);
    counts->addWidget(lblMissingReferencedVariables);
    counts->addWidget(lblMissingReferencedVariables_Value);
    counts->addStretch();
    counts->addWidget(AdvGlowButton1);
    counts->addWidget(AdvGlowButton2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnExpandAll);
    buttons->addWidget(btnCollapseAll);
    buttons->addStretch();
    buttons->addWidget(AdvGlowButton3);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(vtvMissingReferences, 1);
    layout->addLayout(buttons);

    // The text button and the arrow button for the same action call the same method. The lambdas
    // drop the checked flag that clicked() sends.
    connect(btnExpandAll, &QPushButton::clicked, this, [this] { btnExpandAllClick(); });
    connect(AdvGlowButton1, &QToolButton::clicked, this, [this] { btnExpandAllClick(); });
    connect(btnCollapseAll, &QPushButton::clicked, this, [this] { btnCollapseAllClick(); });
    connect(AdvGlowButton2, &QToolButton::clicked, this, [this] { btnCollapseAllClick(); });
    connect(AdvGlowButton3, &QPushButton::clicked, this, [this] { AdvGlowButton3Click(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);

    CenterOnScreen(this);
    // Runs after all controls have their English texts, since those are set above as plain
    // literals. Texts made later go through uiText instead.
    TranslateWindow(this);
}

// The list is not const because each row gets its tree item back in NodePointer. These items
// belong to the tree and live until the next BuildNodes or until the window is destroyed.
void TfrmMissingReferences::BuildNodes(QList<output::TMissingReference> &aRows)
{
    // Holds back repainting while the items are added one by one; it must be switched on again at
    // the end.
    vtvMissingReferences->setUpdatesEnabled(false);
    vtvMissingReferences->clear();
    // clear() has deleted the old items, so the pointers kept from the previous fill must go too.
    m_nodes.clear();
    vtvMissingReferences->setHeaderLabels({ uiText("Missing reference") });
    QTreeWidgetItem *previous = nullptr;
    int previousLevel = 0;
    for (int i = 0; i < aRows.size(); ++i) {
        output::TMissingReference &row = aRows[i];
        QTreeWidgetItem *parent = nullptr;
        // The first row and rows of level 0 keep a null parent and become top-level items.
        if (i > 0 && row.Level > 0 && previous != nullptr) {
            if (previousLevel < row.Level) {
                parent = previous;
            } else {
                // The previous node's ancestor one level above the new row.
                parent = previous->parent();
                // Climbs one item per level. From a previous row of level 3 to a new row of level
                // 1, parent starts at the level 2 item, passes level 1 and stops at level 0. For
                // equal levels the loop does not run and the new row becomes a sibling. This
                // counting fits rows whose level grows by at most one at a time.
                for (int level = previousLevel - 1; parent != nullptr && level >= row.Level;
                     --level)
                    parent = parent->parent();
            }
        }
        auto *node = parent != nullptr ? new QTreeWidgetItem(parent)
                                       : new QTreeWidgetItem(vtvMissingReferences);
        node->setText(0, row.DisplayText);
        // The item carries its index in aRows, so a tree item can be traced back to its row.
        node->setData(0, Qt::UserRole, i);
        // Uses and missing items show the side whose data holds them; the ancestor's keep the
        // default background.
        if (row.Level >= 2 && row.Project == records::kSourceBranchSlot)
            node->setBackground(0, ToQColor(merge::SourceBranchColor));
        else if (row.Level >= 2 && row.Project == records::kTargetBranchSlot)
            node->setBackground(0, ToQColor(merge::TargetBranchColor));
        row.NodePointer = node;
        // One item is appended per row, so the position in m_nodes equals the row index, which
        // nodeOf relies on.
        m_nodes.append(node);
        previous = node;
        previousLevel = row.Level;
    }
    vtvMissingReferences->setUpdatesEnabled(true);
}

void TfrmMissingReferences::prepareShow(QList<output::TMissingReference> &aRows,
                                        int aMissingExpressions, int aMissingVariables)
{
    BuildNodes(aRows);
    // Must follow BuildNodes, as expandAll() reaches only items that already exist.
    vtvMissingReferences->expandAll();
    m_expressions = aMissingExpressions;
    m_variables = aMissingVariables;
    lblMissingReferencedExpressions_Value->setText(QString::number(aMissingExpressions));
    lblMissingReferencedVariables_Value->setText(QString::number(aMissingVariables));
    // FormShow colours by m_expressions and m_variables, so both must be set before this call.
    FormShow();
}

void TfrmMissingReferences::showMissingReferences(QList<output::TMissingReference> &aRows,
                                                  int aMissingExpressions, int aMissingVariables)
{
    prepareShow(aRows, aMissingExpressions, aMissingVariables);
    // Blocks until the window is closed; the rows keep their NodePointer values afterwards.
    exec();
}

void TfrmMissingReferences::FormShow()
{
    colourCount(lblMissingReferencedExpressions_Value, m_expressions);
    colourCount(lblMissingReferencedVariables_Value, m_variables);
}

void TfrmMissingReferences::btnExpandAllClick()
{
    vtvMissingReferences->expandAll();
}

void TfrmMissingReferences::btnCollapseAllClick()
{
    vtvMissingReferences->collapseAll();
}

void TfrmMissingReferences::AdvGlowButton3Click()
{
    foundation::ui::FileDialogRequest request;
    request.Kind = foundation::ui::FileDialogKind::Save;
    request.DefaultExt = QStringLiteral("txt");
    // Each filter is a caption and a pattern separated by a bar; only the captions are translated.
    request.Filter = uiText("TXT files") + QStringLiteral(" (*.txt)|*.txt|") + uiText("All files")
        + QStringLiteral(" (*.*)|*.*");
    // An empty path means no file was chosen, and nothing is written or reported.
    const QString path = foundation::ui::RunFileDialog(this, request);
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so after a
    // failed write an existing file keeps its content.
    QSaveFile file(path);
    // join() puts line ends only between lines, so the last one is added here: "a" and "b" become
    // 6 bytes. An empty log gives a single line end. The file is opened without the Text flag,
    // which on Windows would turn each "\n" into "\r\n" a second time.
    const QByteArray bytes = foundation::GetLoadingLog().join(QStringLiteral("\r\n")).toUtf8()
        + QByteArrayLiteral("\r\n");
    // The order matters: commit() is reached only after the file opened and every byte was
    // accepted. A failure at any step gives the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        MessagesOr(Messages).error(uiText("Unable to save the file") + QStringLiteral(": ")
                                   + QDir::toNativeSeparators(path));
}

// An index outside the rows of the last fill gives null instead of an item.
QTreeWidgetItem *TfrmMissingReferences::nodeOf(int aRow) const
{
    return aRow >= 0 && aRow < m_nodes.size() ? m_nodes[aRow] : nullptr;
}

} // namespace merge_views::ui
