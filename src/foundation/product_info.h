// Facts about the product that the programs show: its name, its version and where the user
// finds the maker. They are set when the programs are configured (CMake cache variables
// VELTRANE_PRODUCT_NAME, VELTRANE_PRODUCT_VERSION, VELTRANE_WEB_ADDRESS,
// VELTRANE_SUPPORT_ADDRESS, VELTRANE_VIDEOS_ADDRESS and VELTRANE_SOCIAL_ADDRESS); an address
// left empty is not named anywhere.
#pragma once

#include <QString>

namespace foundation {

QString ProductName();
QString ProductVersion();
QString ProductWebAddress();
QString ProductSupportAddress();
// The maker's page of video tutorials, and its company page on a social network.
QString ProductVideosAddress();
QString ProductSocialAddress();

} // namespace foundation
