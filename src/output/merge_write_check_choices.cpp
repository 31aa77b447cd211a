/*
 * Flattens the choices into rules in list order and, for each of the three versions, maps element
 * paths to rule positions and records the paths leading to them.
 */
#include "output/merge_write_check_choices.h"

namespace output::write_check {

ChoiceIndex::ChoiceIndex(const QList<MergeWriteChoice> &aChoices)
{
    Rules.reserve(std::size_t(aChoices.size()));
    for (const MergeWriteChoice &choice : aChoices) {
        ChoiceRule rule;
        rule.Version = choice.Taken == MergeWriteBranch::Source ? 1
            : choice.Taken == MergeWriteBranch::Target          ? 2
                                                                : 0;
        for (const QString &tag : choice.OwnOnlyExcept)
            rule.Except.push_back(tag.toStdString());
        // Read before the push, so it is the new rule's own index, shared by its paths in all
        // versions.
        const std::size_t at = Rules.size();
        Rules.push_back(std::move(rule));
        for (int v = 0; v < 3; ++v) {
            const std::string path = choice.Paths[v].toStdString();
            if (path.empty())
                continue;
            // A later choice of the same element replaces an earlier one.
            Exact[v][path] = at;
            // Starting at 1 skips a leading slash: "/a/b/c" gives "/a" and "/a/b" here, never an
            // empty prefix; the full path follows the loop.
            for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
                 slash = path.find('/', slash + 1))
                Leading[v].insert(path.substr(0, slash));
            Leading[v].insert(path);
        }
    }
}

} // namespace output::write_check
