// The merged file takes the line ends of the target branch's file, the one in the user's working
// tree: a checkout with LF line ends gets LF, one with CR LF gets CR LF, so that the merge commit
// changes only the lines the merge changed. Run as a version-control client runs the program,
// on corpus cases it writes (their inputs copied with the version lowered, as the version rule
// refuses the newer exports; the corpus stores them with LF line ends).
#include "merge_judgement.h"
#include "side_loading.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace merge_judgement;

const QString lineEndCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases");

QByteArray withLineEnds(QByteArray aBytes, bool aCrLf)
{
    aBytes.replace("\r\n", "\n");
    if (aCrLf)
        aBytes.replace("\n", "\r\n");
    return aBytes;
}

// The merge written when the target has the given line ends and the other two inputs have
// theirs; empty when nothing was written.
QByteArray mergeWith(const QString &aCase, bool aTargetCrLf, bool aOthersCrLf)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QDir caseDir(QDir(lineEndCases).filePath(aCase));
    QStringList inputs;
    for (const char *name : { "theirs.xml", "ours.xml", "base.xml" }) {
        const QString copy = side_loading::CopyWithSupportedVersion(
            caseDir.filePath(QString::fromLatin1(name)), dir.path());
        const bool crLf = QByteArray(name) == "ours.xml" ? aTargetCrLf : aOthersCrLf;
        if (copy.isEmpty() || !WriteAll(copy, withLineEnds(ReadAll(copy), crLf)))
            return {};
        inputs << copy;
    }
    const QString out = dir.filePath(QStringLiteral("merged.xml"));
    const ProgramRun run
        = RunVeltrane(dir.filePath(QStringLiteral("settings")),
                      UnattendedMergeArguments(inputs[0], inputs[1], inputs[2], out));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return ReadAll(out);
}

TEST(MergedLineEnds, FollowTheTargetBranchByteForByte)
{
    if (!ProgramBuilt())
        GTEST_SKIP() << "the veltrane program is not built";
    for (const char *name :
         { "amitbermagic_Ogen-d7318776-Models", "Dhruvshelat_GITTESTNEW-b549b534-DataSources" }) {
        const QString caseName = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        if (!QDir(QDir(lineEndCases).filePath(caseName)).exists())
            GTEST_SKIP() << "corpus case not found: " << name;

        const QByteArray crLf = mergeWith(caseName, true, true);
        ASSERT_FALSE(crLf.isEmpty());
        EXPECT_EQ(crLf.count("\n"), crLf.count("\r\n")) << "every line ends in CR LF";

        const QByteArray lf = mergeWith(caseName, false, false);
        ASSERT_FALSE(lf.isEmpty());
        EXPECT_FALSE(lf.contains('\r'));
        EXPECT_EQ(lf, withLineEnds(crLf, false)) << "the same merge, only the line ends differ";

        // The branches' own line ends do not decide: the working tree's file does.
        EXPECT_EQ(mergeWith(caseName, false, true), lf);
        EXPECT_EQ(mergeWith(caseName, true, false), crLf);
    }
}

} // namespace
