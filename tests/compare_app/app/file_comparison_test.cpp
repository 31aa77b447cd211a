// Comparing two repository files from the command line without a window: every row either file
// holds is read and compared, the last ones included.

#include "../kept_comparison.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "foundation/messages.h"
#include "fresh_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::app;

// A menus file whose one menu holds two entries, the second one named aLastEntry.
QByteArray menusFile(const char *aLastEntry)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<Application>
  <Header><Version val="14081.00"/></Header>
  <MenusRepository>
    <Menus>
      <Menu>
        <Name val="Default Pulldown menu"/>
        <MenuEntry id="1"><Description_U val="&amp;File"/></MenuEntry>
        <MenuEntry id="2"><Description_U val=")")
        + aLastEntry + R"("/></MenuEntry>
      </Menu>
    </Menus>
  </MenusRepository>
</Application>
)";
}

class FileComparisonTest : public FreshStateTest, protected KeptComparison
{
protected:
    QString write(const char *aName, const QByteArray &aContent)
    {
        QFile file(scratch.filePath(QLatin1String(aName)));
        if (!file.open(QIODevice::WriteOnly) || file.write(aContent) != aContent.size())
            return QString();
        return file.fileName();
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

// The loaders count a menu's entries up to the last one written; a file read from the command
// line keeps that last entry, so a change to it is seen, as it is in a whole project.
TEST_F(FileComparisonTest, TheLastMenuEntryOfEitherFileIsCompared)
{
    const QString left = write("left.xml", menusFile("&amp;Help"));
    const QString same = write("same.xml", menusFile("&amp;Help"));
    const QString changed = write("changed.xml", menusFile("&amp;About"));
    ASSERT_FALSE(left.isEmpty() || same.isEmpty() || changed.isEmpty());
    CompareKindFlags menus;
    menus.FilesHoldMenus = true;

    const FileComparisonResult unchanged = kept(CompareTwoFiles(left, same, menus));
    ASSERT_TRUE(unchanged.compared) << unchanged.failure.toStdString();
    EXPECT_EQ(unchanged.changes, 0);
    EXPECT_TRUE(compare_app::model::compareStore().Arrays.ProjectFileImport);
    const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(0);
    ASSERT_NE(slot, nullptr);
    QStringList entries;
    for (const records::TMenu_Entry &entry : slot->Menu_Entries)
        entries.append(entry.Desc);
    EXPECT_TRUE(entries.contains(QStringLiteral("&Help"))) << entries.join(u'|').toStdString();

    const FileComparisonResult result = kept(CompareTwoFiles(left, changed, menus));
    ASSERT_TRUE(result.compared) << result.failure.toStdString();
    EXPECT_GT(result.changes, 0);
}

} // namespace
