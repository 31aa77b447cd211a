#include "merge_app/ui/start_windows.h"

#include "merge_app/shell_state.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/command_line.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace merge_app::ui {

using foundation::TranslatePhrase;

namespace { } // namespace

TNoChanges_form::TNoChanges_form(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Message"));
    auto *layout = new QVBoxLayout(this);
    Label3 = new QLabel(QStringLiteral("No changes found."), this);
    Label3->setWordWrap(true);
    layout->addWidget(Label3);
    layout->addWidget(new QLabel(QStringLiteral("Compared files:"), this));

    auto *files = new QGridLayout;
    FileLabel1 = new QLabel(this);
    FileLabel2 = new QLabel(this);
    Image1 = LocateButton(this);
    Image2 = LocateButton(this);
    files->addWidget(Image1, 0, 0);
    files->addWidget(FileLabel1, 0, 1);
    files->addWidget(Image2, 1, 0);
    files->addWidget(FileLabel2, 1, 1);
    layout->addLayout(files);

    AdditionalParametersPanel = new QWidget(this);
    auto *params = new QGridLayout(AdditionalParametersPanel);
    Param3 = new QLabel(AdditionalParametersPanel);
    Param4 = new QLabel(AdditionalParametersPanel);
    params->addWidget(new QLabel(QStringLiteral("p. #3:"), AdditionalParametersPanel), 0, 0);
    params->addWidget(Param3, 0, 1);
    params->addWidget(new QLabel(QStringLiteral("p. #4:"), AdditionalParametersPanel), 1, 0);
    params->addWidget(Param4, 1, 1);
    AdditionalParametersPanel->hide();
    layout->addWidget(AdditionalParametersPanel);

    auto *buttons = new QHBoxLayout;
    btnReportIssues = new QPushButton(QStringLiteral("Report issues"), this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(btnReportIssues);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    TranslateForm(this);
    Image1->setToolTip(TranslatePhrase(QStringLiteral("Locate file in folder")));
    Image2->setToolTip(TranslatePhrase(QStringLiteral("Locate file in folder")));

    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });
    connect(btnReportIssues, &QPushButton::clicked, this, [this] { ReportIssuesClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TNoChanges_form::prepareShow(const QString &aMessage)
{
    QApplication::restoreOverrideCursor();
    Label3->setText(aMessage);
    FileLabel1->setText(Shell().SourceBranchFile);
    FileLabel2->setText(Shell().TargetBranchFile);
    AdditionalParametersPanel->hide();
    if (ShowThirdAndFourthParameter && ShowThirdAndFourthParameter()) {
        const int count = foundation::CommandLine().NoOfParameters;
        if (count > 2) {
            AdditionalParametersPanel->show();
            Param3->setText(foundation::GetCommandLineParameter(3));
            if (count > 3)
                Param4->setText(foundation::GetCommandLineParameter(4));
        }
    }
    adjustSize();
    CenterFormOnScreen(this);
}

int TNoChanges_form::showModal(const QString &aMessage)
{
    prepareShow(aMessage);
    return exec();
}

void TNoChanges_form::Image1Click()
{
    SelectFileInExplorer(Shell().SourceBranchFile);
}

void TNoChanges_form::Image2Click()
{
    SelectFileInExplorer(Shell().TargetBranchFile);
}

void TNoChanges_form::ReportIssuesClick()
{
    foundation::ShowMessageOrConsole(ReportIssuesText(), true);
}

QString ReportIssuesText()
{
    QString text = TranslatePhrase(
        QStringLiteral("If you think Veltrane has not properly identified changes, please send us "
                       "the files so we can improve comparison algorithms."));
    const QString support = foundation::ProductSupportAddress();
    if (!support.isEmpty())
        text += QStringLiteral("\r\n")
            + TranslatePhrase(QStringLiteral("Please send the files to:")) + QLatin1Char(' ')
            + support;
    return text;
}

TShowCMD_form::TShowCMD_form(QWidget *aOwner)
    : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Command line details"));
    auto *layout = new QVBoxLayout(this);
    auto *found = new QHBoxLayout;
    found->addWidget(new QLabel(QStringLiteral("Switch found:"), this));
    found->addWidget(new QLabel(QStringLiteral("/show_cmd"), this));
    found->addStretch();
    layout->addLayout(found);
    layout->addWidget(new QLabel(QStringLiteral("Command line:"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 320);
    TranslateForm(this);
}

int TShowCMD_form::showModal(const QString &aMemoText)
{
    Memo1->setPlainText(aMemoText);
    CenterFormOnScreen(this);
    return exec();
}

} // namespace merge_app::ui
