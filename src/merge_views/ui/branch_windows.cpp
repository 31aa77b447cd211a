/*
 * Lays out two modal warning dialogs that offer one branch's version as a whole, and carries out
 * the answer. Both are built the same way: the constructor makes and arranges the widgets, joins
 * each button to a click method, then centres and translates the window. The two branch buttons
 * end in one private method per window, which hands the chosen branch to the output code, closes
 * the dialog and may run a callback. Files, messages and callbacks are public fields to be set
 * before the window is shown; an unset callback is skipped.
 */
#include "merge_views/ui/branch_windows.h"

#include "foundation/exit_controller.h"
#include "foundation/translation.h"
#include "views/ui/check_window_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace merge_views::ui {

using views::ui::CenterOnScreen;
using views::ui::MessagesOr;
using views::ui::TranslateWindow;

namespace {

QLabel *warningImage(QWidget *aParent)
{
    auto *image = new QLabel(aParent);
    image->setPixmap(aParent->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    return image;
}

// Both pointers are out-parameters that are overwritten with new buttons, owned by aParent. The
// texts are plain English here because the constructors pass the whole window through
// TranslateWindow afterwards.
void branchButtons(QWidget *aParent, QPushButton *&aSource, QPushButton *&aTarget)
{
    aSource = new QPushButton(QStringLiteral("Take Source Branch"), aParent);
    aSource->setToolTip(QStringLiteral("This option will accept the Source Branch version."));
    aTarget = new QPushButton(QStringLiteral("Keep Target Branch"), aParent);
    aTarget->setToolTip(QStringLiteral("This option will keep the Target Branch version."));
}

} // namespace

// ---- too complex
// ---------------------------------------------------------------------------------

TfrmTooComplexOnStartMsg::TfrmTooComplexOnStartMsg(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Warning"));
    resize(520, 220);
    lblTitle = new QLabel(this);
    // font() gives the label's current font read-only, so a copy is made bold and set back; family
    // and size stay as they were.
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblMsg = new QLabel(this);
    lblMsg->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Overwrite full source:"), this);
    branchButtons(this, bntTakeSourceBranch, bntKeepTargetBranch);
    btnClose = new QPushButton(QStringLiteral("Cancel merge"), this);
    btnReportIssue = new QPushButton(QStringLiteral("Report issues"), this);

    auto *text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblMsg);
    auto *top = new QHBoxLayout;
    top->addWidget(warningImage(this), 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto *branches = new QHBoxLayout;
    branches->addWidget(Label1);
    branches->addWidget(bntTakeSourceBranch);
    branches->addWidget(bntKeepTargetBranch);
    branches->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnReportIssue);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(branches);
    layout->addLayout(buttons);

