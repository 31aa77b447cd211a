// Widths of controls from their texts and the screen.
#include "foundation/ui/control_widths.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ControlWidthsTest, ATextIsAsWideAsItsWidestLineAndNothingWithoutACanvas)
{
    const QFont font;
    const QFontMetrics metrics(font);
    EXPECT_EQ(foundation::ui::GetCanvasTextWidth(nullptr, QStringLiteral("text")), 0);
    EXPECT_EQ(foundation::ui::GetCanvasTextWidth(&font, QString()), 0);
    EXPECT_EQ(
        foundation::ui::GetCanvasTextWidth(&font, QStringLiteral("short\na much longer line")),
        metrics.horizontalAdvance(QStringLiteral("a much longer line")));
    QFont bold = font;
    bold.setBold(true);
    bold.setPointSize(font.pointSize() * 2);
    EXPECT_GT(foundation::ui::GetCanvasTextWidth(&bold, QStringLiteral("Wide")),
              foundation::ui::GetCanvasTextWidth(&font, QStringLiteral("Wide")));
}

TEST(ControlWidthsTest, ControlsFitTheirOwnTextsThenTakeOneWidth)
{
    QWidget parent;
    auto *label = new QLabel(QStringLiteral("Original version:"), &parent);
    auto *edit = new QLineEdit(QStringLiteral("x"), &parent);
    auto *memo = new QPlainTextEdit(QStringLiteral("one\nthe longest line"), &parent);
    label->resize(500, 17);
    const QList<QWidget *> controls { label, edit, nullptr, memo };
    QFont canvas;
    canvas.setPointSize(20);

    foundation::ui::FitControlsWidthToText(canvas, controls);
    EXPECT_EQ(label->width(), foundation::ui::GetCanvasTextWidth(&canvas, label->text()));
    EXPECT_EQ(edit->width(), foundation::ui::GetCanvasTextWidth(&canvas, QStringLiteral("x")));
    EXPECT_EQ(memo->width(),
              foundation::ui::GetCanvasTextWidth(&canvas, QStringLiteral("the longest line")));
    // The heights stay.
    EXPECT_EQ(label->height(), 17);

    // A measure of the caller's own replaces the text's.
    foundation::ui::FitControlsWidthToText(canvas, controls,
                                           [](const QWidget *aControl, const QFont &) {
                                               return aControl->objectName().isEmpty() ? 40 : 0;
                                           });
    EXPECT_EQ(label->width(), 40);

    foundation::ui::SetControlsWidth(controls, 321);
    for (const QWidget *control : { static_cast<QWidget *>(label), static_cast<QWidget *>(edit),
                                    static_cast<QWidget *>(memo) })
        EXPECT_EQ(control->width(), 321);
    EXPECT_EQ(label->height(), 17);
}

TEST(ControlWidthsTest, AWidthIsKeptWithinTheScreen)
{
    const int screen = foundation::ui::ScreenWidth();
    if (screen <= 0)
        GTEST_SKIP() << "no screen to measure against";
    const struct
    {
        int width;
        int expected;
    } cases[] = {
        { 0, screen }, { screen + 1, screen }, { screen, screen }, { screen - 1, screen - 1 },
        { 1, 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(foundation::ui::ClampToScreenWidth(c.width), c.expected) << c.width;
}

} // namespace
