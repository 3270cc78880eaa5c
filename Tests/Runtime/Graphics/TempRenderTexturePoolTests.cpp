// The temporary render-texture pool: reuse by key, ageing, refused requests and releases. The
// textures are never created here (no device), which the pool does not need.
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"

#include <gtest/gtest.h>

namespace
{
// Checks how the pool lends textures, takes them back and destroys them, through its counts, the
// object table and the console. Get fixes a default key, so a test spells out only the part it
// varies. The pool owns what it lends, so tests never destroy textures themselves; TearDown
// empties the pool instead.
class TempRenderTexturePoolTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void TearDown() override { m_Pool.ReleaseAll(); }

    RenderTexture* Get(int width = 64, int height = 32, int depth = kDepthFormat24, uint32_t flags = 0, int aa = 1)
    {
        return m_Pool.GetTempBuffer(width, height, depth, kRTFormatARGB32, flags, TempRenderTexturePool::kRWLinear, aa);
    }

    TempRenderTexturePool m_Pool;
};
} // namespace

TEST_F(TempRenderTexturePoolTest, AReleasedTextureIsReusedByTheSameKeyOnly)
{
    RenderTexture* first = Get();
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("TempBuffer 1", first->GetName());
    EXPECT_EQ(4, first->GetHideFlags());
    EXPECT_EQ(64, first->GetWidth());
    EXPECT_EQ(kTexWrapClamp, first->GetSettings().m_WrapMode);
    // Changed on purpose before the release, so that the next loan can show the filter being put
    // back.
    first->GetSettings().m_FilterMode = kTexFilterNearest;
    m_Pool.ReleaseTempBuffer(first);

    // Only the depth format differs from the free texture, and that is enough to need a new one.
    RenderTexture* other = Get(64, 32, kDepthFormatNone);
    EXPECT_NE(first, other);
    EXPECT_STREQ("TempBuffer 2", other->GetName());
    RenderTexture* again = Get();
    EXPECT_EQ(first, again);
    // Reuse resets the sampler settings.
    EXPECT_EQ(kTexFilterBilinear, again->GetSettings().m_FilterMode);
    EXPECT_EQ(2u, m_Pool.GetTakenCount());
    EXPECT_EQ(0u, m_Pool.GetFreeCount());
}

TEST_F(TempRenderTexturePoolTest, AFreeTextureLivesFifteenFramesUnused)
{
    RenderTexture* kept = Get();
    RenderTexture* aged = Get(128, 128);
    // Ids are taken while both textures live, because the pointer to the aged one dangles once the
    // pool destroys it.
    const int keptID = kept->GetInstanceID(), agedID = aged->GetInstanceID();
    m_Pool.ReleaseTempBuffer(kept);
    m_Pool.ReleaseTempBuffer(aged);
    // Brings both free textures exactly to the limit, where they still survive. Get then takes one
    // out of the free list, so the next ageing destroys only the other.
    for (int frame = 0; frame < TempRenderTexturePool::kMaxUnusedFrames; ++frame)
        m_Pool.AgeBuffers();
    EXPECT_EQ(kept, Get());
    m_Pool.AgeBuffers();
    EXPECT_EQ(nullptr, FindObjectByInstanceID(agedID));
    EXPECT_EQ(kept, FindObjectByInstanceID(keptID));
    EXPECT_EQ(0u, m_Pool.GetFreeCount());
}

TEST_F(TempRenderTexturePoolTest, InvalidRequestsGiveNothing)
{
    struct Case
    {
        int width, height;
        uint32_t flags;
        int antiAliasing;
    };
    // Only -1 stands for the camera's size, so -5 is simply invalid. The cube rows fail for a side
    // that is no power of two and for unequal sides, and 3 and 16 are not accepted sample counts.
    const Case cases[] = {
        {-1, 100, 0, 1}, // the camera's size, and there is no camera
        {100, -1, 0, 1},
        {0, 100, 0, 1}, // could never be created
        {100, 0, 0, 1},
        {-5, 10, 0, 1},
        {100, 100, TempRenderTexturePool::kFlagCubeMap, 1},
        {64, 32, TempRenderTexturePool::kFlagCubeMap, 1},
        {64, 64, 0, 3},
        {64, 64, 0, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nullptr, Get(c.width, c.height, kDepthFormat24, c.flags, c.antiAliasing))
            << c.width << "x" << c.height << " flags " << c.flags << " aa " << c.antiAliasing;
    // A refused request must not leave an entry among the lent textures.
    EXPECT_EQ(0u, m_Pool.GetTakenCount());
    RenderTexture* cube = Get(64, 64, kDepthFormat24, TempRenderTexturePool::kFlagCubeMap | TempRenderTexturePool::kFlagDepthHint, 4);
    ASSERT_NE(nullptr, cube);
    EXPECT_EQ(kTexDimCUBE, cube->GetDimension());
    EXPECT_EQ(4, cube->GetAntiAliasing());
    EXPECT_TRUE(cube->GetDepthHint());
}

TEST_F(TempRenderTexturePoolTest, MinusOneTakesTheCurrentCameraSizeRoundedToNearest)
{
    // The pixel rectangle the camera manager hands over for the camera being rendered.
    const Rectf camera(3.0f, 4.0f, 99.5f, 40.4f);
    CameraRects::SetCurrentCameraPixelRect(&camera);
    RenderTexture* both = Get(-1, -1);
    RenderTexture* width = Get(-1, 8);
    RenderTexture* cube = Get(-1, -1, kDepthFormat24, TempRenderTexturePool::kFlagCubeMap);
    // The pool reads the rectangle through a pointer to a local, so it is cleared before any
    // ASSERT can leave the test early.
    CameraRects::SetCurrentCameraPixelRect(nullptr);
    ASSERT_NE(nullptr, both);
    // 99.5 rounds up to 100 and 40.4 down to 40; the rectangle's position plays no part. The cube
    // is refused because 100x40 is not square.
    EXPECT_EQ(100, both->GetWidth());
    EXPECT_EQ(40, both->GetHeight());
    ASSERT_NE(nullptr, width);
    EXPECT_EQ(100, width->GetWidth());
    EXPECT_EQ(8, width->GetHeight());
    EXPECT_EQ(nullptr, cube);
}

TEST_F(TempRenderTexturePoolTest, ReleasingWhatThePoolDidNotLendIsAnError)
{
    RenderTexture* texture = Get();
    m_Pool.ReleaseTempBuffer(nullptr);
    m_Pool.ReleaseTempBuffer(texture);
    ConsoleOutput console;
    // The texture is alive but already free. Listing it a second time could lend it to two callers
    // at once, so the free count must stay at 1.
    m_Pool.ReleaseTempBuffer(texture);
    EXPECT_EQ(1, console.Count("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    EXPECT_EQ(1u, m_Pool.GetFreeCount());
}

TEST_F(TempRenderTexturePoolTest, ReleaseAllDestroysLentAndFreeTextures)
{
    const int lent = Get()->GetInstanceID();
    RenderTexture* freed = Get(16, 16);
    const int free = freed->GetInstanceID();
    m_Pool.ReleaseTempBuffer(freed);
    // Lent textures are destroyed too, so any pointer a caller still holds is invalid after this.
    m_Pool.ReleaseAll();
    EXPECT_EQ(nullptr, FindObjectByInstanceID(lent));
    EXPECT_EQ(nullptr, FindObjectByInstanceID(free));
    EXPECT_EQ(0u, m_Pool.GetFreeCount() + m_Pool.GetTakenCount());
}
