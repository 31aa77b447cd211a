// The check of an element's own content: its attributes and text judged three-way, the
// counters against the largest of the branches, and the walk's step into an element.
#include "output/merge_write_checker.h"

#include "output/merge_write_check_deliberate.h"

#include <unordered_set>

namespace output::write_check {

namespace {

std::optional<std::string_view> valueOf(const CheckNode *aNode, std::string_view aName)
{
    if (!aNode)
        return std::nullopt;
    return aNode->value(aName);
}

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
                                const std::string &aPath, const Walk &aWalk)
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
                                   const std::string &aPath, int aForced)
{
    std::vector<std::string_view> names;
    std::unordered_set<std::string_view> seen;
    for (const CheckNode *node : { &aOutput, aSource, aTarget, aBase })
        if (node)
            for (const CheckAttribute &a : node->attributes())
                if (seen.insert(a.name()).second)
                    names.push_back(a.name());
    for (const std::string_view name : names) {
        // The path and the detail are made only for a finding: nearly every value agrees.
        const auto path = [&] {
            return aPath + (name == kText ? std::string("/text()") : '@' + std::string(name));
        };
        const auto b = valueOf(aBase, name);
        const auto s = valueOf(aSource, name);
        const auto t = valueOf(aTarget, name);
        const auto o = valueOf(&aOutput, name);
        // The views end where the document's names end: at a NUL.
        const DeliberateChange *row = deliberateFor(aOutput.TagText, name.data(), false);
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
