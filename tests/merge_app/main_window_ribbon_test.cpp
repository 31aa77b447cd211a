// The ribbon commands of the main window beside the merge: each button opens its page or its
// window (the windows are answered by the window's modal hook, never by waiting for a click),
// the "Settings" and "Merge" tabs switch the main pages once a merge is shown, F1 opens the
// manual from any control and Ctrl+F2 shows the hidden "Debug" tab.
#include "run_tail.h"
#include "startup_fixture.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/help_pages.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/options_page.h"
#include "merge_app/ui/source_details.h"

#include "foundation/product_info.h"
#include "foundation/ui/window_support.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/first_run.h"
#include "views/ui/send_files.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <functional>

using namespace merge_app;
using namespace merge_app::ui;

namespace {

class RibbonRunner : public MergeRunner
{
public:
    merge::MergeOutcome runOnStart(const MergeRequest &) override { return {}; }
    merge::MergeOutcome runMerge(records::TRepository, bool) override { return {}; }
};

class MainWindowRibbonTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
        foundation::ui::SetUrlOpener([this](const QUrl &aUrl) { opened.append(aUrl); });
        window = std::make_unique<TForm1>(&runner);
        // Every modal window is closed as soon as it shows; its kind is noted.
        window->ModalWindowShown = [this](QDialog &aWindow) {
            shown.append(&aWindow);
            shownNames.append(QString::fromLatin1(aWindow.metaObject()->className()));
            kinds.push_back(kindOf(aWindow));
            aWindow.reject();
        };
    }

    void TearDown() override
    {
        window.reset();
        SetMakerPageAddresses({});
        foundation::ui::SetUrlOpener({});
        StartupFixture::TearDown();
    }

    enum class Kind { Other, SendFiles, SourceDetails, ProjectInformation, MissingReferences };
    static Kind kindOf(QDialog &aWindow)
    {
        if (dynamic_cast<views::ui::TSendFiles_form *>(&aWindow))
            return Kind::SendFiles;
        if (dynamic_cast<TfrmDevelopersDetails *>(&aWindow))
            return Kind::SourceDetails;
        if (dynamic_cast<views::ui::TDiffFirstRun_form *>(&aWindow))
            return Kind::ProjectInformation;
        return Kind::Other;
    }

    static void press(QToolButton *aButton)
    {
        ASSERT_NE(aButton, nullptr);
        QTest::mouseClick(aButton, Qt::LeftButton, Qt::NoModifier, aButton->rect().center());
        QApplication::processEvents();
    }

    RibbonRunner runner;
    std::unique_ptr<TForm1> window;
    QList<QDialog *> shown;
    QStringList shownNames;
    std::vector<Kind> kinds;
    QList<QUrl> opened;
};

} // namespace

TEST_F(MainWindowRibbonTest, EachButtonOpensItsPageOrWindow)
{
    struct Case
    {
        const char *name;
        std::function<QToolButton *(TForm1 &)> button;
        // The main page the button shows, or the modal window it opens.
        std::function<QWidget *(TForm1 &)> page;
        Kind window;
    };
    const Case cases[] = {
        { "Settings", [](TForm1 &w) { return w.menuSettings; },
          [](TForm1 &w) -> QWidget * { return w.OptionsPage; }, Kind::Other },
        { "About", [](TForm1 &w) { return w.AboutMenu; },
          [](TForm1 &w) -> QWidget * { return w.AboutPage; }, Kind::Other },
        { "Set Source folder", [](TForm1 &w) { return w.menuSetSourceFolder; }, nullptr,
          Kind::ProjectInformation },
        { "Report issues", [](TForm1 &w) { return w.dxBarLargeButton39; }, nullptr,
          Kind::SendFiles },
        { "Source details", [](TForm1 &w) { return w.dxBarLargeButton53; }, nullptr,
          Kind::SourceDetails },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kinds.clear();
        window->MainPageControl->setCurrentWidget(window->MergeTab);
        QToolButton *button = c.button(*window);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.name));
        press(button);
        if (c.page) {
            QWidget *page = c.page(*window);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(window->MainPageControl->currentWidget(), page);
            EXPECT_TRUE(kinds.empty());
        } else {
            ASSERT_EQ(kinds.size(), 1u) << shownNames.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(kinds.front(), c.window);
            EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);
        }
    }

    // The About page names the product and its version.
    press(window->AboutMenu);
    EXPECT_EQ(window->AboutPage->lblProductName->text(), QStringLiteral("Veltrane"));
    EXPECT_FALSE(window->AboutPage->lblVersion->text().isEmpty());

    // "Close" of the options page returns to the merge page.
    press(window->menuSettings);
    ASSERT_EQ(window->MainPageControl->currentWidget(), window->OptionsPage);
    window->OptionsPage->btnCloseSettings->click();
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);

    // The maker's messages are offered exactly when the build names a support address.
    const bool messages = MakerMessagesAvailable();
    EXPECT_EQ(window->IHaveASuggestionMenu != nullptr, messages);
    EXPECT_EQ(window->FeedbackMenu != nullptr, messages);
    EXPECT_EQ(window->FreeSupportMenu != nullptr, messages);
    if (messages) {
        press(window->FeedbackMenu);
        EXPECT_EQ(lastMessage(), MakerMessageText(MakerMessage::Feedback));
    }
}

