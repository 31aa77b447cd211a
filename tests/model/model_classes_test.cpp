/*
 * Checks two operations that change rows in place: one turns the class text of loaded models into
 * display words, the other marks the lines in which two texts differ. The first works on the
 * loading workspace and so needs the fixture's empty state; the second takes local vectors and
 * runs without a fixture.
 */
#include "model/loading/workspace.h"
#include "model/model_classes.h"
#include "model/store.h"
#include "model/supporting_files.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {
using ModelClasses = model_test::ModelFixture;
}

TEST_F(ModelClasses, ClassTextsBecomeDisplayWords)
{
    struct Case
    {
        // An attribute of "X" shows whether the translation overwrites the old value. The FIELD
        // row and the lower-case row must keep both texts, so the prefixes are matched with regard
        // to case.
        const char *loaded, *attributeBefore, *modelClass, *attribute;
    } cases[] = {
        { "CTRL_GUI0_STATIC_TABLE", "X", "GUI display", "Static Table" },
        { "FORM_RC_FRAMESET", "X", "Rich Client Frames", "Form" },
        { "FIELD", "FIELD_ALPHA", "FIELD", "FIELD_ALPHA" },
        { "CTRL_RICH_CLIENT_RICH_EDIT", "X", "Rich Client Display", "Rich edit" },
        { "CTRL_RC_PUSH_BUTTON", "X", "Rich Client Frames", "Button" },
        { "CTRL_HTML_HTML", "X", "HTML", "Html" },
        { "FORM_GUI1", "X", "GUI Output", "Form" },
        { "CTRL_BROWSER_TABLE", "X", "Browser", "Table" },
        { "CTRL_TEXT_LINE", "X", "Text-based", "Line" },
        { "ctrl_gui0_edit", "X", "ctrl_gui0_edit", "X" },
    };
    for (const Case &c : cases) {
        TModel m;
        m.MClass = c.loaded;
        m.Attribute = c.attributeBefore;
        loadingWorkspace().current.Models.push_back(m);
    }
    TranslateModelClasses();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].loaded);
        EXPECT_EQ(loadingWorkspace().current.Models[i].MClass, cases[i].modelClass);
        EXPECT_EQ(loadingWorkspace().current.Models[i].Attribute, cases[i].attribute);
    }
}

TEST(SupportingFiles, LinesDifferingOrBeyondTheOtherListAreMarked)
{
    std::vector<TXMLTextLine> left(5), right(3);
    for (std::size_t i = 0; i < 5; ++i)
        left[i].Text = QStringLiteral("line %1").arg(i);
    for (std::size_t i = 0; i < 3; ++i)
        right[i].Text = QStringLiteral("line %1").arg(i);
    EXPECT_TRUE(CompareSupportingFileLines(left, right, 123));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(left[i].vMode.isEmpty());
        EXPECT_TRUE(right[i].vMode.isEmpty());
    }
    EXPECT_EQ(left[3].vMode, "C");
    EXPECT_EQ(left[4].LineBgColor, 123u);
    EXPECT_EQ(GetSupportingFileChangeCount(left, right), 2);

    right[1].Text = "changed";
    EXPECT_TRUE(CompareSupportingFileLines(left, right, 7));
    EXPECT_EQ(right[1].vMode, "C");
    EXPECT_EQ(left[1].vMode, "C");
    // The changed pair is marked on both sides but counts once: 1 plus the 2 unpaired lines gives
    // 3.
    EXPECT_EQ(GetSupportingFileChangeCount(left, right), 3);

    std::vector<TXMLTextLine> none;
    EXPECT_FALSE(CompareSupportingFileLines(none, none, 1));
    // One empty list is enough for false, even against five lines, so false does not mean that the
    // lists are equal.
    EXPECT_FALSE(CompareSupportingFileLines(left, none, 1));
    EXPECT_EQ(GetSupportingFileChangeCount(none, none), 0);
}
