/*
 * Chooses the main window's top left corner: the remembered one when its title bar can be grabbed
 * on some screen, otherwise centred on the first screen listed.
 */
#include "app/WindowPlace.h"

#include <algorithm>

namespace vireo
{

namespace
{

bool titleBarLands(ScreenPoint corner, int frameWidth, int titleBarHeight, const ScreenRect &screen)
{
    const int left = std::max(corner.x, screen.x);
    const int right = std::min(corner.x + frameWidth, screen.x + screen.width);
    const bool fullHeight = corner.y >= screen.y && corner.y + titleBarHeight <= screen.y + screen.height;
    // The whole bar height must lie inside the screen and the overlap must be at least 100
    // columns: a frame 800 wide at x = -750 overlaps a screen starting at 0 by only 50, so it
    // fails.
    return fullHeight && right - left >= std::min(TitleBarGrip, frameWidth);
}

} // namespace

ScreenPoint windowPlace(std::optional<ScreenPoint> remembered, int frameWidth, int frameHeight,
                        int titleBarHeight, const std::vector<ScreenRect> &screens)
{
    if (screens.empty())
        return remembered.value_or(ScreenPoint{});
    if (remembered && std::any_of(screens.begin(), screens.end(), [&](const ScreenRect &screen) {
            return titleBarLands(*remembered, frameWidth, titleBarHeight, screen);
        }))
        return *remembered;
    const ScreenRect &primary = screens.front();
    return {primary.x + std::max(0, (primary.width - frameWidth) / 2),
            primary.y + std::max(0, (primary.height - frameHeight) / 2)};
}

} // namespace vireo
