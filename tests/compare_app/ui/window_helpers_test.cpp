// The translation of the compare program's windows at start.

#include "compare_window_fixture.h"

#include "compare_app/ui/form_translation.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/search_windows.h"
#include "compare_app/ui/window_helpers.h"
#include "compare_app/views/ui/index_details_window.h"

#include "foundation/translation.h"
#include "foundation/ui/window_translation.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::ui;

class CompareWindowHelpersTest : public CompareWindowTest
{
};

TEST_F(CompareWindowHelpersTest, EveryWindowIsTranslatedButTheExcludedControls)
{
    TForm1 window;
    // A control the exclusion list names, as the options page holds it.
    auto *charset = new QLabel(QStringLiteral("Load"), &window);
    charset->setObjectName(QStringLiteral("CharsetCombo"));
    foundation::TSoftwareSettings &s = foundation::SoftwareSettings();
    s.UILanguage = foundation::laJAPANESE;
    s.LangTransText_array = { QStringLiteral("Load"),
                              QStringLiteral("[Load]"),
                              QStringLiteral("Repositories"),
                              QStringLiteral("[Repositories]"),
                              QStringLiteral("Processing ..."),
                              QStringLiteral("[Processing]"),
                              QStringLiteral("Jump to #:"),
                              QStringLiteral("[Jump to]"),
                              QStringLiteral("Search"),
                              QStringLiteral("[Search]"),
                              QStringLiteral("Text not found."),
                              QStringLiteral("[Not found]"),
                              QStringLiteral("Compare indexes"),
                              QStringLiteral("[Indexes]") };
    s.LangTransConfig = {};

    // The window translates its windows when it is first shown, the jump and search windows
    // with it; they are made before it shows.
    window.show();
    EXPECT_EQ(window.LoadMenu->text(), QStringLiteral("[Load]"));
    EXPECT_EQ(window.dxRibbon1->tabText(0), QStringLiteral("[Repositories]"));
    EXPECT_EQ(window.statusForm()->windowTitle(), QStringLiteral("[Processing]"));
    const auto labelTexts = [](const QWidget *aWindow) {
        QStringList texts;
        for (const QLabel *label : aWindow->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    EXPECT_TRUE(labelTexts(window.jumpWindow()).contains(QStringLiteral("[Jump to]")))
        << labelTexts(window.jumpWindow()).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window.searchWindow()->windowTitle(), QStringLiteral("[Search]"));
    EXPECT_EQ(window.searchWindow()->SearchBtn->text(), QStringLiteral("[Search]"));
    EXPECT_EQ(window.searchWindow()->lblTextNotFound->text(), QStringLiteral("[Not found]"));
    // A detail window is made when first asked for, and is translated then.
    const compare_app::views::ui::TIndexDetails_form indexes(window.treeLook());
    EXPECT_EQ(indexes.windowTitle(), QStringLiteral("[Indexes]"));
    EXPECT_EQ(charset->text(), QStringLiteral("Load"));
    EXPECT_TRUE(TranslationExclusions()
                    .value(QStringLiteral("Form1"))
                    .contains(QStringLiteral("AboutTab")));
    s.UILanguage = foundation::laDefault;
}

} // namespace