    connect(bntTakeSourceBranch, &QPushButton::clicked, this,
            [this] { bntTakeSourceBranchClick(); });
    connect(bntKeepTargetBranch, &QPushButton::clicked, this,
            [this] { bntKeepTargetBranchClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnReportIssue, &QPushButton::clicked, this, [this] { btnReportIssueClick(); });
    // Centring comes after resize(), when the size is set. Translation comes last, when the
    // buttons and labels exist; lblTitle and lblMsg are still empty here, which is why FormShow
    // translates them itself.
    CenterOnScreen(this);
    TranslateWindow(this);
}

// Only stores the untranslated texts; the labels keep their old content until FormShow runs.
void TfrmTooComplexOnStartMsg::SetMsg(const QString &aTitle, const QString &aMsg)
{
    FTitle = aTitle;
    FMsg = aMsg;
}

void TfrmTooComplexOnStartMsg::FormShow()
{
    lblTitle->setText(foundation::TranslateUIText(FTitle));
    lblMsg->setText(foundation::TranslateUIText(FMsg));
}

// exec() blocks until the window closes, and the button handlers run inside it, so Files, Messages
// and CloseMainWindow must be set before this call.
void TfrmTooComplexOnStartMsg::showTooComplexOnStart(const QString &aTitle, const QString &aMessage)
{
    SetMsg(aTitle, aMessage);
    FormShow();
    exec();
}

// The dialog is closed first, yet exec() returns only after this handler ends, so the copy and the
// callback are finished before showTooComplexOnStart returns. The callback runs only after a
// successful copy, and testing it first avoids calling an empty std::function, which would throw.
void TfrmTooComplexOnStartMsg::takeBranch(output::TMergeBranch aBranch)
{
    close();
    // Exit code 0 only once the output holds the branch's file; a failed copy leaves nothing
    // merged, so the run ends as too complex.
    if (output::TakeBranchFileWhole(aBranch, Files, MessagesOr(Messages),
                                    foundation::MergeExit::TooComplex)
        && CloseMainWindow)
        CloseMainWindow();
}

void TfrmTooComplexOnStartMsg::bntTakeSourceBranchClick()
{
    takeBranch(output::mbTakeSource);
}

void TfrmTooComplexOnStartMsg::bntKeepTargetBranchClick()
{
    takeBranch(output::mbKeepTarget);
}

void TfrmTooComplexOnStartMsg::btnCloseClick()
{
    close();
}

void TfrmTooComplexOnStartMsg::btnReportIssueClick()
{
    if (ShowReportingIssues)
        ShowReportingIssues();
}

// ---- frame-set form
// ------------------------------------------------------------------------------

TfrmForceMergeSide::TfrmForceMergeSide(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(QStringLiteral("Warning"));
    resize(480, 200);
    lblMsg = new QLabel(this);
    lblMsg->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Select branch to merge Form:"), this);
    branchButtons(this, bntTakeSourceBranch, bntKeepTargetBranch);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnReportIssue = new QPushButton(QStringLiteral("Report issues"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(warningImage(this), 0, Qt::AlignTop);
    top->addWidget(lblMsg, 1);
    auto *branches = new QHBoxLayout;
    branches->addWidget(Label1);
    branches->addWidget(bntTakeSourceBranch);
    branches->addWidget(bntKeepTargetBranch);
    branches->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnReportIssue);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(branches);
    layout->addLayout(buttons);

    connect(bntTakeSourceBranch, &QPushButton::clicked, this,
            [this] { bntTakeSourceBranchClick(); });
    connect(bntKeepTargetBranch, &QPushButton::clicked, this,
            [this] { bntKeepTargetBranchClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnReportIssue, &QPushButton::clicked, this, [this] { btnReportIssueClick(); });
    CenterOnScreen(this);
    TranslateWindow(this);
}

// The message is shown as given, without the translator that the other window's FormShow applies.
void TfrmForceMergeSide::Prepare(const QString &aMsg)
{
    fMsg = aMsg;
    lblMsg->setText(fMsg);
}

// fMergeBranch is reset so that mbNA after exec() means the user chose no branch in this showing,
// even when the window is reused. ParentFormIdx is set before exec() because take() reads it.
void TfrmForceMergeSide::showForceMergeSide(const QString &aMsg, int aFormRow)
{
    ParentFormIdx = aFormRow;
    fMergeBranch = output::mbNA;
    Prepare(aMsg);
    exec();
}

// The choice is applied to the form row before SaveAndCloseFormDetails runs, so the details window
// saves with the branch already applied.
void TfrmForceMergeSide::take(output::TMergeBranch aBranch)
{
    fMergeBranch = aBranch;
    output::ApplyForceMergeSide(fMergeBranch, ParentFormIdx);
    close();
    if (SaveAndCloseFormDetails)
        SaveAndCloseFormDetails();
}

void TfrmForceMergeSide::bntTakeSourceBranchClick()
{
    take(output::mbTakeSource);
}

void TfrmForceMergeSide::bntKeepTargetBranchClick()
{
    take(output::mbKeepTarget);
}

void TfrmForceMergeSide::btnCloseClick()
{
    close();
}

void TfrmForceMergeSide::btnReportIssueClick()
{
    if (ShowReportingIssues)
        ShowReportingIssues();
}

} // namespace merge_views::ui
