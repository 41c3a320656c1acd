// Where the window appears: the remembered place while its title bar can be taken hold of there.
#include "app/WindowPlace.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

TEST(WindowPlaceTest, RememberedWhereTheTitleBarLandsElseCentred)
{
    // The frame: 785 x 600 with a 30-pixel title bar.
    constexpr int W = 785, H = 600, Title = 30;
    const ScreenRect full{0, 0, 1920, 1040};      // less a panel at the bottom
    const ScreenRect panelTop{0, 32, 1920, 1048}; // a panel at the top
    const ScreenRect right{1920, 0, 1280, 1024};  // a second screen to the right
    const ScreenRect small{0, 0, 640, 480};       // smaller than the window
    const ScreenPoint centred{567, 220};          // on `full`
    struct Case {
        const char *what;
        std::optional<ScreenPoint> remembered;
        std::vector<ScreenRect> screens;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {"first run", std::nullopt, {full}, centred},
        {"well on the screen", ScreenPoint{100, 80}, {full}, {100, 80}},
        {"hanging out to the right, title bar still held", ScreenPoint{1800, 80}, {full}, {1800, 80}},
        {"only a sliver left to hold", ScreenPoint{1840, 80}, {full}, centred},
        {"hanging out to the left, 100 px held", ScreenPoint{-685, 80}, {full}, {-685, 80}},
        {"hanging out to the left, less held", ScreenPoint{-700, 80}, {full}, centred},
        {"the body shows but the title bar is above the screen", ScreenPoint{100, -10}, {full}, centred},
        {"the title bar under a top panel", ScreenPoint{100, 20}, {panelTop}, {567, 256}},
        {"the title bar in the last rows", ScreenPoint{100, 1010}, {full}, {100, 1010}},
        {"the title bar below the available area", ScreenPoint{100, 1020}, {full}, centred},
        {"on the second screen", ScreenPoint{2000, 100}, {full, right}, {2000, 100}},
        {"the second screen unplugged", ScreenPoint{2000, 100}, {full}, centred},
        {"in the gap beside a screen of another height", ScreenPoint{2000, 1030}, {full, right}, centred},
        {"a screen smaller than the window: its top left corner", std::nullopt, {small}, {0, 0}},
        {"no screen known", ScreenPoint{-5000, -5000}, {}, {-5000, -5000}},
    };
    for (const Case &c : cases) {
        const ScreenPoint place = windowPlace(c.remembered, W, H, Title, c.screens);
        EXPECT_EQ(place, c.expected) << c.what << ": " << place.x << "," << place.y;
    }
}

} // namespace
} // namespace vireo
