// The merge program's readers open nothing that is not a regular file: a pipe named where a
// source is expected (which would block the open until something writes to it) and a link to a
// device that never ends (which version control stores as it is) are refused by what they are,
// on the loader's own path and on the parse-ahead worker's, and the load goes on or fails with
// the file named. Each load runs in a child process stopped after a bound, so that a reader
// that waits fails here instead of hanging the suite.
#include "bounded_child.h"
#include "model/program_lists.h"
#include "model/project_store.h"
#include "model/repository_loader.h"
#include "model/source_document.h"
#include "model/xml_attribute_reader.h"
#include "model_fixture.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <sys/stat.h>

using namespace model;

namespace model_test {
namespace {

class NonRegularSourceTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QDir fixtures(QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_program/project"));
        for (const QString &name : fixtures.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(fixtures.filePath(name), m_dir.filePath(name)));
    }

    // Puts a pipe (aPipe) or a link to /dev/zero in the place of the folder's file.
    bool replaceByNonRegular(const QString &aName, bool aPipe) const
    {
        const QString path = m_dir.filePath(aName);
        QFile::remove(path);
        return aPipe ? ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                     : QFile::link(QStringLiteral("/dev/zero"), path);
    }

    ScratchFolder m_dir;
};

TEST_F(NonRegularSourceTest, ParsingRefusesPipesAndDevicesWithAndWithoutParsingAhead)
{
    for (const bool pipe : { true, false }) {
        for (const bool ahead : { false, true }) {
            SCOPED_TRACE(std::string(pipe ? "pipe" : "link to /dev/zero")
                         + (ahead ? ", parsed ahead" : ""));
            ASSERT_TRUE(replaceByNonRegular(QStringLiteral("Rights.xml"), pipe));
            const QString file = m_dir.filePath(QStringLiteral("Rights.xml"));
            const QString program = m_dir.filePath(QStringLiteral("Prg_1.xml"));
            const bounded_child::Outcome outcome = bounded_child::Run([&] {
                std::unique_ptr<SourcePrefetch> prefetch;
                if (ahead)
                    prefetch = std::make_unique<SourcePrefetch>(QStringList { file, program });
                const SourceDocument source = ParseSourceFile(file);
                if (source.status != SourceParse::Unreadable)
                    return QStringLiteral("status %1").arg(int(source.status));
                if (!source.detail.contains(QLatin1String("not a regular file")))
                    return QStringLiteral("detail: ") + source.detail;
                // The file after it in the list is read as usual.
                return ParseSourceFile(program).parsed() ? QString()
                                                         : QStringLiteral("Prg_1.xml not parsed");
            });
            EXPECT_TRUE(outcome.ok()) << outcome.fault.toStdString();
        }
    }
}

TEST_F(NonRegularSourceTest, EveryReaderOfAFileRefusesPipesAndDevices)
{
    // Each reader given the place of a file that is a pipe or a device: what it gave, and what
    // it should have given.
    const struct
    {
        const char *reader;
        std::function<QString(const QString &aFile)> fault;
    } readers[] = {
        { "attribute of a file",
          [](const QString &aFile) {
              return GetNodeAttributeFromXMLFile(aFile, { QStringLiteral("Application") },
                                                 QStringLiteral("x"))
                         .isEmpty()
                  ? QString()
                  : QStringLiteral("an attribute was read");
          } },
        { "program details",
          [](const QString &aFile) {
              QString name;
              int isn = -1;
              ReadProgramsDetailsFromXMLFile(aFile, name, isn);
              return name.isEmpty() && isn == 0 ? QString() : QStringLiteral("details read");
          } },
        { "a repository",
          [](const QString &aFile) {
              const RepositoryLoadResult loaded = LoadRepository(records::rpRights, 0, aFile);
              return loaded.loaded() ? QStringLiteral("loaded") : QString();
          } },
    };
    for (const auto &reader : readers) {
        for (const bool pipe : { true, false }) {
            SCOPED_TRACE(std::string(reader.reader) + (pipe ? " of a pipe" : " of /dev/zero"));
            ASSERT_TRUE(replaceByNonRegular(QStringLiteral("Rights.xml"), pipe));
            const QString file = m_dir.filePath(QStringLiteral("Rights.xml"));
            const bounded_child::Outcome outcome
                = bounded_child::Run([&] { return reader.fault(file); });
            EXPECT_TRUE(outcome.ok()) << outcome.fault.toStdString();
        }
    }
}

TEST_F(NonRegularSourceTest, AProjectFolderLoadEndsOnAProgramThatIsAPipeOrADevice)
{
    for (const bool pipe : { true, false }) {
        SCOPED_TRACE(pipe ? "pipe" : "link to /dev/zero");
        ASSERT_TRUE(replaceByNonRegular(QStringLiteral("Prg_1.xml"), pipe));
        const bounded_child::Outcome outcome = bounded_child::Run([&] {
            const side_loading::SideLoadReport report
                = side_loading::LoadProjectFolderIntoSlot(m_dir.path(), 0);
            // The program is not listed, or it is named as a file that was not read.
            const bool named = report.failedFiles.size() == 1
                && report.failedFiles.first().endsWith(QLatin1String("Prg_1.xml"));
            return report.programFiles == 0 || (!report.ok && named)
                ? QString()
                : QStringLiteral("%1 program files, failed: %2")
                      .arg(report.programFiles)
                      .arg(report.failedFiles.join(QLatin1Char(' ')));
        });
        EXPECT_TRUE(outcome.ok()) << outcome.fault.toStdString();
    }
}

} // namespace
} // namespace model_test
