// The terrain component from scripts: the made object, its settings and trees, the tree and detail
// renderer wrappers, and the renderer sets that cameras keep and drop.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Misc/TimeManager.h"
#include "ScreenAndCamerasTestSupport.h"
#include "ScriptPhysicsTestSupport.h"

namespace
{
std::string Call(const std::string& method, std::string& log, void** args = nullptr)
{
    return CallQuietly("VezerTests.TerrainCalls:" + method, args, log);
}
} // namespace

TEST_F(ScriptPhysicsHostTest, TerrainComponentSettingsHeightsTreesAndActiveTerrain)
{
    std::string log;
    // The player keeps no static flag (isStatic reads false).
    EXPECT_EQ("False,True,True,True,True;5000,50,5,50,80,1,5,1000,0,True,-1,1024,True,All;1,1,60;5;2,0;True,False,True,True;"
              "True,NullReferenceException|Object reference not set to an instance of an object",
              Call("Component()", log))
        << log;
}

TEST_F(ScriptPhysicsHostTest, TreeAndDetailRendererWrappersCheckTheirObjects)
{
    std::string log;
    EXPECT_EQ("NullReferenceException|,4,6,NullReferenceException|,NullReferenceException|,NullReferenceException|;"
              "255,3,NullReferenceException|,NullReferenceException|",
              Call("Renderers()", log))
        << log;
}

class ScriptTerrainCameraTest : public ScriptES20ScreenTest
{
protected:
    static void AdvanceFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            GetTimeManager().Update();
    }
};

TEST_F(ScriptTerrainCameraTest, CamerasKeepOneRendererSetEachUntilMovedFlushedOrUnused)
{
    std::string log;
    EXPECT_EQ("2,2,1;", Call("Cameras()", log)) << log;
    const int start = GetTimeManager().GetRenderFrameCount();
    AdvanceFrames(50);
    void* far[] = {nullptr};
    bool no = false, yes = true;
    far[0] = &no;
    EXPECT_EQ(std::to_string(start) + "/" + std::to_string(start + 50), Call("Draw(bool)", log, far)) << log;
    AdvanceFrames(51);
    void* near[] = {&yes};
    // The near camera's set, unused for 101 frames, is dropped and made again; the far one's stays.
    EXPECT_EQ(std::to_string(start + 50) + "/" + std::to_string(start + 101), Call("Draw(bool)", log, near)) << log;
    EXPECT_EQ("0", Call("FlushAndEnd()", log)) << log;
}
