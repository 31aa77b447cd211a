/*
 * Looks up the check box and the colour of a mark, and runs the line diff over two key lists. Both
 * mark lookups go through one table, so a text it lacks is neither shown nor coloured. DiffKeys
 * copies the result into plain records.
 */
#include "compare/comparison_frame.h"

#include "foundation/diff_document.h"
#include "foundation/diff_engine.h"

namespace compare {

using foundation::CompareOptions;

namespace {

// The five marks with the check box that shows each and its colour setting, in the order in
// which a mark is looked up.
struct MarkSetting
{
    const char *mark;
    // Pointers to members rather than values, so each lookup reads the options record passed in
    // with that call.
    bool CompareOptions::*shown;
    int CompareOptions::*colour;
};

constexpr MarkSetting kMarkSettings[] = {
    { "C", &CompareOptions::cbShowChanged, &CompareOptions::ChangedColor },
    { "M", &CompareOptions::cbShowMoved, &CompareOptions::MovedColor },
    { "D", &CompareOptions::cbShowDeleted, &CompareOptions::DeletedColor },
    { "A", &CompareOptions::cbShowAdded, &CompareOptions::AddedColor },
    { "MC", &CompareOptions::cbShowMovedAndChanged, &CompareOptions::MovedChangedColor },
};

const MarkSetting *settingOf(const QString &aMark)
{
    for (const MarkSetting &setting : kMarkSettings) {
        if (aMark == QLatin1String(setting.mark))
            return &setting;
    }
    return nullptr;
}

} // namespace

void GetMarkColor(const QString &aMark, RgbColor &aColour, const CompareOptions &aOptions)
{
    if (const MarkSetting *setting = settingOf(aMark))
        aColour = static_cast<RgbColor>(aOptions.*(setting->colour));
}

bool IsMarkShown(const QString &aMark, const CompareOptions &aOptions)
{
    const MarkSetting *setting = settingOf(aMark);
    // The null test comes first because an unmarked row has an empty mark, which has no setting.
    return setting && aOptions.*(setting->shown);
}

KeyDiff DiffKeys(const QStringList &aLeftKeys, const QStringList &aRightKeys)
{
    foundation::TDiffEngine engine;
    engine.SetIgnoreBlanks(true);
    engine.SetIgnoreCase(true);
    foundation::TDiffDocument document;
    // The document is given the addresses of the key lists and the engine, so all of them must
    // stay alive until the rebuilds are done.
    document.SetRawDoc1(&aLeftKeys);
    document.SetRawDoc2(&aRightKeys);
    document.SetDiffEngine(&engine);
    document.RebuildAll();
    document.RebuildDiff();

    KeyDiff diff;
    diff.onlyLeft = document.DiffCount1();
    diff.onlyRight = document.DiffCount2();
    diff.lines.reserve(static_cast<std::size_t>(document.Count()));
    for (int i = 0; i < document.Count(); ++i) {
        const foundation::TDiffLine *line = document.Line(i);
        // Modes and row numbers are copied out because the document ends with this function.
        diff.lines.push_back({ line->Mode(), line->LineNo1(), line->LineNo2() });
    }
    return diff;
}

} // namespace compare
