// Damaged inputs run through the program as a version-control client runs it: seeded byte
// mutations (cuts, flipped bytes, inserted bytes, removed and repeated ranges) of one of the
// three inputs of a bundled case. Whatever the damage, the run ends with a documented code, and
// it ends with 0 only when the output it wrote is well-formed XML; nothing is written otherwise.
// VELTRANE_FUZZ_SEED and VELTRANE_FUZZ_CASES (per group) run other and more cases.
#include "merge_judgement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace merge_judgement;

constexpr int fuzzGroups = 4;
constexpr int defaultCasesPerGroup = 8;

quint64 fuzzSeed()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("VELTRANE_FUZZ_SEED").toULongLong(&ok);
    return ok ? seed : 1;
}

int casesPerGroup()
{
    bool ok = false;
    const int cases = qEnvironmentVariable("VELTRANE_FUZZ_CASES").toInt(&ok);
    return ok && cases > 0 ? cases : defaultCasesPerGroup;
}

QByteArray mutated(QByteArray aBytes, QRandomGenerator &aRandom, QString &aWhat)
{
    const auto at = [&] { return qsizetype(aRandom.bounded(quint32(aBytes.size()))); };
    const qsizetype pos = at();
    switch (aRandom.bounded(5)) {
    case 0:
        aWhat = QStringLiteral("cut at %1").arg(pos);
        aBytes.truncate(pos);
        break;
    case 1: {
        const int flips = 1 + int(aRandom.bounded(8));
        aWhat = QStringLiteral("%1 bytes flipped").arg(flips);
        for (int i = 0; i < flips; ++i)
            aBytes[at()] = char(aRandom.bounded(256));
        break;
    }
    case 2: {
        static const QByteArray pieces[] = { "<",    ">",        "&",
                                             "\"",   "</A>",     "<B>",
                                             "&#0;", "\xff\xfe", QByteArray("\0", 1),
                                             "]]>",  "<?xml?>",  "&nosuch;" };
        const QByteArray &piece = pieces[aRandom.bounded(int(std::size(pieces)))];
        aWhat = QStringLiteral("\"%1\" inserted at %2")
                    .arg(QString::fromLatin1(piece.toHex()), QString::number(pos));
        aBytes.insert(pos, piece);
        break;
    }
    case 3: {
        const qsizetype length = qMin(aBytes.size() - pos, qsizetype(1 + aRandom.bounded(200)));
        aWhat = QStringLiteral("%1 bytes removed at %2").arg(length).arg(pos);
        aBytes.remove(pos, length);
        break;
    }
    default: {
        const qsizetype length = qMin(aBytes.size() - pos, qsizetype(1 + aRandom.bounded(200)));
        aWhat = QStringLiteral("%1 bytes repeated at %2").arg(length).arg(pos);
        aBytes.insert(pos, aBytes.mid(pos, length));
        break;
    }
    }
    return aBytes;
}

class HostileInputRun : public testing::TestWithParam<int>
{
};

TEST_P(HostileInputRun, EndsWithADocumentedCodeAndWritesOnlyWellFormedOutput)
{
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const char *names[] = { "models_source.xml", "models_target.xml", "models_base.xml" };
    QRandomGenerator random(fuzzSeed() * 1000 + quint64(GetParam()));
    for (int n = 0; n < casesPerGroup(); ++n) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QStringList inputs;
        for (const char *name : names) {
            inputs << dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(fixtures + QString::fromLatin1(name), inputs.last()));
        }
        const int damaged = int(random.bounded(3));
        QString what;
        ASSERT_TRUE(WriteAll(inputs[damaged], mutated(ReadAll(inputs[damaged]), random, what)));
        SCOPED_TRACE(
            (QString::fromLatin1(names[damaged]) + QStringLiteral(": ") + what).toStdString());

        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        const ProgramRun run
            = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                          UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
        EXPECT_TRUE(IsDocumentedExitCode(run.exitCode)) << "exit code " << run.exitCode << "\n"
                                                        << run.output.toStdString();
        EXPECT_EQ(QFileInfo::exists(out), run.exitCode == 0) << run.output.toStdString();
        if (run.exitCode == 0) {
            pugi::xml_document written;
            const QByteArray bytes = ReadAll(out);
            EXPECT_TRUE(written.load_buffer(bytes.constData(), std::size_t(bytes.size())))
                << "the written output is not well-formed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Group, HostileInputRun, testing::Range(0, fuzzGroups));

} // namespace

namespace {

// Inputs in other encodings, as the program meets them from a client: a source declared
// windows-1252 is merged and written as UTF-8 with its text intact; a UTF-16 file is not taken
// as a source (13, handed over) and one that starts with a NUL byte is refused (2), each with a
// message that says why, not that its version is not supported.
TEST(EncodedInputRun, DeclaredEncodingsMergeAndUndecodableFilesAreToldAsWhatTheyAre)
{
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
    const char *names[] = { "models_source.xml", "models_target.xml", "models_base.xml" };
    const auto toWindows1252 = [](QByteArray aBytes) {
        aBytes.replace("encoding=\"UTF-8\"", "encoding=\"windows-1252\"");
        // "Customer code" is renamed on the target branch only: its new name carries the text.
        aBytes.replace("name=\"Customer number\"", "name=\"Caf\xe9 \x80\"");
        return aBytes;
    };
    const auto toUtf16 = [](const QByteArray &aBytes) {
        const QString text = QString::fromUtf8(aBytes);
        return QByteArray("\xff\xfe")
            + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const auto withNul = [](const QByteArray &aBytes) { return QByteArray(1, '\0') + aBytes; };
    const struct
    {
        const char *name;
        std::function<QByteArray(QByteArray)> change;
        int exitCode;
        const char *said;
    } cases[] = {
        { "windows-1252", toWindows1252, 0, "" },
        { "UTF-16", toUtf16, 13, "UTF-16" },
        { "leading NUL", withNul, 2, "text encoding not readable" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QStringList inputs;
        for (const char *name : names) {
            inputs << dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(fixtures + QString::fromLatin1(name), inputs.last()));
        }
        // The target branch's file is the one changed.
        ASSERT_TRUE(WriteAll(inputs[1], c.change(ReadAll(inputs[1]))));
        const QString out = dir.filePath(QStringLiteral("merged.xml"));
        const ProgramRun run
            = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                          UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(c.said))) << run.output.toStdString();
        if (c.exitCode == 0) {
            const QByteArray written = ReadAll(out);
            EXPECT_TRUE(written.contains("name=\"Caf\xc3\xa9 \xe2\x82\xac\""))
                << "held and written as UTF-8";
            EXPECT_TRUE(written.contains("encoding=\"UTF-8\""));
            EXPECT_TRUE(written.contains("name=\"Phone\"")) << "the source branch's change";
        } else {
            EXPECT_TRUE(run.output.contains(inputs[1])) << run.output.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
}

} // namespace
