/*
 * Lets the user edit the list of component projects, each a name with a project file. The list
 * window shows the entries through a tree source that reads the list in place, and opens one
 * reused entry window to add or modify. That window writes to the list itself, so the list window
 * refills its tree afterwards instead of taking values back. Import and export pass the list to
 * functions of the views namespace and turn their outcome into messages. An entry is known by its
 * index in the list, with -1 standing for a new one.
 */
#include "views/ui/component_projects_window.h"

#include "foundation/app_control.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/settings_table.h"
#include "foundation/translation.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/user_messages.h"
#include "platform/ui/tree_helpers.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/check_window_support.h"
#include "views/ui/tree_font.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace views::ui {

using foundation::TranslatePhrase;

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// Builds the filter as caption and pattern pairs separated by "|". The Japanese version gets no
// entry for application export files, which matches the shorter file label that prepareShow sets.
QString projectFileFilter()
{
    const QString project = TranslatePhrase(QStringLiteral("Project file")) + " (*.edp)|*.edp|";
    const QString all = TranslatePhrase(QStringLiteral("All files")) + " (*.*)|*.*";
    if (foundation::AppCtrl().Japanese_version)
        return project + all;
    return project + TranslatePhrase(QStringLiteral("Application export file")) + " (*.*)|*.*|"
        + all;
}

} // namespace

// Shared by import and export, so both dialogs offer the same kinds of file.
QString ComponentListFileFilter()
{
    return TranslatePhrase(QStringLiteral("Text files")) + " (*.txt)|*.txt|"
        + TranslatePhrase(QStringLiteral("All files")) + " (*.*)|*.*";
}

// The list as the tree shows it: one row per entry, its name and its project file.
class ComponentProjectsSource : public platform::TreeSource
{
public:
    // Keeps a reference and not a copy, so the list must outlive the source. Changes to the list
    // are visible to the next read without any update here.
    explicit ComponentProjectsSource(const TComponentProjects &aList)
        : m_list(aList)
    { }
    int rowCount() const override { return int(m_list.size()); }
    QString text(int aRow, int aColumn) const override
    {
        // Guards against a row asked for after the list has shrunk: with 3 entries, rows 0 to 2
        // have text and row 3 is empty.
        if (aRow < 0 || aRow >= int(m_list.size()))
            return {};
        const TApp_File &entry = m_list[size_t(aRow)];
        return aColumn == 0 ? entry.Name : aColumn == 1 ? entry.Path : QString();
    }

private:
    const TComponentProjects &m_list;
};

// ---- add/modify window --------------------------------------------------------------------

