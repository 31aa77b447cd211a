/*
 * Shows the supporting files of a comparison as two trees side by side, with the file names and a
 * count of changes above them. The view keeps its own copy of the compared lines, recolours the
 * changed ones and fills both trees from it. The change count comes from the same copy, so it can
 * be worked out again whenever the view is shown.
 */
#include "compare_app/files/ui/supporting_files_view.h"

#include "foundation/translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace compare_app::files::ui {

TSupportingFilesView::TSupportingFilesView(QWidget *aParent)
    : QWidget(aParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(4, 2, 4, 2);
    // Each call appends to the head row, so the order of the calls below is the order on screen:
    // left name, label, right name. With stretches of 3, 1 and 3, the names get about three
    // sevenths of the width each.
    const auto fileName = [this, head](const char *aName) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(aName));
        edit->setReadOnly(true);
        head->addWidget(edit, 3);
        return edit;
    };
    SupportingXMLFileNameLeft = fileName("SupportingXMLFileNameLeft");
    lblSupportingChanges = new QLabel(this);
    lblSupportingChanges->setObjectName(QStringLiteral("lblSupportingChanges"));
    lblSupportingChanges->setAlignment(Qt::AlignCenter);
    head->addWidget(lblSupportingChanges, 1);
    SupportingXMLFileNameRight = fileName("SupportingXMLFileNameRight");
    layout->addLayout(head);
    auto *sides = new QSplitter(Qt::Horizontal, this);
    SupportingXMLTV1 = new views::ui::TSupportingFileTree(sides);
    SupportingXMLTV1->setObjectName(QStringLiteral("SupportingXMLTV1"));
    SupportingXMLTV2 = new views::ui::TSupportingFileTree(sides);
    SupportingXMLTV2->setObjectName(QStringLiteral("SupportingXMLTV2"));
    sides->addWidget(SupportingXMLTV1);
    sides->addWidget(SupportingXMLTV2);
    // The stretch gives the trees all the height that the head row does not need.
    layout->addWidget(sides, 1);
    UpdateChangesLabel();
}

void TSupportingFilesView::SetupSupportingFilesTree(views::ui::TSupportingFileTree *aTree,
                                                    const std::vector<TXMLTextLine> &aLines,
                                                    int aLastIndex, bool aShowLastUpdate)
{
    views::ui::FillSupportingFileTree(aTree, aLines, aLastIndex, aShowLastUpdate);
}

void TSupportingFilesView::ShowComparedSupportingFiles(const SupportingFilesState &aLines,
                                                       const QString &aLeftFile,
                                                       const QString &aRightFile,
                                                       records::RgbColor aChangedColor,
                                                       bool aShowLastUpdate)
{
    // The copy is needed because showLines writes colours into the lines, while the caller's state
    // is const. It also has to outlast this call for the later recounts.
    m_lines = aLines;
    showLines(aLeftFile, aRightFile, aChangedColor, aShowLastUpdate);
}

void TSupportingFilesView::showLines(const QString &aLeftFile, const QString &aRightFile,
                                     records::RgbColor aChangedColor, bool aShowLastUpdate)
{
    SupportingXMLFileNameLeft->setText(aLeftFile);
    SupportingXMLFileNameRight->setText(aRightFile);
    SupportingFilesState &lines = m_lines;
    // The comparison may have run before the window knew the user's colours.
    for (auto *side : { &lines.LeftSupportingLines, &lines.RightSupportingLines }) {
        for (TXMLTextLine &line : *side) {
            // A non-empty vMode marks a changed line; the others keep the background they came
            // with.
            if (!line.vMode.isEmpty())
                line.LineBgColor = aChangedColor;
        }
    }
    // The tree takes the index of the last line, not a count. The size is made an int before 1 is
    // subtracted, so an empty side gives -1 and not a huge unsigned number.
    SetupSupportingFilesTree(SupportingXMLTV1, lines.LeftSupportingLines,
                             int(lines.LeftSupportingLines.size()) - 1, aShowLastUpdate);
    SetupSupportingFilesTree(SupportingXMLTV2, lines.RightSupportingLines,
                             int(lines.RightSupportingLines.size()) - 1, aShowLastUpdate);
    UpdateChangesLabel();
}

void TSupportingFilesView::UpdateChangesLabel()
{
    lblSupportingChanges->setText(foundation::TranslatePhrase(QStringLiteral("Changes: "))
                                  + QString::number(CountSupportingXmlLines(m_lines)));
}

// Counts and translates again on each showing, so the label does not depend on when the lines last
// changed.
void TSupportingFilesView::showEvent(QShowEvent *aEvent)
{
    UpdateChangesLabel();
    QWidget::showEvent(aEvent);
}

} // namespace compare_app::files::ui
