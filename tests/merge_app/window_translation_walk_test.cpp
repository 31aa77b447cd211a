// Every window of the merge program, made as the program makes it, with a phrase table that
// marks each text it translates: a walk over the window's controls then finds every text that
// the person sees marked exactly once. A text that was never translated, or translated twice,
// names its window and control.
#include "startup_fixture.h"

#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/options_page.h"
#include "merge_app/ui/source_details.h"
#include "merge_app/ui/splash_screen.h"
#include "merge_app/ui/start_windows.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/branch_windows.h"
#include "merge_views/ui/component_items_window.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/issues_report_window.h"
#include "merge_views/ui/menu_entry_window.h"
#include "merge_views/ui/missing_references_window.h"
#include "views/ui/component_projects_window.h"
#include "views/ui/custom_colors_window.h"
#include "views/ui/first_run.h"
#include "views/ui/send_files.h"
#include "views/ui/small_dialogs.h"

#include "foundation/merge_options.h"
#include "foundation/ui/window_translation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// One readable text with the control it was found on, so that a failure can name the place.
struct ShownText
{
    QString where; // the control's class and name
    QString text;
};

// Gives, for example, "QLabel SummaryLabel"; a control without an object name shows its class
// alone.
QString whereOf(const QObject *aObject)
{
    return QLatin1String(aObject->metaObject()->className()) + QLatin1Char(' ')
        + aObject->objectName();
}

// Blank texts are dropped, which also lets callers pass an empty string for "nothing to translate
// here". The text is stored untrimmed, as the control holds it.
void addText(QList<ShownText> &aTexts, const QObject *aOwner, const QString &aText)
{
    if (!aText.trimmed().isEmpty())
        aTexts.append({ whereOf(aOwner), aText });
}

// Does what Qt does when an action has no tooltip of its own and one is derived from its text:
// "&Open..." becomes "Open".
QString withoutMnemonics(QString aText)
{
    aText.remove(QLatin1Char('&'));
    aText.remove(QStringLiteral("..."));
    return aText;
}

void actionTexts(QList<ShownText> &aTexts, QAction *aAction)
{
    if (aAction->isSeparator())
        return;
    addText(aTexts, aAction, aAction->text());
    // A tooltip that Qt derived from the text is not a phrase of its own. Listing it would demand
    // a translation for a text that nobody set.
    if (aAction->toolTip() != withoutMnemonics(aAction->text()))
        addText(aTexts, aAction, aAction->toolTip());
    // Submenus are followed to any depth; the action that opens one has already given its own
    // text.
    if (QMenu *sub = aAction->menu()) {
        for (QAction *a : sub->actions())
            actionTexts(aTexts, a);
    }
}

// The side captions of the file headers (above the panes and beside the line-detail strips) are
// a translated caption followed by ":"; the caption is the text that passes the translator.
bool isHeaderCaption(const QLabel *aLabel)
{
    const QString name = aLabel->objectName();
    return name.endsWith(QStringLiteral("FileNameLbl"))
        || (name.contains(QStringLiteral("Details")) && name.endsWith(QStringLiteral("Lbl")));
}

