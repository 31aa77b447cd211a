// The start-up over every three-way case of the corpus: each either goes on to the merge or
// refuses with the code its inputs call for, and never stops on a window.
#include "startup_fixture.h"

#include "foundation/version_rules.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace merge_app;
namespace MergeExit = foundation::MergeExit;

namespace {

// The header's version, read plainly: the first Version element's "val".
QString headerVersion(const QString &aFile)
{
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Only the first 4096 bytes are searched, so a Version element further in gives an empty
    // string, the same as a file that cannot be opened.
    const QString head = QString::fromUtf8(f.read(4096));
    static const QRegularExpression version(QStringLiteral("<Version val=\"([^\"]*)\""));
    const QRegularExpressionMatch m = version.match(head);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

TEST_F(StartupFixture, CorpusCasesProceedOrRefuseAsTheirInputsSay)
{
    const QStringList folders = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR);
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int proceeded = 0;
    for (const QString &folder : folders) {
        const QString name = QFileInfo(folder).fileName();
        SCOPED_TRACE(name.toStdString());
        const QString ours = QDir(folder).filePath(QStringLiteral("ours.xml"));
        const QString theirs = QDir(folder).filePath(QStringLiteral("theirs.xml"));
        const QString base = QDir(folder).filePath(QStringLiteral("base.xml"));
        // One side with an unsupported version is enough to refuse the case; an empty version goes
        // through the same rule.
        bool supported = true;
        for (const QString &f : { theirs, ours, base })
            supported = supported && foundation::IsSourceVersionSupported(headerVersion(f));
        // These two kinds are recognised by folder name alone and are expected to be refused, but
        // the version is judged first: an index with an unsupported version must end as NotMerged,
        // not CannotMerge.
        const bool indexOrHeaders = name.endsWith(QLatin1String("-DataSourcesIndex"))
            || name.endsWith(QLatin1String("-ProgramHeaders"));

        // The reset leaves the fixture's recorders as they are, so both are emptied by hand;
        // otherwise one folder's messages or calls would fail the next.
        resetAll();
        messages.shown.clear();
        screens.calls.clear();
        // The order matters: theirs, ours, base, then the output.
        const StartupResult r
            = run({ theirs, ours, base, temp(QStringLiteral("merged.xml")),
                    QStringLiteral("-no_msg"), QStringLiteral("-hide_proj_info") });
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_FALSE(screens.calls.contains(QStringLiteral("unmergeable")));
        if (!supported) {
            EXPECT_EQ(r.exitCode, MergeExit::NotMerged);
            EXPECT_FALSE(r.proceed);
        } else if (indexOrHeaders) {
            EXPECT_EQ(r.exitCode, MergeExit::CannotMerge);
        } else {
            // A failure here ends the whole test, leaving the remaining folders untried, while the
            // other checks let the loop go on.
            ASSERT_TRUE(r.proceed) << r.exitCode;
            const ShellState &s = Shell();
            // The sum is 1 when a single kind was chosen; 0 means none was recognised, 2 that two
            // were set together.
            const int flags = s.MergeModels + s.MergeDataSources + s.MergePrograms + s.MergeHelps
                + s.MergeRights + s.MergeMenus + s.MergeComponents + s.MergeProgs
                + s.MergeProjProps;
            EXPECT_EQ(flags, 1);
            ++proceeded;
        }
    }
    // Without this the test would pass even if every case were refused.
    EXPECT_GT(proceeded, 0);
}
