// Captions of properties as the platform writes them (by XML element name), the texts of the
// coded values of enumerated properties, and the captions of environment settings.
#pragma once

#include "foundation/vocabulary_rows.h"

#include <QString>

namespace foundation {

// Builds the property table when it is empty; does nothing otherwise.
void InitPropertyValueOptions();
// The text of a code of a property, or the empty text. Names and codes compare exactly.
QString LookupPropertyValueOptionText(const QString &aXMLName, const QString &aOption);
// The caption of a property; a name with a leading "_" and no row of its own takes the caption
// of the name without it; otherwise the name comes back, without a leading "_".
QString LookupPropertyDisplayName(const QString &aXMLName);

// Builds the environment-setting table when it is empty; does nothing otherwise.
void InitEnvironmentSettings();
// The caption of an environment setting, or the name itself when it has no row.
QString GetEnvironmentSettingDisplayName(const QString &aXMLName);

} // namespace foundation