// Gives the part of a label that passes the translator. A header caption "Source:" is listed as
// "Source", and once translated "«Source»:" is read as "«Source»". With the colon left on, the
// closing mark would not be last and a correct caption would be reported.
QString headerCaption(const QLabel *aLabel)
{
    // A header's path and the client's label of the file are the run's data, not phrases.
    const QString name = aLabel->objectName();
    // The empty result makes addText skip the label. Captions escape this test because their names
    // end in "Lbl".
    if (name.startsWith(QStringLiteral("Mrg"))
        && (name.endsWith(QStringLiteral("FileName"))
            || name.endsWith(QStringLiteral("FileLabel"))))
        return QString();
    QString text = aLabel->text();
    if (isHeaderCaption(aLabel) && text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// What a person can read on the window, gathered without the translator's help.
void controlTexts(QList<ShownText> &aTexts, QWidget *aWidget)
{
    QWidget *w = aWidget;
    // Read before the chain below, because any kind of widget may have a tooltip, while only one
    // branch of the chain is taken.
    addText(aTexts, w, w->toolTip());
    for (QAction *a : w->actions())
        actionTexts(aTexts, a);
    // A button's popup menu is not among the widget's own actions, so it is read separately, and
    // the button still goes through the chain for its text.
    if (auto *tool = qobject_cast<QToolButton *>(w); tool != nullptr && tool->menu()) {
        for (QAction *a : tool->menu()->actions())
            actionTexts(aTexts, a);
    }
    // Has to come before the general button branch, since a QToolButton is a QAbstractButton too.
    // One with a default action shows that action's texts; one without falls through and gives its
    // own.
    if (auto *tool = qobject_cast<QToolButton *>(w); tool != nullptr && tool->defaultAction())
        actionTexts(aTexts, tool->defaultAction());
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        addText(aTexts, w, button->text());
    else if (auto *label = qobject_cast<QLabel *>(w))
        addText(aTexts, w, headerCaption(label));
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        addText(aTexts, w, group->title());
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        addText(aTexts, w, edit->placeholderText());
    else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            addText(aTexts, w, tabs->tabText(i));
            addText(aTexts, w, tabs->tabToolTip(i));
        }
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        // The bar inside a QTabWidget is a child widget that the walk also reaches. Its texts were
        // read from the tab widget already, so only free-standing bars are read here.
        if (qobject_cast<QTabWidget *>(bar->parentWidget()) == nullptr) {
            for (int i = 0; i < bar->count(); ++i)
                addText(aTexts, w, bar->tabText(i));
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            addText(aTexts, w, combo->itemText(i));
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        // The list, tree and table widgets are all QAbstractItemViews, so their branches stand
        // before the general view branch, which would otherwise take them.
        for (int i = 0; i < list->count(); ++i)
            addText(aTexts, w, list->item(i)->text());
    } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        // Only the column headings are read; the rows of trees, tables and views are left out.
        for (int c = 0; c < tree->headerItem()->columnCount(); ++c)
            addText(aTexts, w, tree->headerItem()->text(c));
    } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
        for (int c = 0; c < table->columnCount(); ++c) {
            // A table column has no header item until one is set, and the pointer is then null.
            if (table->horizontalHeaderItem(c) != nullptr)
                addText(aTexts, w, table->horizontalHeaderItem(c)->text());
        }
    } else if (auto *view = qobject_cast<QAbstractItemView *>(w);
               view != nullptr && qobject_cast<QHeaderView *>(w) == nullptr && view->model()) {
        // The condition above leaves out QHeaderView, itself an item view, which works on the
        // model of the view it belongs to and would list the same headings again.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            addText(aTexts, w, view->model()->headerData(c, Qt::Horizontal).toString());
    } else if (auto *dock = qobject_cast<QDockWidget *>(w)) {
        addText(aTexts, w, dock->windowTitle());
    }
}

// Goes depth first through the children. Children that are windows of their own are passed over
// with everything in them. Menus are the exception: Qt makes them windows, yet their entries
// belong to this one, and controlTexts reads them through actions().
void walk(QList<ShownText> &aTexts, QWidget *aParent)
{
    for (QObject *child : aParent->children()) {
        // children() also holds layouts, actions and other objects that are not widgets; the cast
        // gives null for them.
        auto *w = qobject_cast<QWidget *>(child);
        if (w == nullptr || (w->isWindow() && qobject_cast<QMenu *>(w) == nullptr))
            continue;
        controlTexts(aTexts, w);
        walk(aTexts, w);
    }
}

// Used for both passes of the test, so the English texts and the translated ones are gathered by
// the same rules. The title is added only for a real window, as an embedded page shows none.
QList<ShownText> shownTexts(QWidget *aWindow)
{
    QList<ShownText> texts;
    if (aWindow->isWindow())
        addText(texts, aWindow, aWindow->windowTitle());
    for (QAction *a : aWindow->actions())
        actionTexts(texts, a);
    walk(texts, aWindow);
    return texts;
}

// Turns "Save" into "«Save»", and a second pass over that into "««Save»»".
QString marked(const QString &aText)
{
    return QStringLiteral("«") + aText + QStringLiteral("»");
}

// Each call of make builds a fresh window; the test calls it twice, once for the English texts and
// once under the marking table.
struct WindowMaker
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// Clears the interface language state and the file headers before the walk, and the interface
// state again afterwards, so that the marking table used here does not carry over to other tests.
class WindowTranslationWalk : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
        foundation::ui::ResetUserInterface();
        merge_views::ui::ResetFileHeaders();
    }
    void TearDown() override
    {
        foundation::ui::ResetUserInterface();
        StartupFixture::TearDown();
    }

    // The Japanese interface over a table in which every text of aTexts becomes its marked
    // form, and every marked form becomes a twice-marked one, so that a second pass shows.
    static void useMarkingTable(const QList<ShownText> &aTexts)
    {
        foundation::TSoftwareSettings &s = foundation::SoftwareSettings();
        s.UILanguage = foundation::laJAPANESE;
        // A flat list in which each phrase is followed by its translation, two pairs for each
        // text: Save, «Save», then «Save», ««Save»».
        QStringList lines;
        for (const ShownText &t : aTexts) {
            // The trimmed form is entered as well, so that a phrase is found whether it is looked
            // up with its outer spaces or without. For a text without outer spaces the same pairs
            // are simply entered twice.
            for (const QString &text : { t.text, t.text.trimmed() }) {
                lines << text << marked(text) << marked(text) << marked(marked(text));
            }
        }
        s.LangTransText_array = lines;
        s.LangTransConfig = {};
    }

    // Passed to the options page and the add project window. As fixture members they outlive every
    // window the test makes.
    foundation::MergeOptions options;
    views::TComponentProjects projects;
};

