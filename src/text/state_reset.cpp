#include "text/state_reset.h"

#include "text/property_texts.h"
#include "text/value_texts.h"

namespace text {

void ResetText()
{
    ResetDateFormatSettings();
    ResetVariableAndExpressionLookups();
}

} // namespace text
