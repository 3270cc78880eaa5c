// The screen manager's full-screen requests: applied through SetResolutionImmediate once per
// change, and windowed on a device whose capabilities forbid full screen.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ScreenManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RecordingScreenManager : public ScreenManager
{
public:
    bool SetResolutionImmediate(int, int, bool fullScreen, int) override
    {
        applied.push_back(fullScreen);
        return true;
    }
    std::vector<bool> applied;
};
} // namespace

TEST(ScreenManager, FullScreenRequestsFollowTheCapabilities)
{
    struct Case
    {
        bool forbidden;
        bool requested;
        std::vector<bool> applied;
    };
    const Case cases[] = {
        {false, true, {true}},
        {false, false, {}}, // already windowed
        {true, true, {}},   // becomes windowed: no change
    };
    for (const Case& c : cases)
    {
        GetGraphicsCaps().trailingFlags[kCapsFlagNoFullScreen] = c.forbidden;
        RecordingScreenManager screen;
        screen.RequestSetFullScreen(c.requested);
        screen.RequestSetFullScreen(c.requested); // twice in one frame: applied once
        screen.Update();
        screen.Update();
        EXPECT_EQ(c.applied, screen.applied) << c.forbidden << c.requested;
    }
    GetGraphicsCaps().Reset();
}