// Builds each window twice. The first, in English, supplies the phrases for the table; the second
// is built under that table, and each text in it must carry one pair of marks. A text that appears
// only in the second has no entry in the table and is reported as well.
TEST_F(WindowTranslationWalk, EveryTextOfEveryWindowIsTranslatedOnce)
{
    using namespace merge_app::ui;
    using namespace merge_views::ui;
    using namespace views::ui;
    const WindowMaker windows[] = {
        { "project information", [] { return std::make_unique<TDiffFirstRun_form>(); } },
        { "source check", [] { return std::make_unique<TVerifyProjectSsourceFiles_form>(); } },
        { "merge summary", [] { return std::make_unique<TMergeResults_form>(); } },
        { "data exported", [] { return std::make_unique<TDataExported_form>(); } },
        { "send files", [] { return std::make_unique<TSendFiles_form>(); } },
        { "developer details", [] { return std::make_unique<TfrmDevelopersDetails>(); } },
        { "no changes", [] { return std::make_unique<TNoChanges_form>(); } },
        { "command line", [] { return std::make_unique<TShowCMD_form>(); } },
        { "options page", [this] { return std::make_unique<TOptionsPage>(options); } },
        { "main window", [] { return std::make_unique<TForm1>(); } },
        { "too complex", [] { return std::make_unique<TfrmTooComplexOnStartMsg>(); } },
        { "force merge side", [] { return std::make_unique<TfrmForceMergeSide>(); } },
        { "duplicates", [] { return std::make_unique<TfrmDuplicatesMemo>(); } },
        { "issues report", [] { return std::make_unique<TfrmIssuesReport>(); } },
        { "missing references", [] { return std::make_unique<TfrmMissingReferences>(); } },
        { "data source details", [] { return std::make_unique<DataSourceDetailsWindow>(); } },
        { "child controls", [] { return std::make_unique<ChildControlsWindow>(); } },
        // Shown once, so that its panes and their file headers are made.
        { "arguments",
          [] {
              // Built as its own type because prepare() is called on it; the pointer is converted
              // to one to QWidget when it is returned.
              auto window = std::make_unique<ArgumentsWindow>();
              window->prepare();
              return window;
          } },
        { "menu entry", [] { return std::make_unique<MenuEntryWindow>(); } },
        { "component items", [] { return std::make_unique<ComponentItemsWindow>(); } },
        { "add project", [this] { return std::make_unique<TApp_Files_Form>(projects); } },
        { "components list", [] { return std::make_unique<TfrmComponents>(); } },
        { "custom colours", [] { return std::make_unique<TCustomColors_form>(); } },
        { "copy text", [] { return std::make_unique<TCopyTextForma>(); } },
        { "file is locked", [] { return std::make_unique<TFileIsLockedForm>(); } },
        { "select file", [] { return std::make_unique<TSelectFileForm>(); } },
    };
    for (const WindowMaker &maker : windows) {
        SCOPED_TRACE(maker.name);
        // The previous round left the Japanese interface and its table in the settings; without
        // this the next "English" texts would be gathered under them.
        foundation::ResetSoftwareSettings();
        // The window is a temporary that dies at the end of this statement. The list holds strings
        // only, so it stays valid.
        const QList<ShownText> english = shownTexts(maker.make().get());
        // With no texts the table would be empty and the last check would have nothing to prove.
        EXPECT_FALSE(english.isEmpty());
        useMarkingTable(english);
        // Made only after the table is in place, because the texts are translated while the window
        // is being made; nothing after this line translates them.
        const std::unique_ptr<QWidget> window = maker.make();
        EXPECT_TRUE(foundation::ui::IsTranslated(window.get()));
        QStringList untranslated;
        for (const ShownText &t : shownTexts(window.get())) {
            const QString text = t.text.trimmed();
            // "«Save»" passes. "Save" fails as never translated, and "««Save»»" fails as
            // translated twice.
            const bool once = text.startsWith(QStringLiteral("«"))
                && text.endsWith(QStringLiteral("»")) && !text.startsWith(QStringLiteral("««"));
            if (!once)
                untranslated << t.where + QStringLiteral(": ") + t.text;
        }
        // The misses are collected first, so one failure lists every wrong text of the window, and
        // the loop goes on to the next window.
        EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
