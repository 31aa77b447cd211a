#include "compare_app/files/supporting_xml_lines.h"

#include "foundation/regular_file.h"
#include "model/supporting_files.h"

#include <pugixml.hpp>

#include <sstream>

namespace compare_app::files {

std::vector<TXMLTextLine> SupportingXmlLinesOf(const QStringList &aLayoutLines)
{
    std::vector<TXMLTextLine> kept;
    int level = 0;
    int previous = 0;
    for (const QString &layoutLine : aLayoutLines) {
        const int position = int(layoutLine.indexOf(QLatin1Char('<'))) + 1;
        // One step at most, however far the "<" moved.
        if (position > previous)
            ++level;
        else if (position < previous)
            --level;
        previous = position;
        QString text = layoutLine;
        text.remove(QLatin1Char('\t'));
        if (text.trimmed().startsWith(QLatin1String("</")))
            continue;
        TXMLTextLine line;
        line.Level = level;
        line.Text = text;
        kept.push_back(line);
    }
    return kept;
}

bool LoadSupportingXmlLines(SupportingFilesState &aFiles, bool aSide, const QString &aFileName,
                            QString *aError)
{
    std::vector<TXMLTextLine> &lines
        = aSide ? aFiles.RightSupportingLines : aFiles.LeftSupportingLines;
    lines.clear();
    pugi::xml_document document;
    QByteArray bytes;
    QString why;
    if (!foundation::ReadRegularFile(aFileName, bytes, &why)) {
        if (aError)
            *aError = aFileName + QStringLiteral(": ") + why;
        return false;
    }
    const pugi::xml_parse_result parsed
        = document.load_buffer(bytes.constData(), std::size_t(bytes.size()));
    if (!parsed) {
        if (aError)
            *aError = aFileName + QStringLiteral(": ") + QString::fromUtf8(parsed.description());
        return false;
    }
    // Every element on a line of its own, indented by one tab per depth.
    std::ostringstream layout;
    document.save(layout, "\t", pugi::format_indent, pugi::encoding_utf8);
    QStringList layoutLines = QString::fromStdString(layout.str()).split(QLatin1Char('\n'));
    if (!layoutLines.isEmpty() && layoutLines.last().isEmpty())
        layoutLines.removeLast();
    for (QString &line : layoutLines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    lines = SupportingXmlLinesOf(layoutLines);
    return true;
}

bool CompareSupportingXmlLines(SupportingFilesState &aFiles, records::RgbColor aChangedColor)
{
    // Lines beyond the end of the other list are marked on either side: a left file that goes
    // on after the right one ends differs from it as much as the other way round.
    return model::CompareSupportingFileLines(aFiles.LeftSupportingLines,
                                             aFiles.RightSupportingLines, aChangedColor);
}

int CountSupportingXmlLines(const SupportingFilesState &aFiles)
{
    return model::GetSupportingFileChangeCount(aFiles.LeftSupportingLines,
                                               aFiles.RightSupportingLines);
}

} // namespace compare_app::files