TApp_Files_Form::TApp_Files_Form(TComponentProjects &aList, QWidget *aOwner)
    : QDialog(aOwner)
    , m_list(aList)
{
    setWindowTitle(QStringLiteral("Add project"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    edtAppName = new QLineEdit(this);
    grid->addWidget(new QLabel(QStringLiteral("Project name*:"), this), 0, 0);
    grid->addWidget(edtAppName, 0, 1, 1, 2);
    lblAppFile = new QLabel(QStringLiteral("Project file (.edp)/Application export file:"), this);
    edtAppFile = new QLineEdit(this);
    langButton1 = new QPushButton(QStringLiteral("..."), this);
    langButton1->setFixedWidth(32);
    grid->addWidget(lblAppFile, 1, 0, 1, 3);
    grid->addWidget(edtAppFile, 2, 0, 1, 2);
    grid->addWidget(langButton1, 2, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto *note = new QLabel(
        QStringLiteral("*components have to be named as they are named when used"), this);
    layout->addWidget(note);
    auto *buttons = new QHBoxLayout;
    SCButton1 = new QPushButton(QStringLiteral("Save"), this);
    SCButton2 = new QPushButton(QStringLiteral("Close"), this);
    buttons->addStretch();
    buttons->addWidget(SCButton1);
    buttons->addWidget(SCButton2);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    connect(langButton1, &QPushButton::clicked, this, [this] { langButton1Click(); });
    connect(SCButton1, &QPushButton::clicked, this, [this] { SCButton1Click(); });
    connect(SCButton2, &QPushButton::clicked, this, &QDialog::reject);

    CenterOnScreen(this);
    // Comes after all the controls exist, since their captions are set in English above and
    // translated here in one pass.
    TranslateWindow(this);
}

// Loads the fields from the entry chosen by vSelected_CompFile_ID. The window is reused, so the
// caller must set that index and gModifyAction before each call, or the values of the last opening
// remain.
void TApp_Files_Form::prepareShow()
{
    // The title and the file label are translated here because they are set again after the
    // constructor's translation pass.
    setWindowTitle(TranslatePhrase(gModifyAction ? QStringLiteral("Modify project")
                                                 : QStringLiteral("Add project")));
    // An index of -1, or one past the end of the list, leaves both fields empty.
    const bool existing = vSelected_CompFile_ID >= 0 && vSelected_CompFile_ID < int(m_list.size());
    edtAppName->setText(existing ? m_list[size_t(vSelected_CompFile_ID)].Name : QString());
    edtAppFile->setText(existing ? m_list[size_t(vSelected_CompFile_ID)].Path : QString());
    lblAppFile->setText(
        TranslatePhrase(foundation::AppCtrl().Japanese_version
                            ? QStringLiteral("Project file (.edp):")
                            : QStringLiteral("Project file (.edp)/Application export file:")));
    edtAppName->setFocus();
}

int TApp_Files_Form::showModal()
{
    prepareShow();
    return exec();
}

void TApp_Files_Form::langButton1Click()
{
    // The dialog starts in the last used folder, or in the program's folder when there is none
    // yet. A path already in the field overrides both below.
    QString startFolder
        = LastProjectFolder.isEmpty() ? QCoreApplication::applicationDirPath() : LastProjectFolder;
    QString fileName;
    const QString current = edtAppFile->text().trimmed();
    if (!current.isEmpty()) {
        // For "C:/work/shop.edp" the dialog starts in "C:/work" with "shop.edp" as the file name.
        startFolder = QFileInfo(current).absolutePath();
        fileName = QFileInfo(current).fileName();
    }
    foundation::ui::FileDialogRequest request;
    request.StartFolder = startFolder;
    request.FileName = fileName;
    request.Filter = projectFileFilter();
    const QString chosen = foundation::ui::RunFileDialog(this, request);
    if (chosen.isEmpty())
        return;
    edtAppFile->setText(chosen);
    // The name is read from the file only when the name field is blank, so a typed name is never
    // overwritten. Other kinds of file are not asked for a name; "EDP" counts as "edp".
    if (edtAppName->text().trimmed().isEmpty()
        && QFileInfo(chosen).suffix().compare(QLatin1String("edp"), Qt::CaseInsensitive) == 0) {
        QString name;
        if (ReadProjectNameFromFile(chosen, name)) {
            edtAppName->setText(name);
        } else {
            // The chosen path stays in the field after this message, and the user can still type a
            // name by hand.
            MessagesOr(Messages).error(
                TranslatePhrase(QStringLiteral("Project file seems invalid.")) + lineBreak
                + lineBreak + chosen.trimmed());
        }
    }
    // Reached only after a file was chosen, so cancelling the dialog keeps the earlier folder.
    LastProjectFolder = QFileInfo(chosen).absolutePath();
    SCButton1->setFocus();
}

void TApp_Files_Form::SCButton1Click()
{
    // Blanks alone count as missing. Each failed check returns before the list is touched and
    // leaves the window open for correction.
    if (edtAppName->text().trimmed().isEmpty()) {
        MessagesOr(Messages).warn(TranslatePhrase(QStringLiteral("Project name is missing.")));
        return;
    }
    if (edtAppFile->text().trimmed().isEmpty()) {
        MessagesOr(Messages).warn(TranslatePhrase(QStringLiteral("Project file is missing.")));
        return;
    }
    // The index decides between adding and modifying; gModifyAction only selects the title.
    if (vSelected_CompFile_ID == -1)
        AddComponentProject(m_list, edtAppName->text(), edtAppFile->text());
    else
        ModifyComponentProject(m_list, vSelected_CompFile_ID, edtAppName->text(),
                               edtAppFile->text());
    accept();
}

// ---- component projects window ------------------------------------------------------------

TfrmComponents::TfrmComponents(QWidget *aOwner)
    : QDialog(aOwner)
    , m_list(ComponentProjects())
{
    setWindowTitle(QStringLiteral("Set Components list"));
    auto *layout = new QVBoxLayout(this);
    CompsFilesTV = new platform::VirtualTree(this);
    CompsFilesTV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The source is given no parent that would free it, so the destructor deletes it.
    m_source = new ComponentProjectsSource(m_list);
    CompsFilesTV->setSource(m_source);
    layout->addWidget(CompsFilesTV, 1);

    // Kept hidden, as the list is always imported through the file dialog.
    auto *hidden = new QHBoxLayout;
    TntEdit1 = new QLineEdit(this);
    btnImportLastList = new QPushButton(QStringLiteral("Import list"), this);
    lblLastImportedFile = new QLabel(this);
    lblProjectsCount = new QLabel(this);
    for (QWidget *w : std::initializer_list<QWidget *> { TntEdit1, btnImportLastList,
                                                         lblLastImportedFile, lblProjectsCount }) {
        hidden->addWidget(w);
        w->hide();
    }
    layout->addLayout(hidden);

    auto *buttons = new QHBoxLayout;
    bntImportList = new QPushButton(QStringLiteral("Import list"), this);
    btnAddProject = new QPushButton(QStringLiteral("Add"), this);
    btnModifyProject = new QPushButton(QStringLiteral("Modify"), this);
    btnDeleteProject = new QPushButton(QStringLiteral("Delete"), this);
    btnExportList = new QPushButton(QStringLiteral("Export list"), this);
    ImportComponentsBtn = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(bntImportList);
    buttons->addSpacing(12);
    buttons->addWidget(btnAddProject);
    buttons->addWidget(btnModifyProject);
    buttons->addWidget(btnDeleteProject);
    buttons->addSpacing(12);
    buttons->addWidget(btnExportList);
    buttons->addStretch();
    buttons->addWidget(ImportComponentsBtn);
    layout->addLayout(buttons);
    resize(700, 400);

    // Runs the plain exec because the click handlers have already called prepareShow. The member
    // can be replaced to answer the entry window in some other way.
    ShowAppFiles = [](TApp_Files_Form &aForm) { return aForm.exec(); };

    connect(bntImportList, &QPushButton::clicked, this, [this] { bntImportListClick(); });
    connect(btnAddProject, &QPushButton::clicked, this, [this] { btnAddProjectClick(); });
    connect(btnModifyProject, &QPushButton::clicked, this, [this] { btnModifyProjectClick(); });
    connect(btnDeleteProject, &QPushButton::clicked, this, [this] { btnDeleteProjectClick(); });
    connect(btnExportList, &QPushButton::clicked, this, [this] { btnExportListClick(); });
    connect(ImportComponentsBtn, &QPushButton::clicked, this,
            [this] { ImportComponentsBtnClick(); });
    connect(btnImportLastList, &QPushButton::clicked, this, [this] { btnImportLastListClick(); });

    CenterOnScreen(this);
    BindComponentProjectsToSettings();
    foundation::LoadComponentProjectsFromRegistry();
    // Must follow the creation of the controls, as it translates the texts they hold at this
    // moment.
    TranslateWindow(this);
    SetMrgTreesFont(CompsFilesTV);
}

TfrmComponents::~TfrmComponents()
{
    // The tree reads the source until it goes; it goes with this window's children.
    CompsFilesTV->setSource(nullptr);
    delete m_source;
}

void TfrmComponents::prepareShow()
{
    // With no entries the columns are not set up yet; the first fill with an entry does that.
    if (!m_list.empty())
        FillComponentProjectsTree();
}

int TfrmComponents::showModal()
{
    prepareShow();
    return exec();
}

void TfrmComponents::FillComponentProjectsTree()
{
    // The rows are cleared and the count is updated before the test for an empty list, so deleting
    // the last entry leaves an empty tree and a count of 0.
    CompsFilesTV->clearRows();
    lblProjectsCount->setText(QString::number(m_list.size()));
    if (m_list.empty())
        return;
    CompsFilesTV->setHeaderShown(true);
    platform::SetupTreeColumns(CompsFilesTV,
                               { QStringLiteral("Name"), QStringLiteral("Project file") }, true,
                               false, { 150, 500 });
    // The columns are set up first, then the rows are filled anew from the current list.
    CompsFilesTV->refill();
}

// Returns the list indices of the selected rows, without duplicates and in ascending order. Rows
// with a negative handle stand for no entry and are skipped.
QList<int> TfrmComponents::SelectedEntries() const
{
    QList<int> rows;
    for (const QModelIndex &index : CompsFilesTV->selectionModel()->selectedRows()) {
        const int row = CompsFilesTV->rowHandle(index);
        if (row >= 0 && !rows.contains(row))
            rows.append(row);
    }
    // The selection model promises no order. Sorting turns 4, 1 into 1, 4, so that first() is the
    // topmost selected entry.
    std::sort(rows.begin(), rows.end());
    return rows;
}

TApp_Files_Form *TfrmComponents::AppFilesForm()
{
    // The entry window is created on first use and then kept, with this window as its owner. It
    // takes over Messages only at that moment, so a message service has to be set before the first
    // Add or Modify.
    if (!m_appFilesForm) {
        m_appFilesForm = new TApp_Files_Form(m_list, this);
        m_appFilesForm->Messages = Messages;
    }
    return m_appFilesForm;
}

void TfrmComponents::btnAddProjectClick()
{
    TApp_Files_Form *form = AppFilesForm();
    // The -1 empties the fields in prepareShow and makes the Save button add an entry. It must be
    // set each time, as an earlier Modify may have left an index.
    form->vSelected_CompFile_ID = -1;
    form->gModifyAction = false;
    form->prepareShow();
    if (ShowAppFiles)
        ShowAppFiles(*form);
    // Runs whatever the dialog returned, because the entry window changes the list directly.
    FillComponentProjectsTree();
}

void TfrmComponents::btnModifyProjectClick()
{
    const QList<int> selected = SelectedEntries();
    if (!selected.isEmpty()) {
        TApp_Files_Form *form = AppFilesForm();
        // The entry window handles one entry, so with several rows selected only the topmost is
        // modified.
        form->vSelected_CompFile_ID = selected.first();
        form->gModifyAction = true;
        form->prepareShow();
        if (ShowAppFiles)
            ShowAppFiles(*form);
    }
    FillComponentProjectsTree();
}

void TfrmComponents::btnDeleteProjectClick()
{
    const QList<int> selected = SelectedEntries();
    if (selected.isEmpty())
        return;
    // All indices go over in one call. Deleting entry by entry would shift the later ones: once 1
    // is removed from 1 and 4, the old entry 4 stands at 3.
    DeleteComponentProjects(m_list, selected);
    FillComponentProjectsTree();
}

void TfrmComponents::bntImportListClick()
{
    foundation::ui::FileDialogRequest request;
    request.Filter = ComponentListFileFilter();
    const QString file = foundation::ui::RunFileDialog(this, request);
    // The result is not needed here, since the import reports its own failures and refills the
    // tree on success.
    if (!file.isEmpty())
        ImportComponentProjectsList(file);
}

void TfrmComponents::btnExportListClick()
{
    QString file;
    if (foundation::ui::SelectExportFileName(file, QStringLiteral("txt"), ComponentListFileFilter(),
                                             this))
        ExportComponentProjectsList(file);
}

void TfrmComponents::ImportComponentsBtnClick()
{
    // The settings are saved before the window closes as accepted.
    foundation::SaveRegistrySettings();
    accept();
}

void TfrmComponents::btnImportLastListClick()
{
    if (!TntEdit1->text().trimmed().isEmpty())
        ImportComponentProjectsList(TntEdit1->text().trimmed());
}

bool TfrmComponents::ImportComponentProjectsList(const QString &aFilePath)
{
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the one that reads the file.
    const ImportResult result = views::ImportComponentProjectsList(aFilePath, m_list);
    foundation::MessageService &messages = MessagesOr(Messages);
    switch (result.outcome) {
    case ImportOutcome::FileMissing:
        messages.warn(foundation::UserMessages().Invalid_file_name);
        return false;
    case ImportOutcome::Unreadable:
        messages.error(TranslatePhrase(QStringLiteral("The file could not be read:")) + lineBreak
                       + lineBreak + aFilePath);
        return false;
    case ImportOutcome::BadLine:
        messages.error(TranslatePhrase(QStringLiteral(
                           "The list was not imported: this line does not give a project "
                           "name and a project file."))
                       + lineBreak + lineBreak + aFilePath + lineBreak
                       + QStringLiteral("%1: %2").arg(result.badLine).arg(result.badLineText));
        return false;
    case ImportOutcome::Imported:
        break;
    }
    // Only a successful import gets here; the failures above return with the last file's name and
    // the tree unchanged.
    lblLastImportedFile->setText(aFilePath.trimmed());
    FillComponentProjectsTree();
    return true;
}

bool TfrmComponents::ExportComponentProjectsList(const QString &aFilePath)
{
    QString error;
    // Asks the views function for the reason of a failure and adds it on a line of its own, or
    // leaves it out when it is empty.
    if (!views::ExportComponentProjectsList(aFilePath, m_list, &error)) {
        MessagesOr(Messages).error(
            TranslatePhrase(QStringLiteral("The list could not be exported:")) + lineBreak
            + lineBreak + aFilePath + (error.isEmpty() ? QString() : lineBreak + error));
        return false;
    }
    // Success is announced only when a file is really found at the path; otherwise the caller gets
    // false without a message.
    if (!QFileInfo::exists(aFilePath))
        return false;
    // The folder is reported and not the file, so that a replacement for the message can offer to
    // open it.
    const QString folder = foundation::WithTrailingSeparator(QFileInfo(aFilePath).absolutePath());
    const QString caption = TranslatePhrase(QStringLiteral("Message"));
    const QString text = foundation::UserMessages().Exported;
    // With no ShowDataExported set, the same text and folder go out as a plain message.
    if (ShowDataExported)
        ShowDataExported(caption, text, folder);
    else
        MessagesOr(Messages).inform(text + lineBreak + folder, caption);
    return true;
}

} // namespace views::ui
