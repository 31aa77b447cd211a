/*
 * Turns one IO element of a task into a row of the current IOFiles array. ReadIOFileXML sets the
 * owner, number and parent from the reading state and the element's attributes, then passes each
 * child element to readDeviceChild, which picks the target field by element name. The load rule
 * ioDevicePdfSettings changes which names are recognised and whether ISN is set. The program and
 * task counters must already stand at the owner of the device.
 */
#include "model/io_device_reader.h"

#include "model/capacities.h"
#include "model/interned_texts.h"
#include "model/loading/workspace.h"
#include "model/task_context.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

// The character set a media kind implies; -1 when it implies none.
int characterSetOfMedia(const QString &aMedia)
{
    if (aMedia == QLatin1String("S"))
        return 0;
    if (aMedia == QLatin1String("I"))
        return 1;
    if (aMedia == QLatin1String("N"))
        return 3;
    if (aMedia == QLatin1String("T"))
        return 4;
    // Not 0, because 0 is the code for media S; the caller leaves the field alone on -1.
    return -1;
}

// The PDF output's passwords and permissions, which the compare program shows as texts.
void readPdfSetting(TIOFile &aRow, const char *aName, const QString &aValue)
{
    struct Setting
    {
        const char *element;
        QString TIOFile::*field;
    };
    static constexpr Setting settings[] = {
        { "DocumentOpenPassword", &TIOFile::DocumentOpenPassword },
        { "PermissionsPassword", &TIOFile::ChangePermissionPassword },
        { "PrintingAllowed", &TIOFile::Printing },
        { "ContentCopyingAllowed", &TIOFile::ContentCopying },
        { "ChangesAllowed", &TIOFile::Changes },
        { "PageLayoutAllowed", &TIOFile::PageLayout },
    };
    // The first matching name ends the search, and a name outside the table changes nothing in the
    // row.
    for (const Setting &setting : settings) {
        if (std::strcmp(aName, setting.element) == 0) {
            aRow.*setting.field = aValue;
            return;
        }
    }
}

void readDeviceChild(TIOFile &aRow, const pugi::xml_node &aChild)
{
    // With the rule set, the copies expression is read from IXPCOPIES instead of IXCOPIES, and
    // names that match no branch go on to readPdfSetting; without it they are dropped.
    const bool pdfSettings = loadingWorkspace().load.rules.ioDevicePdfSettings;
    const QString value = GetXMLPropertyValue(aChild, false);
    const int number = TextToIntOrZero(value);
    const char *name = aChild.name();
    const auto is = [name](const char *aName) { return std::strcmp(name, aName) == 0; };
    if (is("Description"))
        aRow.Name = value;
    else if (is("Media")) {
        // Media and CHARSET both write CharacterSetToUse, so the later element wins: Media T
        // followed by CHARSET 1 ends as 1, the reverse order as 4.
        aRow.Media = value;
        if (const int charset = characterSetOfMedia(value); charset >= 0)
            aRow.CharacterSetToUse = charset;
    } else if (is("MACH"))
        aRow.Printer = value;
    else if (is("Access"))
        aRow.Access = value;
    else if (is("Format"))
        aRow.Format = value;
    else if (is("IOExpression"))
        aRow.Expression = value;
    else if (is("OpenPrintDialog"))
        aRow.PDialog = value;
    else if (is("DY"))
        aRow.Rows = number;
    else if (is("PaperSize"))
        aRow.PaperSize = number;
    else if (is("PageHeaderFormParent"))
        aRow.PageHeaderFormDefinitionTask = ApplyParentRule(number);
    else if (is("PageHeaderForm"))
        aRow.PageHeaderForm = number;
    else if (is("PageFooterFormParent"))
        aRow.PageFooterFormDefinitionTask = ApplyParentRule(number);
    else if (is("PageFooterForm"))
        aRow.PageFooterForm = number;
    else if (is("Copies"))
        aRow.Copies = number;
    else if (is(pdfSettings ? "IXPCOPIES" : "IXCOPIES"))
        aRow.Copies_Expression = number;
    else if (is("Orientation"))
        aRow.Orientation = value;
    else if (is("PDF"))
        aRow.PDF = value;
    else if (is("PrintPreview"))
        aRow.PrintPreview = value;
    else if (is("IOTOUSE"))
        aRow.IONameToUse = number;
    else if (is("CHARSET"))
        aRow.CharacterSetToUse = number;
    else if (is("Vis2LogTranslation"))
        aRow.VisualToLogicalTranslation = value;
    else if (is("FlipLines"))
        aRow.FlipLines = value;
    else if (is("Comment"))
        aRow.Comment = AddCommentRecord(value);
    else if (pdfSettings)
        readPdfSetting(aRow, name, value);
}

} // namespace

void ReadIOFileXML(const pugi::xml_node &aIO)
{
    LoadingWorkspace &state = loadingWorkspace();
    ProgramFillCounters &n = state.counters.programs;
    ProgramReadingState &r = state.reading.program;
    // Without a valid nesting level only the count is skipped; the device still gets its row.
    if (r.levelTop >= 0 && std::size_t(r.levelTop) < r.IOFileCountStack.size())
        ++r.IOFileCountStack[std::size_t(r.levelTop)];

    // The row is filled in place, so nothing called before the counter moves on may append to
    // IOFiles.
    TIOFile &row = rowAt(state.current.IOFiles, n.IOFiles);
    row.Program_ID = n.CurrentProgramID;
    row.Task_ID = n.CurrentTaskID;
    row.IOFile_ID = r.ioFileNumber;
    row.FlowISN = AttrInt(aIO, "id");
    if (state.load.rules.ioDevicePdfSettings)
        row.ISN = row.FlowISN;
    row.XMLNode = aIO;
    const QString parent = AttrText(aIO, "Parent");
    // An empty Parent takes the default owner, while a written 0 still goes through
    // ApplyParentRule, so the text is tested before it is converted.
    row.v10_ParentID
        = parent.isEmpty() ? DefaultParentOwner() : ApplyParentRule(TextToIntOrZero(parent));
    row.v10_VariableID = AttrInt(aIO, "FieldID");

    // Text and comment nodes between the settings are skipped.
    for (pugi::xml_node child : aIO.children()) {
        if (child.type() == pugi::node_element)
            readDeviceChild(row, child);
    }
    ++n.IOFiles;
    ++r.ioFileNumber;
}

} // namespace model
