/*
 * Splits the main window's width between the background picture and the banner pane, with the
 * banner's share measured in twips and turned into pixels.
 */
#include "app/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBannerTwips = 2950.0;
constexpr double kTwipsPerInch = 1440.0;

}  // namespace

MainAreas MainLayout(int windowWidth, double dpi) {
    const int width = std::max(windowWidth, 0);
    const int banner = static_cast<int>(std::lround(kBannerTwips / kTwipsPerInch * dpi));
    // At 96 dpi the banner is 197 pixels. A 1000-wide window gives 803 and 197; an 800-wide one
    // gives 640 and 160, because of the four-fifths floor.
    const int picture = std::max(width - banner, width * 4 / 5);
    return {picture, width - picture};
}
