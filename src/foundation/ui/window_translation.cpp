/*
 * Translates the texts and sets the fonts of a built window by walking its widget tree.
 * TranslateForm handles the title and the window's actions, then translateChildren passes controls
 * to TranslateAnyComponent and goes down into them; menus and actions go through
 * TranslatePopupMenu and TranslateAction. A property on the object records that it was handled, so
 * that its texts are not looked up again. Language and interface font must be set before a window
 * is first translated, because the mark is set whatever the language and later calls skip marked
 * objects.
 */
#include "foundation/ui/window_translation.h"

#include "foundation/translation.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

namespace foundation::ui {

namespace {

// Marks a window, control or action whose texts went through the translator.
constexpr const char *kTranslatedProperty = "foundationUiTranslated";

QString translated(const QString &aText)
{
    return aText.isEmpty() ? aText : foundation::TranslatePhrase(aText);
}

// Tests and sets the mark in one step, before the object's texts are touched. An action shared by
// a menu and a toolbar is met more than once but translated at the first meeting.
bool markOnce(QObject *aObject)
{
    if (aObject->property(kTranslatedProperty).toBool())
        return false;
    aObject->setProperty(kTranslatedProperty, true);
    return true;
}

void applyFont(QWidget *aWidget)
{
    aWidget->setFont(ApplyUIFont(aWidget->font()));
}

// The hint an action shows when none was given: its text without the mnemonic marks and the
// trailing ellipsis. Such a hint follows the text and needs no translation of its own.
QString automaticToolTip(const QString &aText)
{
    QString s = aText;
    // After a removal the index moves past the character that slid into the gap, so "&&" leaves
    // one "&": "Save && &Close..." gives "Save & Close".
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('&'))
            s.remove(i, 1);
    }
    s.remove(QStringLiteral("..."));
    return s;
}

void translateActions(QWidget *aWidget)
{
    for (QAction *action : aWidget->actions())
        TranslateAction(action);
}

void translateHeaders(QAbstractItemView *aView)
{
    // Tree and table widgets are changed through their header items. Other views go through their
    // model, whose setHeaderData must accept the change for the new caption to show.
    if (auto *tree = qobject_cast<QTreeWidget *>(aView)) {
        QTreeWidgetItem *header = tree->headerItem();
        for (int c = 0; c < header->columnCount(); ++c)
            header->setText(c, translated(header->text(c)));
        return;
    }
    if (auto *table = qobject_cast<QTableWidget *>(aView)) {
        // Columns without a caption of their own show their numbers, which are not texts.
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QTableWidgetItem *header = table->horizontalHeaderItem(c))
                header->setText(translated(header->text()));
        }
        return;
    }
    QAbstractItemModel *model = aView->model();
    if (model == nullptr)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        if (!caption.isEmpty())
            model->setHeaderData(c, Qt::Horizontal, translated(caption));
    }
}

void translateChildren(QWidget *aParent)
{
    for (QObject *child : aParent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w == nullptr)
            continue;
        // A dialog owned by this window is a window of its own and translates itself.
        if (w->isWindow() && qobject_cast<QMenu *>(w) == nullptr)
            continue;
        // The children are visited even if the control itself was already marked, so controls
        // added to it later are still found.
        TranslateAnyComponent(w);
        translateChildren(w);
    }
}

} // namespace

QFont ApplyUIFont(const QFont &aFont)
{
    QFont font = aFont;
    const TUserInterface &userInterface = UserInterface();
    // Families are tried in order: the chosen font first, then the Japanese ones for characters it
    // lacks. Weight and slant stay as in aFont.
    QStringList families { userInterface.FontName };
    // The Japanese interface always draws in the Shift-JIS character set.
    const bool japanese = userInterface.FontCharset == kShiftJisCharset
        || foundation::SoftwareSettings().UILanguage == foundation::laJAPANESE;
    if (japanese) {
        families << QStringLiteral("Yu Gothic UI") << QStringLiteral("Meiryo UI")
                 << QStringLiteral("MS UI Gothic") << QStringLiteral("Noto Sans CJK JP")
                 << QStringLiteral("IPAGothic");
    }
    font.setFamilies(families);
    if (userInterface.FontSize > 0)
        font.setPointSize(userInterface.FontSize);
    return font;
}

void TranslateAction(QAction *aAction)
{
    // The mark also stops a circle: TranslatePopupMenu calls this for the menu's own action, which
    // for a menu without a parent calls TranslatePopupMenu again.
    if (aAction == nullptr || aAction->isSeparator() || !markOnce(aAction))
        return;
    // Both are read before setText, because a hint that was not set follows the text. For
    // "&Open..." the hint "Open" is automatic, while "Opens a file" is the action's own.
    const QString text = aAction->text();
    const QString hint = aAction->toolTip();
    const bool ownHint = !hint.isEmpty() && hint != automaticToolTip(text);
    aAction->setText(translated(text));
    if (ownHint)
        aAction->setToolTip(translated(hint));
    if (!aAction->iconText().isEmpty() && aAction->iconText() != automaticToolTip(text))
        aAction->setIconText(translated(aAction->iconText()));
    // A sub-menu that no window owns is reached only through its item.
    if (QMenu *sub = aAction->menu(); sub != nullptr && sub->parent() == nullptr)
        TranslatePopupMenu(sub);
}

