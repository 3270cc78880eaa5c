/*
 * Gives script tests a live graphics device, one fixture for each OpenGL ES version, and a helper
 * that runs a script method while capturing the console. SetUp builds in dependency order: script
 * host, surface, entry points, capabilities, device. TearDown undoes this in reverse, because the
 * current device and the graphics capabilities are global and would otherwise reach the next test.
 */
#pragma once

// The script host with a current device on a headless surface: OpenGL ES 2.0 or 1.1, the device's
// default framebuffer the surface's, its viewport the whole surface.

#include <memory>
#include <string>

#include "Common/ConsoleOutput.h"
#include "Common/CountInText.h"
#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"

class ScriptES20Test : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_Surface.Create());
        m_GL = MakeCountingGLES20EntryPoints();
        GLContextCapsSource source(m_GL);
        // Holds back whatever capability detection prints, until SetUp returns.
        ConsoleOutput quiet;
        DetectGLES20Caps(GetGraphicsCaps(), source, m_GL);
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
        // Drawing to the default framebuffer must land in the headless surface's own framebuffer,
        // whose name need not be 0.
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
    }
    void TearDown() override
    {
        // The global pointer does not own the device, so it is cleared before the device is
        // deleted. The device in turn goes while its surface still exists.
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        GetGraphicsCaps().Reset();
        ScriptHostTest::TearDown();
    }

    GLES20TestSurface m_Surface;
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};

// Same sequence as the ES 2.0 fixture with the ES 1.1 types; a change to the order in one usually
// belongs in both.
class ScriptES11Test : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_Surface.Create());
        m_GL = MakeCountingGLESEntryPoints();
        GLContextCapsSource source(m_GL);
        ConsoleOutput quiet;
        DetectGLESCaps(GetGraphicsCaps(), source, m_GL);
        m_Device = std::make_unique<GfxDeviceGLES>(m_GL, nullptr);
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, GLESTestSurface::kSize, GLESTestSurface::kSize);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        // Detection wrote into the shared capabilities, so values found for this version must not
        // remain for a test of the other.
        GetGraphicsCaps().Reset();
        ScriptHostTest::TearDown();
    }

    GLESTestSurface m_Surface;
    GLESEntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

// A static method of a VezerTests class with the console captured into log.
inline std::string CallQuietly(const std::string& method, void** args, std::string& log)
{
    ConsoleOutput console;
    std::string result = InvokeForString(method.c_str(), args);
    // The text is copied out while the capture is still alive; log is overwritten, not appended
    // to.
    log = console.Text();
    return result;
}
