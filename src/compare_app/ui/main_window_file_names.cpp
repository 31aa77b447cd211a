// The names of the two files of a command-line comparison on the repository pages: each page's
// head row holds a panel per side (folder icon and read-only name) around its changes label.
// The panels stay hidden in an interactive comparison, where the two projects are named above
// the pages; a command-line comparison shows those of the compared kind and fills them.

#include "compare_app/ui/main_window.h"

#include "compare_app/files/ui/supporting_files_view.h"

#include "foundation/command_line.h"
#include "foundation/ui/window_support.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace compare_app::ui {

using namespace records;

namespace {

// A read-only field that shows the end of a long path: the file's own name stays in view.
QLineEdit *newFileNameField(QWidget *aParent, const QString &aName)
{
    auto *edit = new QLineEdit(aParent);
    edit->setObjectName(aName);
    edit->setReadOnly(true);
    edit->setMinimumWidth(60);
    return edit;
}

// A "p. #n:" line of the programs page, hidden until a comparison shows it.
QWidget *newParameterLine(QWidget *aParent, const char *aCaption, const QString &aPanelName,
                          const QString &aFieldName, QLineEdit *&aField)
{
    auto *panel = new QWidget(aParent);
    panel->setObjectName(aPanelName);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QString::fromUtf8(aCaption), panel));
    aField = newFileNameField(panel, aFieldName);
    row->addWidget(aField, 1);
    panel->hide();
    return panel;
}

} // namespace

void TForm1::createFileNamePanels(RepositoryPage &aPage, const QString &aPrefix, QHBoxLayout *aHead)
{
    const auto side = [&](const QString &aSide, QToolButton *&aFolder, QLineEdit *&aName) {
        auto *panel = new QWidget(aPage.Tab);
        panel->setObjectName(aPrefix + QStringLiteral("FileNamePanel") + aSide);
        auto *lines = new QVBoxLayout(panel);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(1);
        auto *nameRow = new QHBoxLayout;
        aFolder = foundation::ui::LocateButton(panel);
        aFolder->setObjectName(aPrefix + QStringLiteral("FileName") + aSide
                               + QStringLiteral("Folder"));
        aName = newFileNameField(panel, aPrefix + QStringLiteral("FileName") + aSide);
        nameRow->addWidget(aFolder);
        nameRow->addWidget(aName, 1);
        lines->addLayout(nameRow);
        QToolButton *folder = aFolder;
        connect(folder, &QToolButton::clicked, this,
                [this, folder] { FileFolder_CommonClick(folder); });
        panel->hide();
        return panel;
    };
    aPage.FileNamePanelLeft = side(QStringLiteral("Left"), aPage.LeftFolder, aPage.FileNameLeft);
    aPage.FileNamePanelRight
        = side(QStringLiteral("Right"), aPage.RightFolder, aPage.FileNameRight);
    if (aPage.Repository == rpPrograms) {
        // The third argument under the left file, the fourth under the right one.
        Parameter3Panel
            = newParameterLine(aPage.FileNamePanelLeft, "p. #3:", QStringLiteral("Parameter3Panel"),
                               QStringLiteral("Parameter3"), Parameter3);
        aPage.FileNamePanelLeft->layout()->addWidget(Parameter3Panel);
        Parameter4Panel = newParameterLine(aPage.FileNamePanelRight,
                                           "p. #4:", QStringLiteral("Parameter4Panel"),
                                           QStringLiteral("Parameter4"), Parameter4);
        aPage.FileNamePanelRight->layout()->addWidget(Parameter4Panel);
    }
    // The names share the row; the changes label keeps the middle, also when they are hidden.
    aHead->addWidget(aPage.FileNamePanelLeft, 3);
    aHead->addWidget(aPage.ChangesLabel, 1);
    aHead->addWidget(aPage.FileNamePanelRight, 3);
}

void TForm1::ShowComparedFileNamePanels(int aKind)
{
    if (const RepositoryPage *page = repositoryPage(aKind)) {
        page->FileNamePanelLeft->show();
        page->FileNamePanelRight->show();
    }
}

void TForm1::ShowComparedFileNames(const compare_app::app::CompareKindFlags &aKinds)
{
    const compare_app::app::StartupState &s = compare_app::app::startupState();
    const std::pair<int, bool> kinds[] = {
        { rpModels, aKinds.FilesHoldModels },       { rpDataSources, aKinds.FilesHoldDataSources },
        { rpPrograms, aKinds.FilesHoldPrograms },   { rpHelps, aKinds.FilesHoldHelps },
        { rpRights, aKinds.FilesHoldRights },       { rpMenus, aKinds.FilesHoldMenus },
        { rpCRR, aKinds.FilesHoldComponents },      { rpProgs, aKinds.FilesHoldProgs },
        { rpProjProps, aKinds.FilesHoldProjProps },
    };
    for (const auto &[kind, compared] : kinds) {
        const RepositoryPage *page = repositoryPage(kind);
        if (!compared || !page)
            continue;
        page->FileNameLeft->setText(s.LeftFileName);
        page->FileNameRight->setText(s.RightFileName);
    }
    if (aKinds.FilesHoldSupportingFiles) {
        SupportingFilesView->SupportingXMLFileNameLeft->setText(s.LeftFileName);
        SupportingFilesView->SupportingXMLFileNameRight->setText(s.RightFileName);
    }
    if (!aKinds.FilesHoldPrograms)
        return;
    Parameter3Panel->hide();
    Parameter4Panel->hide();
    const int count = foundation::CommandLine().NoOfParameters;
    if (!cbShow3rdAnd4thParameter->isChecked() || count <= 2)
        return;
    Parameter3Panel->show();
    Parameter4Panel->show();
    Parameter3->setText(foundation::GetCommandLineParameter(3));
    if (count > 3)
        Parameter4->setText(foundation::GetCommandLineParameter(4));
}

void TForm1::FileFolder_CommonClick(QObject *aSender)
{
    for (const RepositoryPage &page : m_pages) {
        QLineEdit *name = aSender == page.LeftFolder ? page.FileNameLeft
            : aSender == page.RightFolder            ? page.FileNameRight
                                                     : nullptr;
        if (!name)
            continue;
        if (!name->text().trimmed().isEmpty())
            foundation::ui::SelectFileInExplorer(name->text());
        return;
    }
}

void TForm1::cbShow3rdAnd4thParameterClick()
{
    const bool shown = cbShow3rdAnd4thParameter->isChecked();
    Parameter3Panel->setVisible(shown);
    Parameter4Panel->setVisible(shown);
}

} // namespace compare_app::ui
