// A repository's merge panes as a person reads them on a real merge, offscreen: every value is
// shown whole (its column as wide as the value needs, the pane scrolling where it is narrower),
// on every side, in a window of a modest size.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/tree_delegate.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>

#include <memory>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kRepositoryPaneCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

class RepositoryPanesTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }
};

} // namespace

TEST_F(RepositoryPanesTest, EveryValueOfARepositorysPanesIsShownWhole)
{
    if (!QDir(kRepositoryPaneCases).exists())
        GTEST_SKIP() << "corpus not found at " << kRepositoryPaneCases.toStdString();
    const struct
    {
        const char *corpusCase;
        TSection page;
        SummaryButton answer;
        // A value the panes used to cut short.
        const char *longValue;
    } cases[] = {
        { "sheetalmadre_MovieTicketSystem-164b8817-ProjProps", sProjProps,
          SummaryButton::ViewChanges, "Material Design" },
        { "bkdeveloper21_newRepoC-982a5733-DataSources", sDataSources,
          SummaryButton::ResolveConflicts, "TestMSSQL" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.corpusCase);
        resetAll();
        std::unique_ptr<TForm1> window = openCorpusCase(
            kRepositoryPaneCases + QLatin1String(c.corpusCase), QSize(1000, 700), {}, c.answer);
        ASSERT_TRUE(window);
        ASSERT_EQ(int(window->GetActiveSection()), int(c.page));
        merge_views::ui::SectionPanes *panes = window->sectionPanes(c.page);
        ASSERT_NE(panes, nullptr);
        bool longValueSeen = false;
        for (TMrgSide side : { msLeft, msBase, msRight, msResult }) {
            platform::VirtualTree *pane = panes->paneTree(side);
            const platform::TreeSource *source = pane->source();
            ASSERT_NE(source, nullptr);
            const int margin = 2 * pane->treeDelegate()->textMargin();
            QFont boldFont = pane->font();
            boldFont.setBold(true);
            for (int row = 0; row < source->rowCount(); ++row) {
                // The main column holds the names, indented; the others hold the values.
                for (int column = 1; column < int(pane->columns().size()); ++column) {
                    if (column == pane->treeDelegate()->mainColumn())
                        continue;
                    const QString text = source->text(row, column);
                    const QFontMetrics metrics(source->bold(row, column) ? boldFont : pane->font());
                    EXPECT_GE(pane->columnWidth(column), metrics.horizontalAdvance(text) + margin)
                        << "side " << int(side) << " row " << row << " column " << column << ": "
                        << text.toStdString();
                    longValueSeen = longValueSeen || text == QLatin1String(c.longValue);
                }
            }
        }
        EXPECT_TRUE(longValueSeen) << c.longValue;
        GrabForALook(*window, QStringLiteral("repository_values_%1").arg(int(c.page)));
        window->close();
    }
}
