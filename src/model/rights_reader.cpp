/*
 * Turns each element child of a rights node into a TRight row, stored at the index held by the
 * shared rights counter, which is not reset here and so must be 0 on entry for the rows to start
 * at 0.
 */
#include "model/rights_reader.h"
#include "model/loading/workspace.h"

#include "model/interned_texts.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

LoadCourse ReadRightsXML(const pugi::xml_node &aRights, const LoadProgress &aProgress,
                         LoadCourse aCourse)
{
    if (aCourse == LoadCourse::Cancelled)
        return aCourse;
    LoadingWorkspace &state = loadingWorkspace();
    int &count = state.counters.Rights;
    int number = 1;
    for (pugi::xml_node right = aRights.first_child(); right; right = right.next_sibling()) {
        if (right.type() != pugi::node_element)
            continue;
        // At number 10, nine rows are already stored and counted, and a cancel leaves them in
        // place.
        if (number % 10 == 0 && ReportLoadProgress(aProgress) == LoadCourse::Cancelled)
            return LoadCourse::Cancelled;
        TRight row;
        row.Right_ID = number;
        row.Name = AttrText(right, "name");
        row.Folder = ReadFolderReference(right);
        row.v10_ID = AttrInt(right, "id");
        row.XMLNode = right;
        // A field whose child element is missing keeps what the fresh row started with; when a
        // child is repeated, the last one wins.
        for (pugi::xml_node child = right.first_child(); child; child = child.next_sibling()) {
            const char *name = child.name();
            if (std::strcmp(name, "PublicRight") == 0)
                row.PublicRight = GetXMLPropertyValue(child, false) == QLatin1String("Y");
            else if (std::strcmp(name, "Key") == 0)
                row.Key = GetXMLPropertyValue(child, false);
            else if (std::strcmp(name, "Comment") == 0)
                row.Comment = AddCommentRecord(GetXMLPropertyValue(child, false));
            else if (std::strcmp(name, "PublicName") == 0)
                row.Public_Name = GetXMLPropertyValue(child, false);
        }
        // The counter moves on only after the store, so it never covers a half-read right.
        rowAt(state.current.Rights, count) = row;
        ++number;
        ++count;
    }
    return LoadCourse::Continue;
}

} // namespace model
