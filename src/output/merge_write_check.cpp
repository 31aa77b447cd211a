/*
 * Compares the merged document with the ancestor and the two branches, and puts what it finds into
 * words. Both entry points build one forest of nodes from the documents and hand the four roots to
 * checkTrees, which sets up the walk from the given choices and starts the checker at the root.
 * The nodes belong to the forest, so it has to live until the check is done. The text functions
 * then turn the findings into the message for a merged file that was not written.
 */
#include "output/merge_write_check.h"

#include "output/merge_write_check_choices.h"
#include "output/merge_write_check_tree.h"
#include "output/merge_write_checker.h"
#include "output/source_format.h"

#include <QFileInfo>

#include <string>

namespace output {

namespace {

using write_check::CheckForest;
using write_check::CheckNode;
using write_check::ChoiceIndex;
using write_check::ChoiceRule;
using write_check::MergeWriteChecker;
using write_check::Walk;

QString branchName(MergeWriteBranch aBranch)
{
    switch (aBranch) {
    case MergeWriteBranch::Source:
        return QStringLiteral("the source branch");
    case MergeWriteBranch::Target:
        return QStringLiteral("the target branch");
    case MergeWriteBranch::Both:
        return QStringLiteral("both branches");
    case MergeWriteBranch::None:
        break;
    }
    return QString();
}

QList<MergeWriteFinding> checkTrees(const CheckNode *aBase, const CheckNode *aSource,
                                    const CheckNode *aTarget, const CheckNode *aWritten,
                                    const QList<MergeWriteChoice> &aChoices)
{
    MergeWriteChecker checker;
    const ChoiceIndex choices(aChoices);
    Walk walk;
    if (!choices.empty()) {
        checker.choices = &choices;
        // The index v stands for the same version in Leading, Exact and Raw, so the order
        // ancestor, source, target must stay.
        const CheckNode *roots[3] = { aBase, aSource, aTarget };
        for (int v = 0; v < 3; ++v) {
            if (!roots[v])
                continue;
            // The same form as ElementPathOf gives for a root element: one named Repo becomes
            // /Repo[0].
            const std::string raw = '/' + std::string(roots[v]->tag()) + "[0]";
            if (!choices.Leading[v].count(raw))
                continue;
            walk.Raw[v] = raw;
            // A choice made for the root itself is in force from the first element on. When more
            // than one version has such a rule, the last one in the loop stands, so the target's
            // replaces the ancestor's.
            const auto found = choices.Exact[v].find(raw);
            if (found != choices.Exact[v].end()) {
                const ChoiceRule &rule = choices.Rules[found->second];
                walk.Forced = rule.Version;
                // Points into choices, which therefore has to outlive the walk.
                walk.Except = rule.Except.empty() ? nullptr : &rule.Except;
            }
        }
    }
    // Has to come before the path is built, which reads the written root's tag.
    if (!aWritten) {
        checker.findings.append({ MergeWriteFindingKind::ContentLost, MergeWriteBranch::None,
                                  QStringLiteral("/"), QStringLiteral("no root element") });
        return checker.findings;
    }
    const write_check::PathStep path { nullptr, aWritten->tag(), nullptr };
    // A root with another tag is handed on as null, just like an input that has no root, and is
    // not compared with the written one.
    const auto sameRoot = [&](const CheckNode *aRoot) {
        return aRoot && aRoot->tag() == aWritten->tag() ? aRoot : nullptr;
    };
    checker.element(sameRoot(aBase), sameRoot(aSource), sameRoot(aTarget), *aWritten, path, walk);
    return checker.findings;
}

} // namespace

QString ElementPathOf(const pugi::xml_node &aElement)
{
    QString path;
    pugi::xml_node at = aElement;
    while (at && at.type() == pugi::node_element) {
        // Ranks start at 0 and count only earlier siblings of the same name: the third Task under
        // Repo, with a Header before it, is /Repo[0]/Task[2].
        int rank = 0;
        for (pugi::xml_node before = at.previous_sibling(at.name()); before;
             before = before.previous_sibling(at.name()))
            ++rank;
        path.prepend(QLatin1Char('/') + QString::fromUtf8(at.name()) + QLatin1Char('[')
                     + QString::number(rank) + QLatin1Char(']'));
        at = at.parent();
    }
    // An element cut off from its document names nothing the check can find.
    return at && at.type() == pugi::node_document ? path : QString();
}

QList<MergeWriteFinding>
CheckMergedWrite(const pugi::xml_document &aAncestor, const pugi::xml_document &aSource,
                 const pugi::xml_document &aTarget, const pugi::xml_document &aOutput,
                 const QList<MergeWriteChoice> &aChoices, const MergeWriteNote &aNote)
{
    CheckForest forest;
    // The flag is false here but true for inputs read from files: these documents are the caller's
    // and outlive the forest, so their texts need no copy.
    const CheckNode *base = forest.add(aAncestor, false);
    const CheckNode *source = forest.add(aSource, false);
    const CheckNode *target = forest.add(aTarget, false);
    return checkTrees(base, source, target, forest.add(aOutput, false, &aNote), aChoices);
}

QList<MergeWriteFinding>
CheckMergedWriteAgainstFiles(const QString &aAncestorFile, const QString &aSourceFile,
                             const QString &aTargetFile, const pugi::xml_document &aOutput,
                             const QList<MergeWriteChoice> &aChoices, const MergeWriteNote &aNote)
{
    // Each input is parsed in place and its tree built; the forest keeps copies of the texts
    // of the elements it holds, so the parsed document and the file's bytes are let go at
    // once: only one input is held at a time, beside the forest. The output comes first: the
    // inputs' elements it holds too are then found in it and need no copy.
    CheckForest forest;
    const CheckNode *output = forest.add(aOutput, false, &aNote);
    const QString files[3] = { aAncestorFile, aSourceFile, aTargetFile };
    const CheckNode *roots[3] = { nullptr, nullptr, nullptr };
    QList<MergeWriteFinding> unreadable;
    for (int i = 0; i < 3; ++i) {
        // Declared before the document because the in-place parse leaves it pointing into these
        // bytes, and locals are destroyed in reverse order.
        QByteArray bytes;
        pugi::xml_document input;
        if (LoadSourceDocumentInPlace(files[i], bytes, input))
            roots[i] = forest.add(input, true);
        else
            unreadable.append({ MergeWriteFindingKind::ContentLost, MergeWriteBranch::None,
                                files[i], QStringLiteral("the input can no longer be read") });
    }
    // All three inputs are tried first, so each unreadable one is named. The comparison is then
    // left out, as a null root would pass for an input without content.
    if (!unreadable.isEmpty())
        return unreadable;
    return checkTrees(roots[0], roots[1], roots[2], output, aChoices);
}

QString MergeWriteFindingText(const MergeWriteFinding &aFinding)
{
    const QString branch = branchName(aFinding.Branch);
    QString what;
    switch (aFinding.Kind) {
    case MergeWriteFindingKind::ChangeLost:
        what = QStringLiteral("change of %1 lost").arg(branch);
        break;
    case MergeWriteFindingKind::ContentLost:
        what = QStringLiteral("content of all inputs lost");
        break;
    case MergeWriteFindingKind::Invented:
        what = QStringLiteral("content found in no input");
        break;
    case MergeWriteFindingKind::Duplicated:
        what = QStringLiteral("written twice");
        break;
    case MergeWriteFindingKind::Order:
        what = branch.isEmpty() ? QStringLiteral("order of the inputs lost")
                                : QStringLiteral("order of %1 lost").arg(branch);
        break;
    case MergeWriteFindingKind::Conflict:
        what = QStringLiteral("unresolved conflict of both branches");
        break;
    case MergeWriteFindingKind::ChoiceLost:
        // No branch means the ancestor here, while an Order finding without one speaks of the
        // inputs as a whole.
        what = QStringLiteral("the side taken (%1) is not what would be written")
                   .arg(branch.isEmpty() ? QStringLiteral("the ancestor") : branch);
        break;
    }
    QString text = aFinding.Path + QStringLiteral(": ") + what;
    if (!aFinding.Detail.isEmpty())
        text += QStringLiteral(" (") + aFinding.Detail + QLatin1Char(')');
    return text;
}

QString MergeWriteStoppedText(const QString &aOutputFile, const QList<MergeWriteFinding> &aFindings)
{
    constexpr int shownFindings = 10;
    QString text = QStringLiteral("The merged file was not written, it would not hold exactly the "
                                  "changes of both branches:\n")
        + QFileInfo(aOutputFile).absoluteFilePath();
    for (int i = 0; i < aFindings.size() && i < shownFindings; ++i)
        text += QLatin1Char('\n') + MergeWriteFindingText(aFindings[i]);
    // With 13 findings, ten are listed and the last line says 3 more.
    if (aFindings.size() > shownFindings)
        text += QStringLiteral("\n... and %1 more").arg(aFindings.size() - shownFindings);
    return text;
}

} // namespace output
