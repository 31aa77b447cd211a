// Windows translated through the phrase file of tests/fixtures/translation: every kind of control
// shows the translation of its text, once, and takes the interface font.
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "fresh_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using foundation::ui::TranslateForm;

class WindowTranslation : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::ui::ResetUserInterface();
    }
    void TearDown() override
    {
        foundation::ui::ResetUserInterface();
        FreshStateTest::TearDown();
    }

    static void UseJapanese()
    {
        foundation::SoftwareSettings().UILanguage = foundation::laJAPANESE;
        foundation::LoadTranslationFile(QStringLiteral(VELTRANE_FIXTURES_DIR "/translation"));
    }
};

// One window with a control of every kind the translator knows.
struct SampleWindow
{
    QDialog window;
    QLabel *label = new QLabel(QStringLiteral("Settings"), &window);
    QPushButton *close = new QPushButton(QStringLiteral("&Close"), &window);
    QToolButton *tool = new QToolButton(&window);
    QCheckBox *check = new QCheckBox(QStringLiteral("Show Source filenames"), &window);
    QRadioButton *radio = new QRadioButton(QStringLiteral("  Left "), &window);
    QGroupBox *group = new QGroupBox(QStringLiteral(" Options  "), &window);
    QLineEdit *edit = new QLineEdit(&window);
    QComboBox *combo = new QComboBox(&window);
    QListWidget *list = new QListWidget(&window);
    QTabWidget *tabs = new QTabWidget(&window);
    QTreeWidget *tree = new QTreeWidget(&window);
    QTreeView *view = new QTreeView(&window);
    QStandardItemModel model;
    QMenu *menu = new QMenu(&window);
    QToolBar *bar = new QToolBar(&window);
    QAction *shared = new QAction(QStringLiteral("Save"), &window);

    SampleWindow()
    {
        window.setWindowTitle(QStringLiteral("Settings"));
        tool->setText(QStringLiteral("Save"));
        tool->setToolTip(QStringLiteral("Copy the path"));
        edit->setText(QStringLiteral("Settings"));
        edit->setPlaceholderText(QStringLiteral("Type a path"));
        combo->addItems(
            { QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third") });
        combo->setCurrentIndex(2);
        list->addItems({ QStringLiteral("First"), QStringLiteral("Unknown phrase") });
        tabs->addTab(new QWidget, QStringLiteral("Options"));
        tabs->addTab(new QWidget, QStringLiteral("Settings"));
        tree->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Path") });
        model.setHorizontalHeaderLabels({ QStringLiteral("Path"), QStringLiteral("File label") });
        view->setModel(&model);
        menu->addAction(QStringLiteral("&Copy"));
        QMenu *sub = menu->addMenu(QStringLiteral("Options"));
        sub->addAction(QStringLiteral("&Open file location"));
        menu->addAction(shared);
        bar->addAction(shared);
        shared->setToolTip(QStringLiteral("Copy the path"));
    }
};

TEST_F(WindowTranslation, EveryKindOfControlShowsItsTranslation)
{
    UseJapanese();
    SampleWindow w;
    TranslateForm(&w.window);

    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("設定"));
    EXPECT_EQ(w.label->text(), QStringLiteral("設定"));
    EXPECT_EQ(w.close->text(), QStringLiteral("閉じる(&C)"));
    EXPECT_EQ(w.tool->text(), QStringLiteral("保存"));
    EXPECT_EQ(w.tool->toolTip(), QStringLiteral("パスをコピー"));
    EXPECT_EQ(w.check->text(), QStringLiteral("ソースファイル名を表示"));
    // Radio buttons and group boxes are trimmed before they are looked up.
    EXPECT_EQ(w.radio->text(), QStringLiteral("左"));
    EXPECT_EQ(w.group->title(), QStringLiteral("オプション"));
    // An edit's text is the user's; only its hint is the window's.
    EXPECT_EQ(w.edit->text(), QStringLiteral("Settings"));
    EXPECT_EQ(w.edit->placeholderText(), QStringLiteral("パスを入力"));
    ASSERT_EQ(w.combo->count(), 3);
    EXPECT_EQ(w.combo->itemText(0), QStringLiteral("一番目"));
    EXPECT_EQ(w.combo->currentIndex(), 2);
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("三番目"));
    EXPECT_EQ(w.list->item(0)->text(), QStringLiteral("一番目"));
    EXPECT_EQ(w.list->item(1)->text(), QStringLiteral("Unknown phrase"));
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("オプション"));
    EXPECT_EQ(w.tabs->tabText(1), QStringLiteral("設定"));
    EXPECT_EQ(w.tree->headerItem()->text(0), QStringLiteral("名前"));
    EXPECT_EQ(w.tree->headerItem()->text(1), QStringLiteral("パス"));
    EXPECT_EQ(w.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("パス"));
    EXPECT_EQ(w.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ファイルラベル"));
    const QList<QAction *> items = w.menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("コピー(&C)"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("オプション"));
    EXPECT_EQ(items.at(1)->menu()->actions().at(0)->text(),
              QStringLiteral("ファイルの場所を開く(&O)"));
    // The item that the tool bar and the menu share went through the translator once: a second
    // pass would have turned its translation into the translation of that.
    EXPECT_EQ(w.shared->text(), QStringLiteral("保存"));
    EXPECT_EQ(w.shared->toolTip(), QStringLiteral("パスをコピー"));
}

