/*
 * Puts the text layer's adjustable settings and lookups back to their starting state through four
 * separate resets.
 */
#include "text/state_reset.h"

#include "text/line_property_texts.h"
#include "text/object_names.h"
#include "text/property_texts.h"
#include "text/value_texts.h"

namespace text {

void ResetText()
{
    ResetDateFormatSettings();
    ResetVariableAndExpressionLookups();
    ResetLinePropertyTextOptions();
    ResetInComponentText();
}

} // namespace text
