// Small sources damaged on purpose, the same way on every run: cut short, bytes changed,
// pieces dropped or doubled, and every number set to the integer limits. Each damaged file
// either loads without a word or fails with one message that names it; nothing crashes (the
// sanitizer build aborts on any memory error or signed overflow). A failure prints the seed
// and the damage, so that it can be replayed.

#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/program_loader.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "model_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <random>
#include <string>

using namespace model;

namespace model_test {
namespace {

constexpr std::uint32_t kSeed = 1712;
constexpr int kMutantsPerFixture = 120;

struct Fixture
{
    const char *path; // under the fixtures folder
    const char *name; // the name the damaged copy is written under
    TRepository kind; // rpNone: a program file
};

const Fixture kFixtures[] = {
    { "programs/logic_operations.xml", "Prg_7.xml", rpNone },
    { "repositories/small_project/Menus.xml", "Menus.xml", rpMenus },
    { "data_sources_v11.xml", "DataSources.xml", rpDataSources },
};

QByteArray readFixture(const char *aPath)
{
    QFile file(QDir(QStringLiteral(VELTRANE_FIXTURES_DIR)).filePath(QString::fromLatin1(aPath)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One damage of the bytes, described for the failure message.
QByteArray mutate(const QByteArray &aBytes, std::mt19937 &aRandom, std::string &aWhat)
{
    static const char interesting[] = "<>/=\"'&;! -9\0\xff";
    const auto pick = [&](qsizetype aBound) {
        return qsizetype(aRandom() % std::uint32_t(std::max<qsizetype>(aBound, 1)));
    };
    QByteArray bytes = aBytes;
    const qsizetype at = pick(bytes.size());
    switch (aRandom() % 4) {
    case 0:
        aWhat = "cut at " + std::to_string(at);
        bytes.truncate(at);
        break;
    case 1: {
        const char c = aRandom() % 2 ? interesting[pick(sizeof interesting - 1)] : char(aRandom());
        aWhat = "byte " + std::to_string(at) + " set to " + std::to_string(int(uchar(c)));
        bytes[at] = c;
        break;
    }
    case 2: {
        const qsizetype length = 1 + pick(40);
        aWhat = "dropped " + std::to_string(length) + " at " + std::to_string(at);
        bytes.remove(at, length);
        break;
    }
    default: {
        const qsizetype length = 1 + pick(80);
        aWhat = "doubled " + std::to_string(length) + " at " + std::to_string(at);
        bytes.insert(at, bytes.mid(at, length));
        break;
    }
    }
    return bytes;
}

class MutationLoadTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Loads the bytes as the fixture's kind into the target slot and checks the outcome.
    void loadAndCheck(const Fixture &aFixture, const QByteArray &aBytes, const std::string &aWhat)
    {
        SCOPED_TRACE(std::string(aFixture.path) + ", seed " + std::to_string(kSeed) + ": " + aWhat);
        // A fresh model around the same empty slots: building 310 slots for every load would
        // take longer than the loads themselves.
        SideSlots sides = std::move(projectStore().Comp_Data);
        ResetModel();
        sides.resize(std::size_t(kMergeStoreSlots));
        sides[kTargetBranchSlot] = TComp_Data {};
        projectStore().Comp_Data = std::move(sides);
        foundation::ResetSourceVersionFlags();
        foundation::ResetLoadingLog();
        messages.shown.clear();
        const QString file = dir.filePath(QString::fromLatin1(aFixture.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(aBytes);
        out.close();

        bool loaded = false;
        QString failedFile;
        if (aFixture.kind == rpNone) {
            InitGlobalTables();
            const ProgramLoadResult result
                = LoadProgramOnDemand(kTargetBranchSlot, 1, QString(), file, {});
            loaded = result.loaded();
            failedFile = result.failedFile;
        } else {
            InitGlobalTables();
            const RepositoryLoadResult result
                = LoadRepository(aFixture.kind, kTargetBranchSlot, file, SourceSide::Target);
            loaded = result.loaded();
            failedFile = result.failedFile;
        }
        if (loaded) {
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.value(0).text.toStdString();
        } else {
            EXPECT_EQ(failedFile, file);
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_TRUE(messages.shown[0].text.contains(file))
                << messages.shown[0].text.toStdString();
        }
        EXPECT_EQ(loaded,
                  projectStore().keptDocuments[std::size_t(SourceSide::Target)].document
                      != nullptr);
        ++(loaded ? loads : failures);
    }

    QTemporaryDir dir;
    int loads = 0;
    int failures = 0;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

TEST_F(MutationLoadTest, DamagedSourcesLoadOrFailNamingTheFile)
{
    std::mt19937 random(kSeed);
    for (const Fixture &fixture : kFixtures) {
        const QByteArray original = readFixture(fixture.path);
        ASSERT_FALSE(original.isEmpty()) << fixture.path;
        const int loadsBefore = loads;
        loadAndCheck(fixture, original, "unchanged");
        ASSERT_EQ(loads, loadsBefore + 1) << "the undamaged fixture must load";
        for (int i = 0; i < kMutantsPerFixture && !HasFatalFailure(); ++i) {
            std::string what;
            const QByteArray damaged = mutate(original, random, what);
            loadAndCheck(fixture, damaged, "mutant " + std::to_string(i) + ", " + what);
        }
    }
    // Both ways out were taken: the damage is neither all harmless nor all fatal.
    EXPECT_GT(loads, 20);
    EXPECT_GT(failures, 20);
}

// Every number of the program fixture in turn at the limits of 32 bits and beyond them.
TEST_F(MutationLoadTest, EveryNumberAtTheIntegerLimits)
{
    const Fixture &fixture = kFixtures[0];
    const QByteArray original = readFixture(fixture.path);
    ASSERT_FALSE(original.isEmpty());
    const QString text = QString::fromUtf8(original);
    const QRegularExpression number(QStringLiteral("=\"(-?[0-9]+)\""));
    int numbers = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ++numbers;
        for (const char *limit : { "2147483647", "-2147483648", "99999999999" }) {
            QString damaged = text;
            damaged.replace(match.capturedStart(1), match.capturedLength(1),
                            QString::fromLatin1(limit));
            loadAndCheck(fixture, damaged.toUtf8(),
                         "number " + std::to_string(numbers) + " set to " + limit);
        }
    }
    EXPECT_GT(numbers, 20);
}

} // namespace
} // namespace model_test