TEST_F(WindowTranslation, ASecondCallLeavesTheWindowAsTheFirstLeftIt)
{
    UseJapanese();
    QDialog window;
    auto *save = new QPushButton(QStringLiteral("Save"), &window);
    window.setWindowTitle(QStringLiteral("Save"));
    EXPECT_FALSE(foundation::ui::IsTranslated(&window));
    TranslateForm(&window);
    TranslateForm(&window);
    EXPECT_TRUE(foundation::ui::IsTranslated(&window));
    // "Save" translates to a text whose own translation differs: it shows only once.
    EXPECT_EQ(save->text(), QStringLiteral("保存"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("保存"));
    // A control translated with its window is not translated again as a frame.
    foundation::ui::TranslateFrameComponents(&window);
    EXPECT_EQ(save->text(), QStringLiteral("保存"));
    // Asked for explicitly (a text set later), the control is translated again.
    save->setText(QStringLiteral("Settings"));
    foundation::ui::TranslateComponent(save);
    EXPECT_EQ(save->text(), QStringLiteral("設定"));
}

TEST_F(WindowTranslation, ADialogOwnedByTheWindowTranslatesItself)
{
    UseJapanese();
    QDialog window;
    auto *owned = new QDialog(&window);
    auto *inside = new QLabel(QStringLiteral("Settings"), owned);
    TranslateForm(&window);
    EXPECT_EQ(inside->text(), QStringLiteral("Settings"));
    TranslateForm(owned);
    EXPECT_EQ(inside->text(), QStringLiteral("設定"));
}

TEST_F(WindowTranslation, TheDefaultLanguageKeepsTextsButSetsTheInterfaceFont)
{
    SampleWindow w;
    TranslateForm(&w.window);
    EXPECT_EQ(w.label->text(), QStringLiteral("Settings"));
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("Third"));
    EXPECT_EQ(w.shared->text(), QStringLiteral("Save"));
    for (QWidget *control : { static_cast<QWidget *>(w.label), static_cast<QWidget *>(w.close),
                              static_cast<QWidget *>(w.check), static_cast<QWidget *>(w.edit),
                              static_cast<QWidget *>(w.tree) }) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_EQ(control->font().pointSize(), 8);
        EXPECT_EQ(control->font().families().value(0), QStringLiteral("Segoe UI"));
    }
    // List boxes keep their own font.
    EXPECT_NE(w.list->font().families().value(0), QStringLiteral("Segoe UI"));
}

TEST_F(WindowTranslation, TheShiftJisCharacterSetBringsJapaneseFamilies)
{
    foundation::ui::UserInterface().FontName = QStringLiteral("Tahoma");
    foundation::ui::UserInterface().FontSize = 11;
    QFont plain = foundation::ui::ApplyUIFont(QFont());
    EXPECT_EQ(plain.families(), QStringList { QStringLiteral("Tahoma") });
    EXPECT_EQ(plain.pointSize(), 11);
    foundation::ui::UserInterface().FontCharset = foundation::ui::kShiftJisCharset;
    QFont bold;
    bold.setBold(true);
    const QFont japanese = foundation::ui::ApplyUIFont(bold);
    EXPECT_EQ(japanese.families().value(0), QStringLiteral("Tahoma"));
    EXPECT_GT(japanese.families().size(), 1);
    EXPECT_TRUE(japanese.bold());

    // The Japanese interface brings them without the character set being set.
    foundation::ui::UserInterface().FontCharset = foundation::ui::kDefaultCharset;
    EXPECT_EQ(foundation::ui::ApplyUIFont(QFont()).families().size(), 1);
    UseJapanese();
    EXPECT_EQ(foundation::ui::ApplyUIFont(QFont()).families(), japanese.families());
}

TEST(WindowSupport, OpeningAFilesFolderHandsTheFolderToTheDesktop)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<QUrl> opened;
    foundation::ui::SetUrlOpener([&](const QUrl &u) { opened.append(u); });
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Prg_1.xml"));
    struct Case
    {
        QString path;
        bool result;
    };
    const Case cases[] = {
        { file, true }, // the file itself need not exist
        { QStringLiteral("  ") + file + QStringLiteral(" "), true },
        { QString(), false },
        { QStringLiteral("   "), false },
        { QDir(dir.path()).filePath(QStringLiteral("gone/Prg_1.xml")), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        opened.clear();
        EXPECT_EQ(foundation::ui::OpenFolderAndSelectFile(c.path), c.result);
        if (c.result)
            EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(dir.path()) });
        else
            EXPECT_TRUE(opened.isEmpty());
    }
    foundation::ui::SetUrlOpener({});
}

TEST(WindowSupport, AWindowIsCentredOnItsScreenWithItsSizeKept)
{
    QWidget window;
    window.resize(301, 157);
    foundation::ui::CenterFormOnScreen(&window);
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.size(), QSize(301, 157));
    EXPECT_EQ(window.x(), area.left() + (area.width() - 301) / 2);
    EXPECT_EQ(window.y(), area.top() + (area.height() - 157) / 2);
}

} // namespace
