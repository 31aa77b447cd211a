/*
 * Holds two dialogs: one tells the user that files were written and can open them or their folder,
 * the other gathers a program's input files to be sent with a problem report. The second does no
 * zipping or copying itself; it proposes target names, calls the functions its owner has set, and
 * shows the first dialog on success or an error message on failure. Its options are fixed at
 * construction and decide whether it shows two compared files or the three files of a merge.
 * showModal refreshes the file names and the proposed targets before the dialog opens.
 */
#include "views/ui/send_files.h"

#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "foundation/user_messages.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace views::ui {

using foundation::TranslatePhrase;
using foundation::ui::CenterFormOnScreen;
using foundation::ui::LocateButton;
using foundation::ui::OpenUrl;
using foundation::ui::SelectFileInExplorer;
using foundation::ui::TranslateForm;

namespace {

const QString crlf = QStringLiteral("\r\n");

// The result ends in a slash, so callers append a file or folder name directly.
QString documentsProgramFolder(const QString &aProgramFolder)
{
    return QDir(foundation::GetDocumentsFolder()).filePath(aProgramFolder) + QLatin1Char('/');
}

QString timeStamp()
{
    // In the format MM is the month and mm the minutes: 5 March, 14:07:09 gives "0503_140709". The
    // year is not part of it.
    return QDateTime::currentDateTime().toString(QStringLiteral("ddMM_hhmmss"));
}

// Only the heading is translated; the details are paths and error texts and are shown as they
// come.
void showFailure(const QString &aHeading, const QString &aDetails)
{
    foundation::messageService().error(TranslatePhrase(aHeading) + crlf + crlf + aDetails);
}

} // namespace

