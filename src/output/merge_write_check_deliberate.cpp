#include "output/merge_write_check_deliberate.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace output::write_check {

namespace {

// A row names an element (any element for "*") and one of its attributes, or the whole element
// when the attribute is null; its reason says why the writer changes it.
constexpr DeliberateChange kDeliberateChanges[] = {
    { "LastModified", nullptr, Treatment::NotJudged,
      "every written task header is stamped with the moment of the merge" },
    { "ItemIsn", nullptr, Treatment::NotJudged,
      "the platform's item counter of a task, set again by the writer" },
    { "SourceFileTimeStamp", nullptr, Treatment::NotJudged,
      "the moment of the export, not part of the source's content" },
    { "Version", "val", Treatment::NotJudged,
      "the file's version header (directly under the root's Header): the newest input's is kept" },
    { "DataObject", "offset", Treatment::NotJudged,
      "byte positions into the data-sources file, which only a regeneration can give" },
    { "DataObject", "length", Treatment::NotJudged,
      "byte lengths in the data-sources file, which only a regeneration can give" },
    { "_DitIndexForToolkit", "val", Treatment::NotJudged,
      "a Select's toolkit index is the position of the first control showing its variable: the "
      "writer numbers it again from the merged form, as the platform does on export" },
    { "LogicUnit", "id", Treatment::NotJudged,
      "logic units after the task's first two are numbered in output order; units are matched "
      "by the event they handle instead" },
    { "*", "LastIsn", Treatment::AtLeastLargest,
      "the last number given out must stay above every number either branch used" },
    { "*", "LastIsnFolder", Treatment::AtLeastLargest, "a folder counter, as LastIsn" },
    { "*", "relationshipLastIsn", Treatment::AtLeastLargest, "a relationship counter, as LastIsn" },
    { "*", "_last_isn", Treatment::AtLeastLargest, "a counter, as LastIsn" },
    { "*", "_last_test_id", Treatment::AtLeastLargest, "a counter, as LastIsn" },
    { "LastIsn", "val", Treatment::AtLeastLargest, "a counter, as the LastIsn attribute" },
    { "LastIsnFolder", "val", Treatment::AtLeastLargest, "a folder counter, as LastIsn" },
    { "IndexesLastIsn", "val", Treatment::AtLeastLargest, "an index counter, as LastIsn" },
};

// The rows that can apply to a name, by the name's first character: an attribute's rows by
// the attribute (one list a name, so that each name is compared once), an element's by the
// element (rows for any element stand under each of their attribute's letters).
struct DeliberateIndex
{
    struct Named
    {
        const char *Name;
        std::vector<const DeliberateChange *> Rows;
    };
    std::vector<Named> Attributes[256];
    std::vector<const DeliberateChange *> Elements[256];

    DeliberateIndex()
    {
        for (const DeliberateChange &row : kDeliberateChanges) {
            if (!row.Attribute) {
                Elements[static_cast<unsigned char>(row.Element[0])].push_back(&row);
                continue;
            }
            std::vector<Named> &names = Attributes[static_cast<unsigned char>(row.Attribute[0])];
            const auto named = std::find_if(names.begin(), names.end(), [&](const Named &n) {
                return std::strcmp(n.Name, row.Attribute) == 0;
            });
            (named == names.end() ? names.emplace_back(Named { row.Attribute, {} }) : *named)
                .Rows.push_back(&row);
        }
    }
};

bool isElement(const DeliberateChange &aRow, const char *aElement, bool aRootHeader)
{
    const bool element = (aRow.Element[0] == '*' && aRow.Element[1] == '\0')
        || (aRow.Element[0] == aElement[0] && std::strcmp(aRow.Element, aElement) == 0);
    // Only the file's own version header is the writer's; any other Version is content.
    return element && (aRootHeader || std::strcmp(aRow.Element, "Version") != 0);
}

} // namespace

const DeliberateChange *deliberateFor(const char *aElement, const char *aAttribute,
                                      bool aRootHeader)
{
    // Asked for every attribute and element of four documents: only the rows of the name's
    // first letter are tried, and an element's name is compared only past its first letter.
    static const DeliberateIndex index;
    if (!aAttribute) {
        for (const DeliberateChange *row : index.Elements[static_cast<unsigned char>(aElement[0])])
            if (isElement(*row, aElement, aRootHeader))
                return row;
        return nullptr;
    }
    for (const DeliberateIndex::Named &named :
         index.Attributes[static_cast<unsigned char>(aAttribute[0])]) {
        if (std::strcmp(named.Name, aAttribute) != 0)
            continue;
        for (const DeliberateChange *row : named.Rows)
            if (isElement(*row, aElement, aRootHeader))
                return row;
        return nullptr;
    }
    return nullptr;
}

} // namespace output::write_check
