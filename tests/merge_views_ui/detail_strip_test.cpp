// The line-detail strips offscreen: the runs a pane holds, what it paints where, the common
// width and sideways scrolling of the four panes, and the lines kept per section.

#include "merge_views/ui/detail_strip.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace merge_views::ui;
using records::TMrgSide;
using records::TSection;

namespace {

// A pixel that is clearly red, or clearly dark, as text is drawn with anti-aliasing.
bool isReddish(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 110 && qBlue(p) < 110;
}
bool isDark(QRgb p)
{
    return qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) < 110;
}

// How many pixels of the rectangle of the image satisfy the test.
int countPixels(const QImage &image, const QRect &rect, bool (*test)(QRgb))
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

QImage grabOf(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const TMrgSide kSides[] = { records::msLeft, records::msBase, records::msRight, records::msResult };

TEST(DetailStrip, PropertiesAreRunsFollowedBySixBlanks)
{
    DetailStrip strip;
    strip.appendProperty(QStringLiteral("Lock: Yes"), kDetailChangedColour);
    strip.appendProperty(QStringLiteral("Cnd: 2"));
    strip.appendRun({ QStringLiteral("tail"), kDetailUnchangedColour, true });
    ASSERT_EQ(strip.runs().size(), 3);
    EXPECT_EQ(strip.text(), QStringLiteral("Lock: Yes      Cnd: 2      tail"));
    EXPECT_EQ(strip.runColour(0), kDetailChangedColour);
    // A run without a colour of its own takes the pane's text colour.
    EXPECT_EQ(strip.runColour(1), strip.palette().color(QPalette::WindowText));
    EXPECT_TRUE(strip.runs()[2].bold);
    EXPECT_FALSE(strip.runColour(3).isValid());

    // Runs follow each other without overlap, and the line is as wide as they are.
    EXPECT_EQ(strip.runRect(1).left(), strip.runRect(0).right() + 1);
    EXPECT_EQ(strip.runRect(2).left(), strip.runRect(1).right() + 1);
    EXPECT_GT(strip.textWidth(), strip.runRect(2).right());
    EXPECT_EQ(strip.sizeHint().width(), strip.textWidth());
    EXPECT_TRUE(strip.runRect(3).isEmpty());

    strip.clear();
    EXPECT_TRUE(strip.runs().isEmpty());
    EXPECT_TRUE(strip.text().isEmpty());
}

TEST(DetailStrip, BoldRunIsWiderThanTheSameTextPlain)
{
    DetailStrip plain, bold;
    plain.appendRun({ QStringLiteral("Main Source: 1 Customers"), {}, false });
    bold.appendRun({ QStringLiteral("Main Source: 1 Customers"), {}, true });
    EXPECT_GT(bold.textWidth(), plain.textWidth());
}

TEST(DetailStrip, PaintsEachRunInItsColourWhereItStands)
{
    DetailStrip strip;
    strip.appendProperty(QStringLiteral("MMMM WWWW"), kDetailChangedColour);
    strip.appendProperty(QStringLiteral("MMMM WWWW"), kDetailUnchangedColour);
    strip.appendProperty(QStringLiteral("MMMM WWWW"), QColor(0, 0, 255));
    strip.resize(strip.sizeHint());
    const QImage image = grabOf(strip);
    ASSERT_EQ(image.size(), strip.size());

    const QRect red = strip.runRect(0), black = strip.runRect(1), blue = strip.runRect(2);
    EXPECT_GT(countPixels(image, red, isReddish), 10);
    EXPECT_EQ(countPixels(image, red, isDark), 0);
    EXPECT_GT(countPixels(image, black, isDark), 10);
    EXPECT_EQ(countPixels(image, black, isReddish), 0);
    const auto isBlue = [](QRgb p) { return qBlue(p) > 180 && qRed(p) < 110 && qGreen(p) < 110; };
    EXPECT_GT(countPixels(image, blue, isBlue), 10);
    EXPECT_EQ(countPixels(image, blue, isReddish), 0);
    // Right of the text the pane is blank.
    const QRect beyond(strip.runRect(2).right() + 1, 0, 1, strip.height());
    EXPECT_EQ(countPixels(image, beyond, isDark) + countPixels(image, beyond, isReddish), 0);
}

TEST(DetailStrips, PanesAreStackedLeftBaseRightResult)
{
    DetailStrips box;
    int lastTop = -1;
    for (const TMrgSide side : kSides) {
        DetailStrip *s = box.strip(side);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->y(), lastTop);
        lastTop = s->y();
    }
    EXPECT_EQ(box.strip(records::msNone), nullptr);
    EXPECT_EQ(box.strip(records::msAll), nullptr);
}