TDataExported_form::TDataExported_form(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Data exported"));
    auto *layout = new QVBoxLayout(this);
    lblMessage = new QLabel(QStringLiteral("Data exported."), this);
    lblMessage->setWordWrap(true);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblMessage);
    auto *buttons = new QHBoxLayout;
    // This button has no caption yet, as prepareShow chooses one by mode and translates it there.
    SCButton2 = new QPushButton(this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(SCButton2);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(SCButton2, &QPushButton::clicked, this, [this] { SCButton2Click(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    TranslateForm(this);
    CenterFormOnScreen(this);
}

// Stores the path and mode for the later click and fits the button to them. The path is not
// checked here, and the caption and text are shown as given, so callers translate them first.
void TDataExported_form::prepareShow(const QString &aCaption, const QString &aText,
                                     const QString &aPath, TDataExportedMode aMode)
{
    m_path = aPath;
    m_mode = aMode;
    SCButton2->setVisible(aMode != demNone);
    switch (aMode) {
    case demOpenFile:
        SCButton2->setText(TranslatePhrase(QStringLiteral("Open file")));
        break;
    case demBrowseFolder:
        SCButton2->setText(TranslatePhrase(QStringLiteral("Browse folder")));
        break;
    case demOpenFileLocation:
        SCButton2->setText(TranslatePhrase(QStringLiteral("Open file location")));
        break;
    case demNone:
        break;
    }
    // An empty text or caption leaves the current one standing, which on a form shown again is
    // that of the earlier call.
    if (!aText.isEmpty())
        lblMessage->setText(aText);
    if (!aCaption.isEmpty())
        setWindowTitle(aCaption);
}

int TDataExported_form::showModal(const QString &aCaption, const QString &aText,
                                  const QString &aPath, TDataExportedMode aMode)
{
    prepareShow(aCaption, aText, aPath, aMode);
    // Both buttons end in accept, so the result does not tell which one was pressed; only closing
    // the window another way gives Rejected.
    return exec();
}

void TDataExported_form::SCButton2Click()
{
    if (m_mode == demOpenFile) {
        // Trailing separators would make the file look like a folder, so "D:/out/a.zip/" is cut to
        // "D:/out/a.zip". The size test keeps a lone "/" from becoming empty.
        QString path = m_path;
        while (path.size() > 1
               && (path.endsWith(QLatin1Char('/')) || path.endsWith(QDir::separator())))
            path.chop(1);
        OpenUrl(QUrl::fromLocalFile(path));
    } else if (m_mode == demBrowseFolder || m_mode == demOpenFileLocation) {
        // A path that ends in a slash counts as a folder even when it is not on the disk.
        // Otherwise the disk decides: for the file "D:/out/a.zip" the folder "D:/out" is opened.
        const bool isFolder = m_path.endsWith(QLatin1Char('/')) || QFileInfo(m_path).isDir();
        OpenUrl(QUrl::fromLocalFile(isFolder ? m_path : QFileInfo(m_path).absolutePath()));
    }
    // The dialog closes whether or not something could be opened.
    accept();
}

// The compare program's variant: two files instead of three, with zip names such as
// "CompareFiles_0503_140709.zip". Copies made on one day are all proposed the same folder.
TSendFilesOptions CompareProgramSendFilesOptions()
{
    TSendFilesOptions options;
    options.TwoComparedFiles = true;
    options.ProgramFolder = QStringLiteral("Compare");
    options.ZipFilePrefix = QStringLiteral("CompareFiles_");
    options.CopyFolderPerDay = true;
    options.WhyText = QStringLiteral("Having access to source files that are being compared, we "
                                     "can replicate and investigate issue right away.");
    return options;
}

// Builds the widgets of one variant only, so code that uses the labels and locate buttons has to
// test TwoComparedFiles first. The parameter is moved into m_options and must not be read in the
// body.
TSendFiles_form::TSendFiles_form(QWidget *aOwner, TSendFilesOptions aOptions)
    : QDialog(aOwner)
    , m_options(std::move(aOptions))
{
    setWindowTitle(QStringLiteral("Reporting issues"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Follow these steps to report issues"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("1) Send a Screenshot of the issue"), this));
    layout->addWidget(new QLabel(QStringLiteral("Screenshot is worth a 1000 words!"), this));
    layout->addWidget(
        new QLabel(QStringLiteral("2) Send the source files in which the issue was found"), this));
    auto *why = new QLabel(m_options.WhyText, this);
    why->setWordWrap(true);
    layout->addWidget(why);
    const QString support = foundation::ProductSupportAddress();
    // With no support address the line is left out rather than shown unfinished.
    if (!support.isEmpty()) {
        layout->addWidget(new QLabel(
            QStringLiteral("Send source files, screenshots and comments to: ") + support, this));
    }

    QWidget *filesPanel = this;
    QVBoxLayout *filesLayout = layout;
    if (m_options.TwoComparedFiles) {
        // The compared files get a panel of their own so that prepareShow can hide heading, labels
        // and buttons with one call.
        pnlDiffToolDetails = new QWidget(this);
        filesPanel = pnlDiffToolDetails;
        filesLayout = new QVBoxLayout(pnlDiffToolDetails);
        filesLayout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pnlDiffToolDetails);
    }
    filesLayout->addWidget(new QLabel(m_options.TwoComparedFiles ? QStringLiteral("Compared files:")
                                                                 : QStringLiteral("Source files:"),
                                      filesPanel));
    auto *rows = new QGridLayout;
    // The label and button are passed as references to the pointers, so each call fills the form's
    // members. The button takes column 1 and the path column 2; a row without a caption leaves
    // column 0 empty.
    const auto addRow
        = [&](int aRow, const QString &aCaption, QLabel *&aLabel, QToolButton *&aImage) {
              aImage = LocateButton(filesPanel);
              aLabel = new QLabel(filesPanel);
              if (!aCaption.isEmpty())
                  rows->addWidget(new QLabel(aCaption, filesPanel), aRow, 0);
              rows->addWidget(aImage, aRow, 1);
              rows->addWidget(aLabel, aRow, 2);
          };
    if (m_options.TwoComparedFiles) {
        addRow(0, QString(), Label9, picLocateFile1);
        addRow(1, QString(), Label15, picLocateFile2);
        rows->setColumnStretch(2, 1);
    } else {
        addRow(0, QStringLiteral("Source branch:"), lblSourceBranch, imgSourceBranch);
        addRow(1, QStringLiteral("Original version:"), lblOriginalVersion, imgOriginalVersion);
        addRow(2, QStringLiteral("Target branch:"), lblTargetBranch, imgTargetBranch);
    }
    filesLayout->addLayout(rows);

    layout->addWidget(new QLabel(QStringLiteral("Save source files as single Zip file:"), this));
    auto *zipRow = new QHBoxLayout;
    edtZipFile = new QLineEdit(this);
    btnSelectZipFile = new QPushButton(QStringLiteral("..."), this);
    btnSaveAsZip = new QPushButton(QStringLiteral("Save as Zip"), this);
    zipRow->addWidget(edtZipFile, 1);
    zipRow->addWidget(btnSelectZipFile);
    zipRow->addWidget(btnSaveAsZip);
    layout->addLayout(zipRow);

    layout->addWidget(new QLabel(QStringLiteral("Copy all source files to folder:"), this));
    auto *folderRow = new QHBoxLayout;
    edtDestinationFolder = new QLineEdit(this);
    btnSelectFolder = new QPushButton(QStringLiteral("..."), this);
    btnCopyToFolder = new QPushButton(QStringLiteral("Copy to folder"), this);
    folderRow->addWidget(edtDestinationFolder, 1);
    folderRow->addWidget(btnSelectFolder);
    folderRow->addWidget(btnCopyToFolder);
    layout->addLayout(folderRow);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(btnClose, 0, Qt::AlignRight);

    TranslateForm(this);
    for (QToolButton *image :
         { imgSourceBranch, imgOriginalVersion, imgTargetBranch, picLocateFile1, picLocateFile2 }) {
        // Only one variant's buttons were made above; those of the other variant are skipped here,
        // which relies on their pointers being null from the start.
        if (image)
            image->setToolTip(TranslatePhrase(QStringLiteral("Locate file in folder")));
    }
    if (m_options.TwoComparedFiles)
        resize(715, 480);
    else
        resize(640, sizeHint().height());
    CenterFormOnScreen(this);

    // The default way to report success. It is a replaceable function: an owner can set another
    // one after construction, and the handlers skip the message when it is empty.
    ShowDataExported = [this](const QString &aCaption, const QString &aText, const QString &aPath,
                              TDataExportedMode aMode) {
        TDataExported_form form(this);
        form.showModal(aCaption, aText, aPath, aMode);
    };

    // The file names are asked for at each click and not captured here, so the owner can set
    // Inputs or ComparedFiles after the form is constructed.
    if (m_options.TwoComparedFiles) {
        connect(picLocateFile1, &QToolButton::clicked, this,
                [this] { SelectFileInExplorer(comparedFiles().LeftFileName); });
        connect(picLocateFile2, &QToolButton::clicked, this,
                [this] { SelectFileInExplorer(comparedFiles().RightFileName); });
    } else {
        connect(imgSourceBranch, &QToolButton::clicked, this,
                [this] { SelectFileInExplorer(inputs().SourceBranchFile); });
        connect(imgOriginalVersion, &QToolButton::clicked, this,
                [this] { SelectFileInExplorer(inputs().BaseFile); });
        connect(imgTargetBranch, &QToolButton::clicked, this,
                [this] { SelectFileInExplorer(inputs().TargetBranchFile); });
    }
    connect(btnSelectZipFile, &QPushButton::clicked, this, [this] { btnSelectZipFileClick(); });
    connect(btnSelectFolder, &QPushButton::clicked, this, [this] { btnSelectFolderClick(); });
    connect(btnSaveAsZip, &QPushButton::clicked, this, [this] { btnSaveAsZipClick(); });
    // The argument tells the handler that a user pressed the button and wants to see the success
    // message.
    connect(btnCopyToFolder, &QPushButton::clicked, this, [this] { btnCopyToFolderClick(true); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Without a callback the result is a default-constructed value, so the form can be shown before
// its owner has supplied one. comparedFiles does the same for the other variant.
TSendFilesInputs TSendFiles_form::inputs() const
{
    return Inputs ? Inputs() : TSendFilesInputs {};
}

TComparedFiles TSendFiles_form::comparedFiles() const
{
    return ComparedFiles ? ComparedFiles() : TComparedFiles {};
}

QString TSendFiles_form::programFolder() const
{
    return documentsProgramFolder(m_options.ProgramFolder);
}

// Fills the form anew for each showing, so edits to the two target fields from an earlier showing
// are replaced by fresh proposals.
void TSendFiles_form::prepareShow()
{
    if (m_options.TwoComparedFiles) {
        const TComparedFiles files = comparedFiles();
        Label9->setText(files.LeftFileName);
        Label15->setText(files.RightFileName);
        // The compared files are shown only when the caller reports a command line comparison; the
        // labels are filled either way.
        pnlDiffToolDetails->setVisible(files.CommandLineDiffMode);
    } else {
        const TSendFilesInputs files = inputs();
        lblSourceBranch->setText(files.SourceBranchFile);
        lblOriginalVersion->setText(files.BaseFile);
        lblTargetBranch->setText(files.TargetBranchFile);
    }
    edtZipFile->setText(programFolder() + m_options.ZipFilePrefix + timeStamp()
                        + QStringLiteral(".zip"));
    // On 5 March at 14:07:09 the folder is "0503" when one is used per day, else "0503_140709", a
    // new one for each showing.
    const QString folder = m_options.CopyFolderPerDay
        ? QDateTime::currentDateTime().toString(QStringLiteral("ddMM"))
        : timeStamp();
    edtDestinationFolder->setText(programFolder() + folder + QLatin1Char('/'));
}

int TSendFiles_form::showModal()
{
    prepareShow();
    return exec();
}

void TSendFiles_form::btnSelectZipFileClick()
{
    const QString current = edtZipFile->text().trimmed();
    // The dialog starts where the typed archive would go. For a blank field that is the program's
    // own folder, since an empty path has no folder to take.
    const QString start = current.isEmpty() ? QCoreApplication::applicationDirPath()
                                            : QFileInfo(current).absolutePath();
    foundation::ui::FileDialogRequest request;
    request.Kind = foundation::ui::FileDialogKind::Save;
    request.StartFolder = start;
    request.DefaultExt = QStringLiteral("zip");
    request.Filter = TranslatePhrase(QStringLiteral("Zip files"))
        + QStringLiteral(" (*.zip)|*.zip|") + TranslatePhrase(QStringLiteral("All files"))
        + QStringLiteral(" (*.*)|*.*");
    const QString chosen = foundation::ui::RunFileDialog(this, request);
    // An empty answer means that nothing was chosen, and the typed name stays.
    if (chosen.isEmpty())
        return;
    edtZipFile->setText(chosen);
    edtZipFile->setFocus();
}

void TSendFiles_form::btnSelectFolderClick()
{
    const QString current = edtDestinationFolder->text().trimmed();
    // A blank or not yet existing folder cannot be a starting point, so browsing then begins at
    // the program's folder under the documents.
    const QString start = QFileInfo(current).isDir() ? current : programFolder();
    QString chosen;
    if (foundation::ui::BrowseForFolder(chosen, start, this))
        edtDestinationFolder->setText(chosen);
}

// Creates the archive's folder, has the owner's function write the zip and reports the outcome. A
// blank name does nothing, without a message.
void TSendFiles_form::btnSaveAsZipClick()
{
    const QString archive = edtZipFile->text().trimmed();
    if (archive.isEmpty())
        return;
    const QFileInfo info(archive);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // The proposed place is a folder of our own under the documents folder, which may not exist
    // yet.
    const bool ok
        = QDir().mkpath(info.absolutePath()) && SaveFilesAsZip && SaveFilesAsZip(archive, &error);
    // The wait cursor is taken back before any message opens, as it would otherwise stay over the
    // message box.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        showFailure(QStringLiteral("The files could not be zipped:"),
                    archive + (error.isEmpty() ? QString() : crlf + error));
        return;
    }
    if (ShowDataExported) {
        ShowDataExported(TranslatePhrase(QStringLiteral("Message")),
                         foundation::UserMessages().Files_are_zipped + QLatin1Char(':') + crlf
                             + archive,
                         archive, demOpenFileLocation);
    }
}

// Has the owner's function copy the files and reports the outcome. With aFromButton false a
// successful copy stays silent, but a failure is still shown.
void TSendFiles_form::btnCopyToFolderClick(bool aFromButton)
{
    const QString text = edtDestinationFolder->text().trimmed();
    // A blank folder makes a new one under the documents folder.
    const QString folder = text.isEmpty() ? QString() : foundation::WithTrailingSeparator(text);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The copy function receives this by reference; it is the path that the "Browse folder" button
    // opens afterwards.
    QString copyFolder;
    QString error;
    const bool ok = CopyFilesToFolder && CopyFilesToFolder(folder, copyFolder, &error);
    QApplication::restoreOverrideCursor();
    // A function that is not set also ends here, with the heading alone as the message.
    if (!ok) {
        showFailure(QStringLiteral("The files could not be copied:"), error);
        return;
    }
    if (aFromButton && ShowDataExported) {
        ShowDataExported(TranslatePhrase(QStringLiteral("Message")),
                         foundation::UserMessages().FilesCopied + QLatin1Char(':') + crlf + crlf
                             + folder,
                         copyFolder, demBrowseFolder);
    }
}

} // namespace views::ui