// The maker's pages open in the browser from the Help tab; a page the build names no address
// for has no button at all rather than one that does nothing.
TEST_F(MainWindowRibbonTest, TheMakersPagesOpenFromTheHelpTabWhereTheBuildNamesThem)
{
    struct Case
    {
        const char *caption;
        MakerPage page;
        QString address;
        std::function<QToolButton *(TForm1 &)> button;
    };
    const Case cases[] = {
        { "Visit our website", MakerPage::Website, QStringLiteral("https://example.org/"),
          [](TForm1 &w) { return w.OurWebsiteMenu; } },
        { "Video tutorials", MakerPage::VideoTutorials,
          QStringLiteral("https://example.org/videos"),
          [](TForm1 &w) { return w.VideoTutorialsMenu; } },
        { "Follow us", MakerPage::FollowUs, QStringLiteral("www.example.com/company/maker"),
          [](TForm1 &w) { return w.dxBarLargeButton13; } },
    };
    const auto rebuild = [this](std::function<QString(MakerPage)> aAddresses) {
        window.reset();
        SetMakerPageAddresses(std::move(aAddresses));
        window = std::make_unique<TForm1>(&runner);
    };

    rebuild([&cases](MakerPage aPage) {
        for (const Case &c : cases)
            if (c.page == aPage)
                return c.address;
        return QString();
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QToolButton *button = c.button(*window);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(button->parentWidget(), window->HelpMenuTab);
        opened.clear();
        press(button);
        ASSERT_EQ(opened.size(), 1);
        // An address written without a scheme still opens as a web address.
        EXPECT_EQ(opened.front(), QUrl::fromUserInput(c.address));
        EXPECT_TRUE(opened.front().scheme().startsWith(QLatin1String("http")));
        EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);
    }
    EXPECT_EQ(window->dxBarLargeButton13->toolTip(), QStringLiteral("Follow us on LinkedIn"));

    // Only the web site named: the other two commands are not offered.
    rebuild([](MakerPage aPage) {
        return aPage == MakerPage::Website ? QStringLiteral("https://example.org/") : QString();
    });
    EXPECT_NE(window->OurWebsiteMenu, nullptr);
    EXPECT_EQ(window->VideoTutorialsMenu, nullptr);
    EXPECT_EQ(window->dxBarLargeButton13, nullptr);
    for (const char *name : { "VideoTutorialsMenu", "dxBarLargeButton13" })
        EXPECT_EQ(window->HelpMenuTab->findChild<QToolButton *>(QLatin1String(name)), nullptr)
            << name;
}

TEST_F(MainWindowRibbonTest, AResultWithoutMissingReferencesShowsTheMessageAndNoWindow)
{
    EXPECT_EQ(window->dxBarLargeButton55->text(), QStringLiteral("Check for missing references"));
    // The merge tab's commands wait for a merge.
    EXPECT_FALSE(window->dxBarLargeButton55->isEnabled());
    PlayRunTail(*window, records::rpModels);
    window->showMergeScreens(records::rpModels, 0);
    ASSERT_TRUE(window->dxBarLargeButton55->isEnabled());
    press(window->dxBarLargeButton55);
    EXPECT_EQ(lastMessage(), QStringLiteral("No missing references found."));
    EXPECT_TRUE(shown.isEmpty()) << shownNames.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainWindowRibbonTest, TheManualOpensFromItsButtonAndFromF1AnywhereInTheWindow)
{
    window->ManualFolder = temp(QStringLiteral("program"));
    QDir().mkpath(window->ManualFolder);
    const QString manual = QDir(window->ManualFolder).filePath(QStringLiteral("manual.chm"));

    // Without the file the user is told where it was looked for; nothing opens.
    press(window->ManualMenu);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("manual.chm")))
        << lastMessage().toStdString();

    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    press(window->ManualMenu);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.back(), QUrl::fromLocalFile(manual));

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (QWidget *focus : { static_cast<QWidget *>(window->MrgTaskStructureTV),
                            static_cast<QWidget *>(window->ManualMenu) }) {
        focus->setFocus();
        const qsizetype before = opened.size();
        QTest::keyClick(focus, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(opened.size(), before + 1) << focus->metaObject()->className();
    }
    window->close();
}