void TranslatePopupMenu(QMenu *aMenu)
{
    if (aMenu == nullptr)
        return;
    // The menu's caption is the text of the item that opens it.
    TranslateAction(aMenu->menuAction());
    for (QAction *action : aMenu->actions()) {
        TranslateAction(action);
        // TranslateAction follows a sub-menu without a parent; this loop also reaches the entries
        // of one that has a parent.
        if (QMenu *sub = action->menu()) {
            for (QAction *subAction : sub->actions())
                TranslateAction(subAction);
        }
    }
}

// Expects a non-null control and does not test its mark; TranslateAnyComponent checks both before
// it calls this.
void TranslateComponent(QWidget *aComponent)
{
    QWidget *w = aComponent;
    if (!w->toolTip().isEmpty())
        w->setToolTip(translated(w->toolTip()));
    translateActions(w);

    // The order of the casts matters: radio buttons and check boxes are also QAbstractButtons, and
    // list widgets and headers are also QAbstractItemViews, so the derived classes come before
    // their base.
    if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        radio->setText(translated(radio->text().trimmed()));
        applyFont(w);
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        check->setText(translated(check->text()));
        applyFont(w);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        auto *tool = qobject_cast<QToolButton *>(w);
        // A button with a default action takes its text from that action, so translating the
        // action changes the button as well.
        if (tool != nullptr && tool->defaultAction() != nullptr)
            TranslateAction(tool->defaultAction());
        else
            button->setText(translated(button->text()));
        // A drop-down menu of the button is reached only through the button.
        if (tool != nullptr && tool->menu() != nullptr && markOnce(tool->menu()))
            TranslatePopupMenu(tool->menu());
        applyFont(w);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(translated(label->text()));
        applyFont(w);
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        group->setTitle(translated(group->title().trimmed()));
        applyFont(w);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // The placeholder belongs to the interface and is translated; the content of the edit is
        // left as it is.
        if (!edit->placeholderText().isEmpty())
            edit->setPlaceholderText(translated(edit->placeholderText()));
        applyFont(w);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabText(i, translated(tabs->tabText(i)));
            if (!tabs->tabToolTip(i).isEmpty())
                tabs->setTabToolTip(i, translated(tabs->tabToolTip(i)));
        }
        applyFont(w);
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        // The bar of a page control shows the pages' captions, translated with the pages.
        if (qobject_cast<QTabWidget *>(bar->parentWidget()) == nullptr) {
            for (int i = 0; i < bar->count(); ++i) {
                bar->setTabText(i, translated(bar->tabText(i)));
                if (!bar->tabToolTip(i).isEmpty())
                    bar->setTabToolTip(i, translated(bar->tabToolTip(i)));
            }
        }
        applyFont(w);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Both are read before the items change, since a new text for the selected item can alter
        // the edit text.
        const int selected = combo->currentIndex();
        const QString editText = combo->currentText();
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, translated(combo->itemText(i)));
        // With an item selected, a typed text that the table does not know survives, because a
        // lookup without a match returns it unchanged.
        if (combo->isEditable())
            combo->setEditText(selected >= 0 && combo->itemText(selected) != editText
                                   ? translated(editText)
                                   : combo->itemText(selected));
        combo->setCurrentIndex(selected);
        applyFont(w);
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(translated(list->item(i)->text()));
    } else if (qobject_cast<QHeaderView *>(w) != nullptr) {
        // The captions belong to the view the header sits on.
    } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
        translateHeaders(view);
        applyFont(w);
    } else if (auto *dock = qobject_cast<QDockWidget *>(w)) {
        dock->setWindowTitle(translated(dock->windowTitle()));
    } else if (auto *menu = qobject_cast<QMenu *>(w)) {
        TranslatePopupMenu(menu);
    }
}

void TranslateAnyComponent(QWidget *aComponent)
{
    if (aComponent == nullptr || !markOnce(aComponent))
        return;
    if (auto *menu = qobject_cast<QMenu *>(aComponent))
        TranslatePopupMenu(menu);
    else
        TranslateComponent(aComponent);
}

void TranslateFrameComponents(QWidget *aFrame)
{
    // The frame itself is neither translated nor marked, so this can be called again after
    // controls were added, and the new ones are translated then.
    if (aFrame != nullptr)
        translateChildren(aFrame);
}

void TranslateForm(QWidget *aForm)
{
    if (aForm == nullptr || !markOnce(aForm))
        return;
    // A second call for the same form does not get here, even when controls were added since;
    // TranslateFrameComponents reaches those.
    aForm->setWindowTitle(translated(aForm->windowTitle()));
    translateActions(aForm);
    translateChildren(aForm);
}

bool IsTranslated(const QObject *aForm)
{
    // Controls and actions carry the same mark, so the answer holds for them too. It tells that
    // the object was handled, not that a text changed.
    return aForm != nullptr && aForm->property(kTranslatedProperty).toBool();
}

} // namespace foundation::ui
