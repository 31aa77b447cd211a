// The captions shown for the project properties of ProjProps.xml, by element name. Both
// programs name them from one table: the merged-source writer knows the project-data
// properties it can write (the first kMergedProjectPropertyCount rows); the compare program
// shows every row, the web application settings and the start-up program included.
#pragma once

#include <QString>

#include <span>

namespace text {

struct ProjectPropertyName
{
    const char *DisplayName;
    const char *ElementName;
};

// The 28 project properties in the platform's order.
std::span<const ProjectPropertyName> ProjectPropertyNames();

// The rows the merged-source writer names: those before the web application settings.
inline constexpr std::size_t kMergedProjectPropertyCount = 20;

// The caption of the first row with that element name (compared exactly); the element name
// itself when no row holds it.
QString GetProjectPropertyDisplayName(const QString &aElementName);

} // namespace text
