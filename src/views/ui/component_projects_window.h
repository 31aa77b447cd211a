// The component projects window, where the user lists the projects whose components a merged
// project uses (name and project file each), imports and exports that list, and the small
// window that adds or modifies one entry. Both programs use them.
#pragma once

#include "views/component_projects.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace foundation {
class MessageService;
}

namespace platform {
class VirtualTree;
}

namespace views::ui {

class ComponentProjectsSource;

// The add/modify window: one entry's name and project file.
class TApp_Files_Form : public QDialog
{
public:
    explicit TApp_Files_Form(TComponentProjects &aList, QWidget *aOwner = nullptr);

    // The entry to modify, or -1 for a new one, and whether the window modifies.
    int vSelected_CompFile_ID = -1;
    bool gModifyAction = false;

    // Caption, edits and file label for this showing; the name edit gets the focus.
    void prepareShow();
    int showModal();

    // The project-file dialog; fills in the project's name when none is typed yet.
    void langButton1Click();
    // Checks both edits, stores the entry and closes; otherwise says what is missing and stays.
    void SCButton1Click();

    foundation::MessageService *Messages = nullptr;

    // The folder of the last project file chosen, where the next dialog starts.
    QString LastProjectFolder;

    QLineEdit *edtAppName = nullptr;
    QLineEdit *edtAppFile = nullptr;
    QLabel *lblAppFile = nullptr;
    QPushButton *langButton1 = nullptr;
    QPushButton *SCButton1 = nullptr;
    QPushButton *SCButton2 = nullptr;

private:
    TComponentProjects &m_list;
};

class TfrmComponents : public QDialog
{
public:
    // Binds the list to the settings and reads it from them.
    explicit TfrmComponents(QWidget *aOwner = nullptr);
    ~TfrmComponents() override;

    // Fills the tree when the list is not empty.
    void prepareShow();
    int showModal();

    void FillComponentProjectsTree();

    void btnAddProjectClick();
    void btnModifyProjectClick();
    void btnDeleteProjectClick();
    void bntImportListClick();
    void btnExportListClick();
    // Writes the settings, the list among them, and closes.
    void ImportComponentsBtnClick();
    void btnImportLastListClick();

    // A file missing or unreadable, or a line that is not a name and a path, is told to the
    // user and the list stays as it was. True when the list was replaced.
    bool ImportComponentProjectsList(const QString &aFilePath);
    // A failed write is told to the user; after a written file the data-exported window
    // shows where it went.
    bool ExportComponentProjectsList(const QString &aFilePath);

    // The indexes of the selected entries, in list order.
    QList<int> SelectedEntries() const;

    // The add/modify window, made on first use and kept.
    TApp_Files_Form *AppFilesForm();

    // Answer hooks. ShowAppFiles shows the add/modify window modally (by default its own exec).
    // ShowDataExported shows the data-exported window with its caption, text and the folder
    // that the "Open file location" button opens; unset, the text goes to the message service.
    // The file choosers answer through the shared chooser hook.
    std::function<int(TApp_Files_Form &aForm)> ShowAppFiles;
    std::function<void(const QString &aCaption, const QString &aText, const QString &aFolder)>
        ShowDataExported;
    foundation::MessageService *Messages = nullptr;

    platform::VirtualTree *CompsFilesTV = nullptr;
    QPushButton *bntImportList = nullptr;
    QPushButton *btnAddProject = nullptr;
    QPushButton *btnModifyProject = nullptr;
    QPushButton *btnDeleteProject = nullptr;
    QPushButton *btnExportList = nullptr;
    QPushButton *ImportComponentsBtn = nullptr;
    // Kept hidden: an edit naming a list file, its own import button, and labels for the last
    // imported file and the number of projects.
    QLineEdit *TntEdit1 = nullptr;
    QPushButton *btnImportLastList = nullptr;
    QLabel *lblLastImportedFile = nullptr;
    QLabel *lblProjectsCount = nullptr;

private:
    TComponentProjects &m_list;
    ComponentProjectsSource *m_source = nullptr;
    TApp_Files_Form *m_appFilesForm = nullptr;
};

// "Text files (*.txt)|*.txt|All files (*.*)|*.*", translated: the filter of the list dialogs.
QString ComponentListFileFilter();

} // namespace views::ui
