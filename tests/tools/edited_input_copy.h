#pragma once
// Copies of corpus inputs that the program accepts, with a few texts replaced where a case needs
// an edit the corpus lacks. Most corpus sources are exported by a version newer than the program
// reads: the copy lowers it (side_loading::CopyWithSupportedVersion).

#include "records/project_slots.h"
#include "side_loading.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The first occurrence of `from` becomes `to`.
struct InputTextEdit
{
    QByteArray from;
    QByteArray to;
};

// A copy of aFile in aFolder (made if missing), with the version lowered and each edit applied in
// turn; an edit whose text is absent fails the test. Empty when the copy could not be made.
inline QString EditedSupportedCopy(const QString &aFile, const QString &aFolder,
                                   const std::vector<InputTextEdit> &aEdits = {})
{
    QDir().mkpath(aFolder);
    const QString copy = side_loading::CopyWithSupportedVersion(aFile, aFolder);
    EXPECT_FALSE(copy.isEmpty()) << aFile.toStdString();
    if (copy.isEmpty() || aEdits.empty())
        return copy;
    QByteArray text;
    {
        QFile in(copy);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << copy.toStdString();
        text = in.readAll();
    }
    for (const InputTextEdit &edit : aEdits) {
        EXPECT_TRUE(text.contains(edit.from)) << edit.from.toStdString();
        text.replace(text.indexOf(edit.from), edit.from.size(), edit.to);
    }
    QFile out(copy);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << copy.toStdString();
    out.write(text);
    return copy;
}

// The three inputs of a corpus case folder (source branch "ours.xml", target branch "theirs.xml",
// ancestor "base.xml"), each copied by EditedSupportedCopy into a folder of its own under
// aWorkFolder, numbered by ++aRuns, and handed to aLoad with the project slot of its side.
inline void LoadEditedCaseInputs(const QString &aCaseFolder, const QString &aWorkFolder, int &aRuns,
                                 const std::vector<InputTextEdit> &aSourceEdits,
                                 const std::vector<InputTextEdit> &aTargetEdits,
                                 const std::function<void(const QString &aCopy, int aSlot)> &aLoad)
{
    const std::vector<InputTextEdit> none;
    const struct
    {
        const char *file;
        int slot;
        const std::vector<InputTextEdit> *edits;
    } inputs[] = { { "ours.xml", records::kSourceBranchSlot, &aSourceEdits },
                   { "theirs.xml", records::kTargetBranchSlot, &aTargetEdits },
                   { "base.xml", records::kAncestorSlot, &none } };
    for (const auto &input : inputs) {
        const QString folder
            = QDir(aWorkFolder).filePath(QStringLiteral("in%1_%2").arg(input.slot).arg(++aRuns));
        aLoad(EditedSupportedCopy(aCaseFolder + QString::fromLatin1(input.file), folder,
                                  *input.edits),
              input.slot);
    }
}
