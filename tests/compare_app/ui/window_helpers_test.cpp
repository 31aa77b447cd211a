// The compare program's window helpers and the translation of its windows at start.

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

class MarkedLabel : public QLabel
{
public:
    using QLabel::QLabel;
};

TEST_F(CompareWindowHelpersTest, WindowPlacementAndCounts)
{
    QWidget form;
    form.resize(301, 201);
    CenterForm(&form);
    const QSize screen = form.screen()->size();
    EXPECT_EQ(form.pos(), QPoint((screen.width() - 301) / 2, (screen.height() - 201) / 2));

    QWidget box;
    new QLabel(&box);
    new QLabel(&box);
    new MarkedLabel(&box); // a label of another class is not counted
    new QPushButton(&box);
    auto *inner = new QWidget(&box);
    new QLabel(inner); // nor one deeper down
    EXPECT_EQ(CountControlsOfClass(&box, typeid(QLabel)), 2);
    EXPECT_EQ(CountControlsOfClass(&box, typeid(QPushButton)), 1);
    EXPECT_EQ(CountControlsOfClass(nullptr, typeid(QLabel)), 0);

    QWidget parent;
    parent.resize(801, 100);
    auto *panel = new THalfWidthPanel(&parent);
    auto *child = new QWidget(panel);
    panel->SetChildPanel(child);
    // Resizes reach a panel that is shown.
    parent.show();
    panel->resize(300, 50);
    EXPECT_NE(child->width(), 400);
    panel->SetChildPanelWidthAsHalf(true);
    panel->resize(320, 50);
    EXPECT_EQ(child->width(), 400);
}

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