TEST_F(MainWindowRibbonTest, CtrlF2ShowsTheDebugTabWhoseButtonShowsTheLog)
{
    const int debugTab = window->dxRibbon1->indexOf(window->DebugMenuTab);
    ASSERT_GE(debugTab, 0);
    EXPECT_FALSE(window->dxRibbon1->isTabVisible(debugTab));
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->MrgTaskStructureTV, Qt::Key_F2, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(window->dxRibbon1->isTabVisible(debugTab));
    press(window->dxBarLargeButton56);
    ASSERT_NE(window->DebugPage, nullptr);
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->DebugPage);
    window->close();
}

TEST_F(MainWindowRibbonTest, TheSettingsAndMergeTabsSwitchPagesOnlyOnceAMergeIsShown)
{
    // Before a merge is loaded the tabs change nothing in the main pages.
    ASSERT_FALSE(mergeSession().MergeScreensReady);
    window->dxRibbon1->setCurrentWidget(window->LayoutMenuTab);
    EXPECT_EQ(window->OptionsPage, nullptr);
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);
    window->dxRibbon1->setCurrentWidget(window->RepositoriesMenuTab);
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);

    // Once it is: "Settings" shows the options page, and "Merge" returns to the page that was
    // active before it.
    mergeSession().MergeScreensReady = true;
    window->dxRibbon1->setCurrentWidget(window->LayoutMenuTab);
    ASSERT_NE(window->OptionsPage, nullptr);
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->OptionsPage);
    window->dxRibbon1->setCurrentWidget(window->RepositoriesMenuTab);
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);

    // From the About page through the settings, "Close" returns to the merge page the About
    // page was opened from.
    press(window->AboutMenu);
    press(window->menuSettings);
    window->OptionsPage->btnCloseSettings->click();
    EXPECT_EQ(window->MainPageControl->currentWidget(), window->MergeTab);
}

// At the window's own size, without a window manager's maximise, every ribbon button shows its
// whole caption: none is narrower than its caption needs, and the row ends within the ribbon.
TEST_F(MainWindowRibbonTest, EveryCaptionIsWholeAtTheDefaultSize)
{
    // The Help tab at its fullest: every maker's page named.
    window.reset();
    SetMakerPageAddresses([](MakerPage) { return QStringLiteral("https://example.org/"); });
    window = std::make_unique<TForm1>(&runner);
    window->show();
    QApplication::processEvents();
    // The window keeps its own width: the buttons fit it rather than widen it.
    EXPECT_EQ(window->width(), 1020);
    for (int t = 0; t < window->dxRibbon1->count(); ++t) {
        window->dxRibbon1->setCurrentIndex(t);
        QApplication::processEvents();
        QWidget *page = window->dxRibbon1->widget(t);
        SCOPED_TRACE(window->dxRibbon1->tabText(t).toStdString());
        int checked = 0;
        for (QToolButton *b : page->findChildren<QToolButton *>()) {
            if (!b->isVisible())
                continue;
            SCOPED_TRACE(b->text().toStdString());
            ++checked;
            EXPECT_GE(b->width(), b->sizeHint().width());
            EXPECT_LE(b->mapTo(page, QPoint(b->width(), 0)).x(), page->width());
            // A long caption takes two lines, each narrower than the caption on one line.
            if (b->text().size() > 20)
                EXPECT_LT(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(b->text()));
        }
        EXPECT_GT(checked, 0);
    }
    window->dxRibbon1->setCurrentIndex(0);
    EXPECT_TRUE(window->grab().save(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("ribbon_default_size.png"))));
}
