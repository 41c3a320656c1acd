#pragma once
// Where the main window appears: where the user left it, when the user can still reach it
// there, else centred. Qt-free, in the screen coordinates of the desktop.
#include <optional>
#include <vector>

namespace vireo
{

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint &) const = default;
};

// A title bar lands on a screen when a piece of it this wide (or the whole bar, when it is
// narrower), at its full height, lies on the screen's available area: something to take hold of.
inline constexpr int TitleBarGrip = 100;

// The top left corner of the window's frame. remembered: where it was left (nothing the first
// time); frameWidth, frameHeight: the frame's size as it will be; titleBarHeight: the height of
// the frame's top edge with the title bar; screens: the available area of each screen, the
// primary one first. The remembered place when the title bar lands there on one screen; else
// centred on the primary screen, never with the title bar above or left of it. With no screen
// known, the remembered place (or the origin).
ScreenPoint windowPlace(std::optional<ScreenPoint> remembered, int frameWidth, int frameHeight,
                        int titleBarHeight, const std::vector<ScreenRect> &screens);

} // namespace vireo