TEST(DetailStrips, ShortLinesLeaveThePanesOnePixelNarrowerThanTheBox)
{
    DetailStrips box;
    box.resize(600, 100);
    box.strip(records::msLeft)->appendProperty(QStringLiteral("Type: short"));
    box.FitDetailPanesWidth();
    for (const TMrgSide side : kSides)
        EXPECT_EQ(box.strip(side)->width(), 599);
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(box.isSizing());
}

TEST(DetailStrips, ALongLineWidensAllFourPanesAndScrollsSideways)
{
    DetailStrips box;
    box.resize(300, 100);
    box.show();
    QString longText;
    for (int i = 0; i < 30; ++i)
        longText += QStringLiteral("Property %1: value").arg(i);
    box.strip(records::msRight)->appendProperty(longText, kDetailChangedColour);
    box.strip(records::msBase)->appendProperty(QStringLiteral("Base"));
    box.FitDetailPanesWidth();
    const int needed = box.strip(records::msRight)->textWidth();
    ASSERT_GT(needed, 300);
    for (const TMrgSide side : kSides)
        EXPECT_EQ(box.strip(side)->width(), needed);
    EXPECT_GT(box.horizontalScrollBar()->maximum(), 0);

    // Scrolling to the end brings the end of the long run into view.
    box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->maximum());
    const QRect run = box.strip(records::msRight)->runRect(0);
    const QPoint runEnd = box.strip(records::msRight)->mapTo(box.viewport(), run.topRight());
    EXPECT_LE(runEnd.x(), box.viewport()->width());

    // Resizing the box fits the panes again: wider than every text, one pixel short of it.
    box.strip(records::msRight)->clear();
    box.resize(400, 100);
    for (const TMrgSide side : kSides)
        EXPECT_EQ(box.strip(side)->width(), 399);
}

TEST(DetailStrips, ClearEmptiesAllFourPanes)
{
    DetailStrips box;
    for (const TMrgSide side : kSides)
        box.strip(side)->appendProperty(QStringLiteral("x"));
    box.ClearLineDetails();
    for (const TMrgSide side : kSides)
        EXPECT_TRUE(box.strip(side)->runs().isEmpty());
}

TEST(DetailStrips, SectionsWithAStoreKeepTheirLinesColoursIncluded)
{
    DetailStrips box;
    const auto show = [&](const QString &left, const QColor &colour) {
        box.ClearLineDetails();
        box.strip(records::msLeft)->appendProperty(left, colour);
        box.strip(records::msBase)->appendProperty(QStringLiteral("base"));
        box.strip(records::msResult)->appendProperty(left);
    };

    show(QStringLiteral("Lock: Yes"), kDetailChangedColour);
    box.SaveSectionLineDetails(records::sLogic);
    // Moving to the data-view page: logic saved, data view (never shown) restored empty.
    box.RestoreSectionLineDetails(records::sDataView);
    for (const TMrgSide side : kSides)
        EXPECT_TRUE(box.strip(side)->runs().isEmpty());
    show(QStringLiteral("Column 1 Id"), kDetailUnchangedColour);
    box.SaveSectionLineDetails(records::sDataView);

    // Back to logic: its lines as they were, in their colours.
    box.RestoreSectionLineDetails(records::sLogic);
    const DetailTextRuns left = box.strip(records::msLeft)->runs();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].text, QStringLiteral("Lock: Yes      "));
    EXPECT_EQ(left[0].colour, kDetailChangedColour);
    EXPECT_EQ(box.strip(records::msBase)->text(), QStringLiteral("base      "));
    EXPECT_TRUE(box.strip(records::msRight)->runs().isEmpty());
    EXPECT_EQ(box.strip(records::msResult)->text(), QStringLiteral("Lock: Yes      "));

    box.RestoreSectionLineDetails(records::sDataView);
    EXPECT_EQ(box.strip(records::msLeft)->text(), QStringLiteral("Column 1 Id      "));
    EXPECT_EQ(box.strip(records::msLeft)->runs()[0].colour, kDetailUnchangedColour);
}

