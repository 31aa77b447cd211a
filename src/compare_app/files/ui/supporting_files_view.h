// The supporting-files view of the compare program: two supporting XML files shown as indented
// text lines side by side, fully expanded, the changed lines marked, with the number of changes
// above them.
#pragma once

#include "compare_app/files/supporting_xml_lines.h"
#include "views/ui/supporting_file_trees.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace compare_app::files::ui {

class TSupportingFilesView : public QWidget
{
public:
    explicit TSupportingFilesView(QWidget *aParent = nullptr);

    // Shows aLines, which a comparison of the two files found, their marked lines in
    // aChangedColor, with the files' names.
    void ShowComparedSupportingFiles(const SupportingFilesState &aLines, const QString &aLeftFile,
                                     const QString &aRightFile, records::RgbColor aChangedColor,
                                     bool aShowLastUpdate = false);
    // The lines shown; the trees read them in place.
    const SupportingFilesState &lines() const { return m_lines; }
    // Builds a tree over lines 0 to aLastIndex.
    static void SetupSupportingFilesTree(::views::ui::TSupportingFileTree *aTree,
                                         const std::vector<TXMLTextLine> &aLines, int aLastIndex,
                                         bool aShowLastUpdate);
    // "Changes: " and the number of changed lines; the label is refreshed whenever the view is
    // shown.
    void UpdateChangesLabel();

    QLabel *lblSupportingChanges = nullptr;
    // The two compared files' names, shown whenever the page is.
    QLineEdit *SupportingXMLFileNameLeft = nullptr;
    QLineEdit *SupportingXMLFileNameRight = nullptr;
    ::views::ui::TSupportingFileTree *SupportingXMLTV1 = nullptr;
    ::views::ui::TSupportingFileTree *SupportingXMLTV2 = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // Lays the shown lines into the two trees, their marked lines in aChangedColor.
    void showLines(const QString &aLeftFile, const QString &aRightFile,
                   records::RgbColor aChangedColor, bool aShowLastUpdate);

    SupportingFilesState m_lines;
};

} // namespace compare_app::files::ui
