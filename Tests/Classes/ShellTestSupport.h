#pragma once

// A clean shell for each test: the shell's application shell installed, no display manager, no
// graphics device, a small headless main screen, the application object and the orientation state
// as at start; plus GL helpers that draw full-screen quads at a depth and read pixels back.

#include "Classes/Vezer/DisplayManager.h"
#include "Classes/ShellGfxDevice.h"
#include "Platform/EglContext.h"
#include "Platform/PlatformScreen.h"

#include <memory>

class PlayerSettings;

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgba8
{
    uint8_t r, g, b, a;
};
bool operator==(const Rgba8& a, const Rgba8& b);
std::ostream& operator<<(std::ostream& out, const Rgba8& c);

// Resets every piece of shell state the tests touch.
void ResetShellForTest(const PlatformScreenConfig& mainScreen);

class ShellTest : public testing::Test
{
protected:
    // 64 x 96 pixels at scale 2 (32 x 48 points), headless.
    static PlatformScreenConfig SmallScreen();
    void SetUp() override;
    void TearDown() override;
};

// A shell whose main connection has a view and a context of the API, current, and the stand-in
// graphics device; loaded player settings ask for that API, 32-bit colour and 24-bit depth, so that
// with StartRendering the main surface is built at the screen's size, 32-bit colour, 24-bit depth
// and no samples.
class ShellSurfaceTest : public ShellTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // False when the context could not be made.
    bool MakeMainContext(GlesApiVersion api);
    DisplayConnection& Main() { return *DisplayManager::Instance().MainDisplay(); }
    VezerRenderingSurface& Surface() { return Main().GetSurface(); }
    PlayerSettings& Settings() { return *m_Settings; }

private:
    PlayerSettings* m_Settings = nullptr;
    std::unique_ptr<ShellGfxDevice> m_Device;
};

// The framebuffer the installed stand-in device stands for the screen.
uint32_t GetShellDefaultFramebuffer();

// Full-screen quads on the current context (either API): the depth test on (less), the quad at
// depth z (-1 near .. 1 far) in the colour. Clears colour and depth first when asked.
void ClearColorAndDepth(float r, float g, float b, float a);
void DrawQuad(float z, float r, float g, float b, float x0 = -1.0f, float y0 = -1.0f, float x1 = 1.0f,
              float y1 = 1.0f);
// The pixel of the bound framebuffer.
Rgba8 ReadPixel(int x, int y);
// The framebuffer's attachment object name (GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME), bound first.
unsigned AttachmentName(unsigned framebuffer, unsigned attachment, GlesApiVersion api);
// The pixel of a kept presented frame (bottom row first).
Rgba8 PresentedPixel(const PlatformGLLayer& layer, int x, int y);

// A fresh empty folder under the system's temporary folder.
std::string MakeTempFolder(const char* tag);
