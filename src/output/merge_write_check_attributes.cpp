// The check of an element's own content: its attributes and text judged three-way, the
// counters against the largest of the branches, and the walk's step into an element.
#include "output/merge_write_checker.h"

#include "output/merge_write_check_deliberate.h"

#include <algorithm>
#include <unordered_set>

namespace output::write_check {

namespace {

QString textOf(std::string_view aValue)
{
    return QString::fromUtf8(aValue.data(), qsizetype(aValue.size()));
}

std::optional<double> numberOf(const std::optional<std::string_view> &aValue)
{
    if (!aValue)
        return std::nullopt;
    bool ok = false;
    const double number = textOf(*aValue).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString shown(const std::optional<std::string_view> &aValue)
{
    if (!aValue)
        return QStringLiteral("(none)");
    QString text = textOf(*aValue);
    if (text.size() > 60)
        text = text.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The same element in every value, attributes and children in the same order.
bool sameElement(const CheckNode &aOne, const CheckNode &aOther)
{
    // An element is held once for its content.
    if (&aOne == &aOther)
        return true;
    if (!sameText(aOne.tag(), aOther.tag()) || aOne.AttributeCount != aOther.AttributeCount
        || aOne.KidCount != aOther.KidCount || aOne.Hash != aOther.Hash)
        return false;
    for (std::uint32_t i = 0; i < aOne.AttributeCount; ++i)
        if (!sameText(aOne.AttributeData[i].name(), aOther.AttributeData[i].name())
            || !sameText(aOne.AttributeData[i].value(), aOther.AttributeData[i].value()))
            return false;
    for (std::uint32_t i = 0; i < aOne.KidCount; ++i)
        if (!sameElement(*aOne.KidData[i], *aOther.KidData[i]))
            return false;
    return true;
}

} // namespace

void MergeWriteChecker::element(const CheckNode *aBase, const CheckNode *aSource,
                                const CheckNode *aTarget, const CheckNode &aOutput,
                                const PathStep &aPath, const Walk &aWalk)
{
    // Most of a merged file is an element no branch touched, written as it was: the three
    // inputs agree and the output is the ancestor's element, value for value.
    if (aBase && aSource && aTarget && !aBase->Counters && !aSource->Counters && !aTarget->Counters
        && sameJudgedContent(*aBase, *aSource) && sameJudgedContent(*aBase, *aTarget)
        && sameElement(*aBase, aOutput))
        return;
    attributes(aBase, aSource, aTarget, aOutput, aPath, aWalk.Forced);
    children(aBase, aSource, aTarget, aOutput, aPath, aWalk);
}

// A counter is right when at least the largest value of the branches.
template<typename PathOf>
void MergeWriteChecker::counter(const std::optional<std::string_view> &aSource,
                                const std::optional<std::string_view> &aTarget,
                                const std::optional<std::string_view> &aOutput, const PathOf &aPath)
{
    const auto o = numberOf(aOutput);
    if (!o)
        return;
    const auto s = numberOf(aSource);
    const auto t = numberOf(aTarget);
    if (s && *s > *o)
        add(MergeWriteFindingKind::ChangeLost, MergeWriteBranch::Source, aPath(),
            QStringLiteral("counter below the source's %1: written %2")
                .arg(shown(aSource), shown(aOutput)));
    else if (t && *t > *o)
        add(MergeWriteFindingKind::ChangeLost, MergeWriteBranch::Target, aPath(),
            QStringLiteral("counter below the target's %1: written %2")
                .arg(shown(aTarget), shown(aOutput)));
}

void MergeWriteChecker::attributes(const CheckNode *aBase, const CheckNode *aSource,
                                   const CheckNode *aTarget, const CheckNode &aOutput,
                                   const PathStep &aPath, int aForced)
{
    // Names are the forest's own copies, one of each: the same name is the same pointer.
    std::vector<const char *> names;
    const CheckNode *versions[4] = { &aOutput, aSource, aTarget, aBase };
    std::size_t most = 0;
    for (const CheckNode *node : versions)
        most += node ? node->AttributeCount : 0;
    names.reserve(most);
    // Elements hold a handful of attributes: the names so far are searched in turn, and a
    // set is made only for an element that holds many.
    constexpr std::size_t kListedNames = 32;
    std::unordered_set<const char *> seen;
    for (const CheckNode *node : versions) {
        if (!node)
            continue;
        for (const CheckAttribute &a : node->attributes()) {
            const bool known = most <= kListedNames
                ? std::find(names.begin(), names.end(), a.NameText) != names.end()
                : !seen.insert(a.NameText).second;
            if (!known)
                names.push_back(a.NameText);
        }
    }
    const auto valueOf
        = [](const CheckNode *aNode, const char *aName) -> std::optional<std::string_view> {
        if (aNode)
            for (const CheckAttribute &a : aNode->attributes())
                if (a.NameText == aName)
                    return a.value();
        return std::nullopt;
    };
    for (const char *const nameText : names) {
        const std::string_view name(nameText);
        // The path and the detail are made only for a finding: nearly every value agrees.
        const auto path = [&] {
            return aPath.text()
                + (name == kText ? std::string("/text()") : '@' + std::string(name));
        };
        const auto b = valueOf(aBase, nameText);
        const auto s = valueOf(aSource, nameText);
        const auto t = valueOf(aTarget, nameText);
        const auto o = valueOf(&aOutput, nameText);
        const DeliberateChange *row = deliberateFor(aOutput.TagText, nameText, false);
        if (row && row->How == Treatment::AtLeastLargest) {
            counter(s, t, o, path);
            continue;
        }
        const auto detail = [&] {
            return QStringLiteral("ancestor %1, source %2, target %3, written %4")
                .arg(shown(b), shown(s), shown(t), shown(o));
        };
        if (aForced >= 0) {
            // The side the user took, whatever the other branch did.
            const auto &chosen = aForced == 0 ? b : aForced == 1 ? s : t;
            if (o == chosen)
                continue;
            if (o && o != b && o != s && o != t)
                add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path(), detail());
            else
                add(MergeWriteFindingKind::ChoiceLost, branchOfVersion(aForced), path(), detail());
            continue;
        }
        const Expected e = expectedOf(b, s, t);
        if (e.Conflict) {
            add(MergeWriteFindingKind::Conflict, MergeWriteBranch::Both, path(), detail());
            continue;
        }
        const auto &expected = e.From == 2 ? t : s;
        if (o == expected)
            continue;
        if (o && o != b && o != s && o != t)
            add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path(), detail());
        else if (e.Changer != MergeWriteBranch::None)
            add(MergeWriteFindingKind::ChangeLost, e.Changer, path(), detail());
        else
            add(MergeWriteFindingKind::ContentLost, MergeWriteBranch::None, path(), detail());
    }
}

} // namespace output::write_check