TEST(DetailStrips, SectionsWithoutAStoreAreNeitherSavedNorRestored)
{
    const TSection kept[]
        = { records::sDataView, records::sDBTables,  records::sEvents, records::sExpressions,
            records::sForms,    records::sIODevices, records::sLogic,  records::sRange,
            records::sSort,     records::sSQL,       records::sTasks,  records::sTaskProps };
    for (int s = 0; s <= records::GetSectionCount(); ++s) {
        const TSection section = TSection(s);
        EXPECT_EQ(DetailStrips::HasSectionStore(section),
                  std::find(std::begin(kept), std::end(kept), section) != std::end(kept))
            << s;
    }

    DetailStrips box;
    box.strip(records::msLeft)->appendProperty(QStringLiteral("project property"));
    box.SaveSectionLineDetails(records::sProjProps);
    box.strip(records::msLeft)->clear();
    box.strip(records::msLeft)->appendProperty(QStringLiteral("now"));
    // Restoring leaves the panes as they are.
    box.RestoreSectionLineDetails(records::sProjProps);
    EXPECT_EQ(box.strip(records::msLeft)->text(), QStringLiteral("now      "));
}

// Grabs a filled box to a PNG in the build folder, for a person to look at, and checks the
// colours of its runs in the grab.
TEST(DetailStrips, GrabOfAFilledBox)
{
    DetailStrips box;
    box.resize(520, 90);
    box.show();
    const auto fill = [&](TMrgSide side, const QColor &lockColour, const QString &lock) {
        DetailStrip *s = box.strip(side);
        s->appendProperty(QStringLiteral("Call Program: 7"),
                          side == records::msResult ? QColor() : kDetailUnchangedColour);
        s->appendProperty(lock, lockColour);
        s->appendProperty(QStringLiteral("Cnd: Yes"),
                          side == records::msResult ? QColor() : kDetailUnchangedColour);
    };
    fill(records::msLeft, kDetailChangedColour, QStringLiteral("Lock: Yes"));
    fill(records::msBase, QColor(), QStringLiteral("Lock: No"));
    fill(records::msRight, kDetailUnchangedColour, QStringLiteral("Lock: No"));
    fill(records::msResult, QColor(), QStringLiteral("Lock: Yes"));
    box.FitDetailPanesWidth();

    const QImage image = grabOf(box);
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("detail_strips.png"));
    EXPECT_TRUE(image.save(path));

    const auto inBox = [&](TMrgSide side, int run) {
        DetailStrip *s = box.strip(side);
        const QRect r = s->runRect(run);
        return QRect(s->mapTo(&box, r.topLeft()), r.size());
    };
    // The Left's changed Lock is red; the same text on the Right, unchanged, is not.
    EXPECT_GT(countPixels(image, inBox(records::msLeft, 1), isReddish), 10);
    EXPECT_EQ(countPixels(image, inBox(records::msRight, 1), isReddish), 0);
    EXPECT_GT(countPixels(image, inBox(records::msRight, 1), isDark), 10);
    EXPECT_EQ(countPixels(image, inBox(records::msLeft, 0), isReddish), 0);
}

} // namespace
