// The settings page of the main window: how programs are listed and compared, whether the
// supporting repository files are loaded, which Magic.ini file is used and which project the
// command-line comparison refers to. Save writes the options under the program's settings key
// and, after a comparison, refreshes what an option that changed affects.
#include "compare_app/ui/main_window.h"

#include "compare_app/app/compare_settings.h"
#include "compare_app/app/startup.h"
#include "compare_app/compare/change_records.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/ui/compare_windows.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"

#include "views/ui/first_run.h"
#include <QStackedWidget>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace compare_app::ui {

using namespace records;

namespace {

// The form in which switches are stored. btnSaveSettingsClick also compares it with the stored
// text, so a stored value other than exactly "1" or "0" counts as changed.
QString oneZero(bool aOn)
{
    return aOn ? QStringLiteral("1") : QStringLiteral("0");
}

// The left margin sets the note in from the edge, below the caption of the control it explains.
QLabel *settingsNote(QWidget *aParent, const char *aText)
{
    auto *note = new QLabel(QString::fromUtf8(aText), aParent);
    note->setStyleSheet(QStringLiteral("color: #808080; margin-left: 22px;"));
    return note;
}

// The size is relative to the label's own font, so headings follow the application font: 9 points
// become 11.
QLabel *settingsHeading(QWidget *aParent, const char *aText)
{
    auto *heading = new QLabel(QString::fromUtf8(aText), aParent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    heading->setFont(font);
    return heading;
}

} // namespace

// LayoutTab, MainPageControl and CompareByISNMenuBtn must exist before this runs, as it fills the
// first and connects to the others. The variable row is the next free grid row; each line of the
// page uses it and moves it on.
void TForm1::createSettingsPane()
{
    QWidget *pane = LayoutTab;
    auto *grid = new QGridLayout(pane);
    grid->setContentsMargins(16, 12, 16, 12);
    int row = 0;
    // Takes the member pointer by reference, so the new box is stored in the form as well as
    // placed. It spans three columns and uses up one row.
    const auto check = [&](QCheckBox *&aBox, const char *aName, const char *aCaption) {
        aBox = new QCheckBox(QString::fromUtf8(aCaption), pane);
        aBox->setObjectName(QLatin1String(aName));
        grid->addWidget(aBox, row++, 0, 1, 3);
    };
    grid->addWidget(settingsHeading(pane, "Layout"), row++, 0, 1, 3);
    // The doubled ampersand shows as a single one; alone it would mark the next character as a
    // shortcut key.
    check(cbShowLastUpdateDateAndTime, "cbShowLastUpdateDateAndTime",
          "Show Last update date && time in Program Repository");
    // This and the other defaults on the page are set before the toggled connections at the end
    // are made, so they do not reach m_look or the menu button.
    cbShowLastUpdateDateAndTime->setChecked(true);
    check(cbMarkChangedIfLastUpdateHasChanged, "cbMarkChangedIfLastUpdateHasChanged",
          "Mark changed, if Program's Last update date or time has changed");
    grid->addWidget(settingsNote(pane, "A change will start re-compare, if needed"), row++, 0, 1,
                    3);
    grid->addWidget(new QLabel(QStringLiteral("Compare lines by:"), pane), row++, 0, 1, 3);
    rbCompareByISN = new QRadioButton(QStringLiteral("ISN   (Internal Sequence number)"), pane);
    rbCompareByISN->setObjectName(QStringLiteral("rbCompareByISN"));
    rbCompareByISN->setChecked(true);
    grid->addWidget(rbCompareByISN, row++, 0, 1, 3);
    grid->addWidget(settingsNote(pane, "Best for Magic XPA 3.1+ versions"), row++, 0, 1, 3);
    rbCompareByContent = new QRadioButton(QStringLiteral("Content"), pane);
    rbCompareByContent->setObjectName(QStringLiteral("rbCompareByContent"));
    grid->addWidget(rbCompareByContent, row++, 0, 1, 3);
    grid->addWidget(settingsNote(pane, "Best used for uniPaaS and Magic pre XPA 3.1 versions"),
                    row++, 0, 1, 3);
    // The group makes the two exclusive, so Save writes opposite values for CompareByISN and
    // CompareByContent.
    auto *by = new QButtonGroup(pane);
    by->addButton(rbCompareByISN);
    by->addButton(rbCompareByContent);
    check(cbShow3rdAnd4thParameter, "cbShow3rdAnd4thParameter",
          "Show 3rd and 4th parameter, when applicable");
    cbShow3rdAnd4thParameter->setChecked(true);
    // Connected to clicked and not toggled, so setting the box from code does not run the handler.
    connect(cbShow3rdAnd4thParameter, &QCheckBox::clicked, this,
            [this] { cbShow3rdAnd4thParameterClick(); });

    grid->addWidget(settingsHeading(pane, "Command-line utility"), row++, 0, 1, 3);
    // Label, edit and button share one row, so only the last of the three moves row on.
    grid->addWidget(new QLabel(QStringLiteral("Current project:"), pane), row, 0);
    edtCMDSourceFolder = new QLineEdit(pane);
    edtCMDSourceFolder->setObjectName(QStringLiteral("edtCMDSourceFolder"));
    // Not typed into: the text is what GetCurrentProjectFile returns, and it changes through the
    // button beside it.
    edtCMDSourceFolder->setReadOnly(true);
    grid->addWidget(edtCMDSourceFolder, row, 1);
    btnSetProjectSource = new QPushButton(QStringLiteral("Change"), pane);
    btnSetProjectSource->setObjectName(QStringLiteral("btnSetProjectSource"));
    grid->addWidget(btnSetProjectSource, row++, 2);
    check(cbLoadSupportingFiles, "cbLoadSupportingFiles",
          "Load supporting XML files when comparing for correct reference of all objects");
    cbLoadSupportingFiles->setChecked(true);
    grid->addWidget(new QLabel(QStringLiteral("Magic .INI file:"), pane), row, 0);
    edtINIFileName = new QLineEdit(QStringLiteral("C:\\Magic xpa 3.2d\\magic.ini"), pane);
    edtINIFileName->setObjectName(QStringLiteral("edtINIFileName"));
    grid->addWidget(edtINIFileName, row, 1);
    AdvGlowButton2 = new QToolButton(pane);
    AdvGlowButton2->setObjectName(QStringLiteral("AdvGlowButton2"));
    AdvGlowButton2->setText(QStringLiteral("..."));
    grid->addWidget(AdvGlowButton2, row++, 2);
    btnSaveSettings = new QPushButton(QStringLiteral("Save"), pane);
    btnSaveSettings->setObjectName(QStringLiteral("btnSaveSettings"));
    grid->addWidget(btnSaveSettings, row++, 0);

    // Kept but not shown: the external tool's values (written back by Save as they were read),
    // the start screen's switch and the expansion synchronisation of the program trees.
    check(cbRunExternalTool, "cbRunExternalTool", "Run external tool");
    // These edits are children of the pane but are not put into the grid, so they take no row.
    const auto hiddenEdit = [&](QLineEdit *&aEdit, const char *aName) {
        aEdit = new QLineEdit(pane);
        aEdit->setObjectName(QLatin1String(aName));
        aEdit->hide();
    };
    hiddenEdit(edtExternalToolCommand, "edtExternalToolCommand");
    hiddenEdit(edtExternalToolParameters, "edtExternalToolParameters");
    check(cbShowOnEveryRun, "cbShowOnEveryRun", "Always open screen to select Project");
    check(cbSynchronizeMoves, "cbSynchronizeMoves", "Synchronize moves between projects");
    cbSynchronizeMoves->setChecked(true);
    // The check helper has put these boxes into the grid, but a hidden widget takes no space in a
    // Qt layout.
    for (QWidget *w : std::initializer_list<QWidget *> { cbRunExternalTool, cbShowOnEveryRun,
                                                         cbSynchronizeMoves })
        w->hide();
    // row is now one past the last row used. Stretching that empty row takes up the spare height
    // and keeps the controls together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    // No control starts in column 3; it shares the spare width with column 1 at two to one, so the
    // edits do not grow across the whole page.
    grid->setColumnStretch(3, 2);

    // Keeps the menu button in step with the radio button. setChecked emits no clicked signal, so
    // a handler bound to the button's click does not run.
    connect(rbCompareByISN, &QRadioButton::toggled, CompareByISNMenuBtn, &QToolButton::setChecked);
    // The display option follows the box at once, but the trees are filled again only by Save.
    connect(cbShowLastUpdateDateAndTime, &QCheckBox::toggled, this,
            [this](bool aOn) { m_look.cbShowLastUpdateDateAndTime = aOn; });
    connect(cbSynchronizeMoves, &QCheckBox::toggled, this,
            [this](bool aOn) { m_look.cbSynchronizeMoves = aOn; });
    connect(btnSaveSettings, &QPushButton::clicked, this, [this] { btnSaveSettingsClick(); });
    connect(btnSetProjectSource, &QPushButton::clicked, this,
            [this] { btnSetProjectSourceClick(); });
    connect(AdvGlowButton2, &QToolButton::clicked, this, [this] { AdvGlowButton2Click(); });
    // The page shows the current project each time it is shown.
    connect(MainPageControl, &QStackedWidget::currentChanged, this, [this](int aIndex) {
        // The signal comes for every page change, so the page is compared first. An index of -1
        // yields a null widget and is passed over.
        if (MainPageControl->widget(aIndex) == LayoutTab)
            edtCMDSourceFolder->setText(GetCurrentProjectFile());
    });
}

QString TForm1::GetCurrentProjectFile()
{
    return compare_app::app::CurrentProjectFile();
}

// Reads the two choices from the controls and not from the stored settings, so a comparison
// started during Save already uses the new ones although they are not yet written. The other
// options come from WithRepositoriesLoaded.
foundation::CompareOptions TForm1::currentCompareOptions() const
{
    foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
    options.cbCompareWithISN = rbCompareByISN->isChecked();
    options.cbMarkChangedIfLastUpdateHasChanged = cbMarkChangedIfLastUpdateHasChanged->isChecked();
    return options;
}

// The order matters: what changed is found by comparing the controls with the stored values, so
// the values may be written only after that. Written first, they would equal the controls and
// nothing would be refreshed.
void TForm1::btnSaveSettingsClick()
{
    CompareByISNMenuBtn->setChecked(rbCompareByISN->isChecked());
    compare_app::app::compareSettingsState().CompareByISN = rbCompareByISN->isChecked();
    const bool commandLine = compare_app::app::startupState().CommandLineDiffMode;
    // Without loaded projects, or in command-line mode, there is nothing on screen to refresh and
    // the values are only written.
    if (!commandLine && m_state.ProjectsLoaded) {
        // A ticked box gives "1"; with "0" stored the option counts as changed, with "1" it does
        // not.
        const auto changed = [](const QAbstractButton *aControl, const char *aValue) {
            return oneZero(aControl->isChecked())
                != foundation::ReadRegistryString(QLatin1String(aValue));
        };
        const bool lastUpdateShown = changed(cbShowLastUpdateDateAndTime, "SHOWLASTUPDATE");
        const bool lastUpdateCompared
            = changed(cbMarkChangedIfLastUpdateHasChanged, "COMPARELASTUPDATE");
        const bool byISN = changed(rbCompareByISN, "CompareByISN");
        compare_app::views::ui::ComparedTreePair *programs = repositoryTrees().pair(rpPrograms);
        const auto refillProgramTrees = [&] {
            // Set before the fill, so that the rows are built with the new choice.
            m_look.cbShowLastUpdateDateAndTime = cbShowLastUpdateDateAndTime->isChecked();
            // The pair can be missing or not yet bound to lists; then only the display option is
            // set.
            if (programs && programs->bound()) {
                programs->fill();
                compare_app::views::ui::FullCollapseTrees({ programs->left(), programs->right() });
            }
        };
        // The program view goes back to the program lists alone: the compared details and the
        // change lists no longer hold.
        const auto resetProgramView = [&] {
            m_projects.programs.LeftTaskRows.clear();
            m_projects.programs.RightTaskRows.clear();
            if (const RepositoryPage *page = repositoryPage(rpPrograms))
                page->BottomPanel->hide();
            // reset() drops the change data as a whole; of it, only the repository changes are
            // built again here, from the lists as they now stand.
            m_projects.changes.reset();
            m_projects.changes.RepositoryChanges
                = compare_app::compare::BuildRepositoryChangeRecords(m_projects);
            UpdateDetailChangeButtons(0);
            // An optional hook: it runs only if it has been set.
            if (ResetProgramsCompareInfo)
                ResetProgramsCompareInfo();
        };
        // Showing the date is a matter of display, so the trees are filled again without a new
        // comparison.
        if (lastUpdateShown) {
            refillProgramTrees();
            resetProgramView();
        }
        if (lastUpdateCompared) {
            // In these two modes no comparison is run here; the trees are filled again and the
            // details dropped.
            if (m_state.ProgramsOnDemand || m_state.SingleProjectMode) {
                refillProgramTrees();
                resetProgramView();
            } else {
                // A reference into m_projects, so the rows built and compared below are the ones
                // the later steps read.
                compare_app::compare::ProgramComparisonState &rows = m_projects.programs;
                rows.LeftTaskRows.clear();
                rows.RightTaskRows.clear();
                // The leading colons are needed: inside compare_app the plain name compare would
                // find compare_app::compare.
                const ::compare::ComparedSides sides = m_look.sides();
                // Both sides are built anew before they are compared, and the trees and change
                // records follow after that, since both depend on the result.
                rows.LeftProgramRows = compare_app::compare::BuildProgramRows(sides.left);
                rows.RightProgramRows = compare_app::compare::BuildProgramRows(sides.right);
                compare_app::compare::CompareProgramsAndTasks(rows, true, currentCompareOptions(),
                                                              sides);
                statusForm()->hide();
                refillProgramTrees();
                m_projects.changes.RepositoryChanges
                    = compare_app::compare::BuildRepositoryChangeRecords(m_projects);
                if (const RepositoryPage *page = repositoryPage(rpPrograms))
                    page->BottomPanel->hide();
            }
        }
        // One message covers both options, even when both changed. A change of the line matching
        // alone gives none.
        if (lastUpdateShown || lastUpdateCompared)
            foundation::ShowMessageOrConsole(
                foundation::TranslateUIText(QStringLiteral("Program repositories refreshed.")),
                true);
        // The line matching affects the details and not the program lists, so the trees are not
        // filled again; the details shown so far are dropped.
        if (byISN)
            resetProgramView();
    }
    // Every value, also the external tool's that the page does not show; a failed write is
    // reported by the write itself and the others are still written.
    const std::pair<const char *, QString> values[] = {
        { "SHOWLASTUPDATE", oneZero(cbShowLastUpdateDateAndTime->isChecked()) },
        { "COMPARELASTUPDATE", oneZero(cbMarkChangedIfLastUpdateHasChanged->isChecked()) },
        { "CompareByISN", oneZero(rbCompareByISN->isChecked()) },
        { "CompareByContent", oneZero(rbCompareByContent->isChecked()) },
        { "Show3rdAnd4thParameter", oneZero(cbShow3rdAnd4thParameter->isChecked()) },
        { "LoadSupportingFiles", oneZero(cbLoadSupportingFiles->isChecked()) },
        { "RunExternalTool", oneZero(cbRunExternalTool->isChecked()) },
        { "ExternalToolCommand", edtExternalToolCommand->text() },
        { "ExternalToolParameters", edtExternalToolParameters->text() },
    };
    // Once these writes succeed the stored values equal the controls, so a second Save without
    // edits finds nothing changed.
    for (const auto &[name, value] : values)
        foundation::WriteRegistryString(QLatin1String(name), value);
    RecallLastClickedTV();
    // Without a page to return to, the settings page stays open.
    if (SettingsReturnPage) {
        showPage(SettingsReturnPage);
        dxRibbon1->setCurrentWidget(RepositoriesMenuTab);
        if (!commandLine && menuExpandDetails->isChecked())
            menuExpandDetails->click();
    }
}

// A set hook takes the place of the dialog, and the dialog opens only when there is a screen to
// answer it. Its name starts with colons because plain views would find compare_app::views here.
void TForm1::btnSetProjectSourceClick()
{
    if (ShowProjectInformation) {
        ShowProjectInformation();
    } else if (!foundation::ui::NoScreenToAnswer()) {
        ::views::ui::TDiffFirstRun_form window(CompareFirstRunOptions(), this);
        window.showModal();
    }
    // Read again in every case, so the edit shows the current project even when the choice was
    // cancelled.
    edtCMDSourceFolder->setText(GetCurrentProjectFile());
}

void TForm1::AdvGlowButton2Click()
{
    const QString current = edtINIFileName->text();
    QString chosen;
    if (ChooseIniFile) {
        chosen = ChooseIniFile(current);
    } else if (!foundation::ui::NoScreenToAnswer()) {
        const QString pattern = QStringLiteral("*.ini");
        QFileDialog dialog(this);
        // Starts where the present file is: with C:\Apps\magic.ini the dialog opens in C:\Apps and
        // magic.ini is preselected. With an empty edit it starts in the program's own folder.
        dialog.setDirectory(current.isEmpty() ? QCoreApplication::applicationDirPath()
                                              : QFileInfo(current).absolutePath());
        if (!current.isEmpty())
            dialog.selectFile(QFileInfo(current).fileName());
        dialog.setDefaultSuffix(QStringLiteral("*.*"));
        dialog.setNameFilter(QStringLiteral("(") + pattern + QStringLiteral(")"));
        // The dialog accepts only a file that exists, so a mistyped name cannot be returned.
        dialog.setFileMode(QFileDialog::ExistingFile);
        // The list is checked before front(), which must not be called on an empty one.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    // chosen stays empty after a cancel, without a screen or when the hook returns nothing; the
    // present name is then kept.
    if (!chosen.isEmpty())
        edtINIFileName->setText(chosen);
}

} // namespace compare_app::ui
