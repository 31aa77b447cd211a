/*
 * Builds three modal windows and hands back what the user did in them. The copy window's showModal
 * stores the text first, then focuses and selects it, then runs the modal loop. The locked-file
 * and file-selection windows leave their answers in public fields, FileLockedAnswer and
 * SelectedFile, which can still be read once the loop has ended. Button signals go through lambdas
 * to the public click methods, so other code can call the same steps directly.
 */
#include "views/ui/small_dialogs.h"

#include "views/ui/check_window_support.h"

#include "foundation/ui/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace views::ui {

// ---- copy window --------------------------------------------------------------------------

TCopyTextForma::TCopyTextForma(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Copy"));
    auto *layout = new QVBoxLayout(this);
    edtText = new QPlainTextEdit(this);
    edtText->setReadOnly(true);
    // Read-only, yet the selection can be made and copied from the keyboard.
    edtText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(edtText, 1);
    auto *buttons = new QHBoxLayout;
    btnSelectAll = new QPushButton(QStringLiteral("Select All"), this);
    buttons->addStretch();
    buttons->addWidget(btnSelectAll);
    layout->addLayout(buttons);
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAllClick(); });
    resize(480, 240);
    TranslateWindow(this);
    CenterOnScreen(this);
}

void TCopyTextForma::setText(const QString &aText)
{
    edtText->setPlainText(aText);
}

// The edit keeps paragraphs, not the original line ends, so a text set with "\r\n" comes back with
// "\n".
QString TCopyTextForma::text() const
{
    return edtText->toPlainText();
}

void TCopyTextForma::prepareShow()
{
    btnSelectAllClick();
}

int TCopyTextForma::showModal(const QString &aText)
{
    setText(aText);
    prepareShow();
    return exec();
}

// Focus matters as much as the selection: the keyboard copy shortcut goes to the focused widget.
// Called from prepareShow before the window is visible, setFocus still takes effect, because Qt
// gives the focus to that widget when the window becomes active.
void TCopyTextForma::btnSelectAllClick()
{
    edtText->setFocus();
    edtText->selectAll();
}

// ---- locked-file window -------------------------------------------------------------------

TFileIsLockedForm::TFileIsLockedForm(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("File is locked!"));
    auto *layout = new QVBoxLayout(this);
    lblMessage = new QLabel(QStringLiteral("File is locked!"), this);
    QFont bold = lblMessage->font();
    bold.setBold(true);
    lblMessage->setFont(bold);
    lblMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblMessage);
    auto *buttons = new QHBoxLayout;
    btnAbort = new QPushButton(QStringLiteral("Abort"), this);
    btnRetry = new QPushButton(QStringLiteral("Retry"), this);
    buttons->addStretch();
    buttons->addWidget(btnAbort);
    buttons->addWidget(btnRetry);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnAbort, &QPushButton::clicked, this, [this] { btnAbortClick(); });
    connect(btnRetry, &QPushButton::clicked, this, [this] { btnRetryClick(); });
    resize(300, sizeHint().height());
    TranslateWindow(this);
    CenterOnScreen(this);
}

// The result of exec() is ignored on purpose of the return type: the answer comes from the field
// that the button methods set.
TFileLockedAnswer TFileIsLockedForm::showModal()
{
    exec();
    return FileLockedAnswer;
}

void TFileIsLockedForm::btnAbortClick()
{
    FileLockedAnswer = flaAbort;
    done(flaAbort);
}

// The field is set before done() ends the modal loop, since showModal reads it straight
// afterwards. The dialog's result code here is 2, while Abort gives 1, the value of
// QDialog::Accepted, so the code must not be tested as accepted or rejected.
void TFileIsLockedForm::btnRetryClick()
{
    FileLockedAnswer = flaRetry;
    done(flaRetry);
}

// ---- file-selection window ----------------------------------------------------------------

TSelectFileForm::TSelectFileForm(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Select file"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    SelectedFileName = new QLineEdit(this);
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setFixedWidth(32);
    row->addWidget(SelectedFileName, 1);
    row->addWidget(btnBrowse);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(480, sizeHint().height());

    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TranslateWindow(this);
}

// Only the result is emptied; the edit keeps its text, so a second showing starts from the path
// entered before.
void TSelectFileForm::prepareShow()
{
    SelectedFile.clear();
}

int TSelectFileForm::showModal()
{
    prepareShow();
    return exec();
}

void TSelectFileForm::btnBrowseClick()
{
    const QString current = SelectedFileName->text().trimmed();
    foundation::ui::FileDialogRequest request;
    // For "D:/in/a.xml" the dialog starts in "D:/in" with "a.xml" filled in. A bare "a.xml" is
    // resolved against the current directory. With an empty edit the request keeps its defaults.
    if (!current.isEmpty()) {
        request.StartFolder = QFileInfo(current).absolutePath();
        request.FileName = QFileInfo(current).fileName();
    }
    const QString chosen = foundation::ui::RunFileDialog(this, request);
    // An empty result means nothing was chosen, and the path already in the edit stays.
    if (!chosen.isEmpty())
        SelectedFileName->setText(chosen);
}

void TSelectFileForm::btnOKClick()
{
    SelectedFile = SelectedFileName->text();
}

} // namespace views::ui
