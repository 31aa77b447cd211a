/*
 * Returns the product facts as strings: each getter puts its macro into a literal and trims the
 * spaces around it, and a macro the build leaves undefined falls back to an empty string.
 */
#include "foundation/product_info.h"

#ifndef VELTRANE_PRODUCT_NAME
#define VELTRANE_PRODUCT_NAME ""
#endif
#ifndef VELTRANE_PRODUCT_VERSION
#define VELTRANE_PRODUCT_VERSION ""
#endif
#ifndef VELTRANE_WEB_ADDRESS
#define VELTRANE_WEB_ADDRESS ""
#endif
#ifndef VELTRANE_SUPPORT_ADDRESS
#define VELTRANE_SUPPORT_ADDRESS ""
#endif
#ifndef VELTRANE_VIDEOS_ADDRESS
#define VELTRANE_VIDEOS_ADDRESS ""
#endif
#ifndef VELTRANE_SOCIAL_ADDRESS
#define VELTRANE_SOCIAL_ADDRESS ""
#endif

namespace foundation {

QString ProductName()
{
    // QStringLiteral works on a literal at compile time, so the macros have to be defined with
    // their quotes.
    return QStringLiteral(VELTRANE_PRODUCT_NAME).trimmed();
}

QString ProductVersion()
{
    return QStringLiteral(VELTRANE_PRODUCT_VERSION).trimmed();
}

QString ProductWebAddress()
{
    return QStringLiteral(VELTRANE_WEB_ADDRESS).trimmed();
}

QString ProductSupportAddress()
{
    return QStringLiteral(VELTRANE_SUPPORT_ADDRESS).trimmed();
}

QString ProductVideosAddress()
{
    return QStringLiteral(VELTRANE_VIDEOS_ADDRESS).trimmed();
}

QString ProductSocialAddress()
{
    return QStringLiteral(VELTRANE_SOCIAL_ADDRESS).trimmed();
}

} // namespace foundation
