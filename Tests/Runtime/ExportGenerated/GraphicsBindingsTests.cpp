// Graphics from scripts: texture draws handed to the drawer with their defaults, render targets by
// texture and by buffers with the active buffers following, and the refused buffer forms.
#include "Runtime/ExportGenerated/GraphicsBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Seams/GUISeam.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
std::vector<GUITextureDraw> g_Draws;

// The GUI's texture drawer, recording what reaches it.
class RecordingTextureDrawer final : public GUISeam
{
public:
    void DrawGUITexture(const GUITextureDraw& draw) override { g_Draws.push_back(draw); }
};

class ScriptGraphicsTest : public ScriptES20Test
{
protected:
    void SetUp() override
    {
        ScriptES20Test::SetUp();
        g_Draws.clear();
    }
    void TearDown() override
    {
        m_Drawer.reset();
        ScriptES20Test::TearDown();
    }
    void InstallDrawer()
    {
        static RecordingTextureDrawer drawer;
        m_Drawer = std::make_unique<ScopedSeam<GUISeam>>(&drawer);
    }
    std::unique_ptr<ScopedSeam<GUISeam>> m_Drawer;
    static std::string Call(const char* method, void** args, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.GraphicsCalls:") + method, args, log);
    }
};

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST_F(ScriptGraphicsTest, TextureDrawsReachTheDrawerWithTheirDefaults)
{
    std::string log;
    MonoObject* made = InvokeStatic("VezerTests.GraphicsCalls:NewTexture()", nullptr);
    void* args[] = {made};
    // Without a drawer nothing is drawn.
    Call("DrawTextures(VezerEngine.Texture2D)", args, log);
    EXPECT_TRUE(g_Draws.empty());
    InstallDrawer();
    Call("DrawTextures(VezerEngine.Texture2D)", args, log);
    ASSERT_EQ(g_Draws.size(), 3u) << log;
    Texture* native = ManagedWrapperToTyped<Texture>(made);
    ASSERT_NE(native, nullptr);

    const GUITextureDraw& plain = g_Draws[0];
    EXPECT_EQ(plain.screenRect, Rectf(1, 2, 3, 4));
    EXPECT_EQ(plain.texture, native);
    EXPECT_EQ(plain.sourceRect, Rectf(0, 0, 1, 1)) << "the whole texture";
    EXPECT_EQ(plain.leftBorder + plain.rightBorder + plain.topBorder + plain.bottomBorder, 0);
    EXPECT_EQ(plain.color, ColorRGBA32(128, 128, 128, 128)) << "a neutral grey tint";
    EXPECT_EQ(plain.material, nullptr);

    const GUITextureDraw& bordered = g_Draws[1];
    EXPECT_EQ(bordered.texture, nullptr);
    EXPECT_EQ(bordered.leftBorder, 1);
    EXPECT_EQ(bordered.rightBorder, 2);
    EXPECT_EQ(bordered.topBorder, 3);
    EXPECT_EQ(bordered.bottomBorder, 4);

    const GUITextureDraw& tinted = g_Draws[2];
    EXPECT_EQ(tinted.sourceRect, Rectf(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(tinted.leftBorder, 4);
    EXPECT_EQ(tinted.bottomBorder, 1);
    EXPECT_EQ(tinted.color, ColorRGBA32(255, 0, 127, 255)) << "0.5 of 255 truncates";
}

TEST_F(ScriptGraphicsTest, RenderTargetsByTextureAndByBuffersAndTheActiveBuffers)
{
    std::string log;
    EXPECT_EQ(Call("Targets()", nullptr, log), "0:none,0:none;True,True,True;True,True;True;True,0:none;True") << log;
    EXPECT_EQ(log, "");
}

TEST_F(ScriptGraphicsTest, RefusedBufferFormsLogAndKeepTheTarget)
{
    std::string log;
    EXPECT_EQ(Call("Refusals()", nullptr, log), "True");
    EXPECT_EQ(Count(log, "Invalid color buffer count for SetRenderTarget"), 3u) << log;
    EXPECT_EQ(Count(log, "You're trying to set depth buffer from the screen."), 1u) << log;
    EXPECT_EQ(Count(log, "You're trying to set color buffer from the screen."), 2u) << log;
    EXPECT_EQ(Count(log, "SetRenderTarget: a RenderBuffer does not belong to its RenderTexture (was it released?)"), 2u) << log;
}
