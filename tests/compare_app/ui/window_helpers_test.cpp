// The translation of the compare program's windows at start.

#include "compare_window_fixture.h"

#include "compare_app/ui/form_translation.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/window_helpers.h"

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
    s.LangTransText_array = { QStringLiteral("Load"),           QStringLiteral("[Load]"),
                              QStringLiteral("Repositories"),   QStringLiteral("[Repositories]"),
                              QStringLiteral("Processing ..."), QStringLiteral("[Processing]") };
    s.LangTransConfig = {};

    TranslateAllForms(TranslatedForms(window));
    EXPECT_EQ(window.LoadMenu->text(), QStringLiteral("[Load]"));
    EXPECT_EQ(window.dxRibbon1->tabText(0), QStringLiteral("[Repositories]"));
    EXPECT_EQ(window.statusForm()->windowTitle(), QStringLiteral("[Processing]"));
    EXPECT_EQ(charset->text(), QStringLiteral("Load"));
    EXPECT_TRUE(TranslationExclusions()
                    .value(QStringLiteral("Form1"))
                    .contains(QStringLiteral("AboutTab")));
    s.UILanguage = foundation::laDefault;
}

} // namespace
