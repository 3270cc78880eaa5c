/*
 * Stands in for a real device so that code in the GfxDevice base class can run without graphics.
 * Several overrides append their name to a list, which lets a test check the order of calls, and a
 * few also keep their arguments. The rest do nothing or return a fixed value. Tests change its
 * public fields directly or derive from it to replace single overrides.
 */
#pragma once

// A device for the tests of the device-independent parts: it records the abstract calls the base
// makes and draws nothing.
#include "Runtime/GfxDevice/GfxDevice.h"

#include <string>
#include <vector>

class FakeGfxDevice : public GfxDevice
{
public:
    // Holds only the calls whose override adds its name, such as Clear or BeginFrame; setting the
    // view matrix or the viewport leaves no trace here.
    std::vector<std::string> calls;
    // What IsValidState reports; a test clears it to act out a lost device.
    bool valid = true;
    NormalizationMode normalization = kNormalizationDisabled;
    bool backface = false;
    // Starts as all zeros, not as the identity, until SetWorldMatrix is called.
    float world[16] = {};

    void SetUsesOpenGLConventions(bool uses) { m_UsesOpenGLConventions = uses; }

    void InvalidateState() override { calls.push_back("InvalidateState"); }
    void Clear(uint32_t, const float*, float, int) override { calls.push_back("Clear"); }
    void SetWorldMatrix(const float matrix[16]) override
    {
        calls.push_back("SetWorldMatrix");
        // The values are copied, so the caller's array need not outlive the call.
        for (int i = 0; i < 16; ++i)
            world[i] = matrix[i];
    }
    void SetViewMatrix(const float*) override {}
    void SetProjectionMatrix(const Matrix4x4f&) override {}
    const float* GetWorldMatrix() const override { return world; }
    // The view and projection setters store nothing, and both getters return the world matrix, so
    // their values say nothing about what was set.
    const float* GetViewMatrix() const override { return world; }
    const float* GetProjectionMatrix() const override { return world; }
    void SetNormalizationBackface(NormalizationMode mode, bool flip) override
    {
        calls.push_back("SetNormalizationBackface");
        normalization = mode;
        backface = flip;
    }
    void SetViewport(int, int, int, int) override {}
    // Leaves the caller's array unwritten, so it must be filled beforehand if it is read.
    void GetViewport(int*) const override {}
    void SetScissorRect(int, int, int, int) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int*) const override {}
    bool PresentsImmediately() override { return true; }
    void BeginFrame() override
    {
        calls.push_back("BeginFrame");
        // The flag belongs to the base class, and this override has to keep it up to date, as
        // EndFrame does.
        m_InsideFrame = true;
    }
    void EndFrame() override
    {
        calls.push_back("EndFrame");
        m_InsideFrame = false;
    }
    void PresentFrame() override {}
    bool IsValidState() override { return valid; }
    void FinishRendering() override {}
    void* CreateColorSurface(void*, uint32_t, uint32_t, int, int, bool) override { return nullptr; }
    void* CreateDepthSurface(void*, uint32_t, uint32_t, int, int, bool) override { return nullptr; }
    void DestroyColorSurface(void*) override {}
    void DestroyDepthSurface(void*) override {}
    void SetDefaultFramebuffer(uint32_t) override {}
    bool SupportsNPOTRenderTextures() override { return true; }
    void BlitLowerResTarget(uint32_t, int, int, int, int) override {}
    // There is no buffer to hand out; a test that needs one makes its own or overrides the getter.
    VBO* CreateVBO() override { return nullptr; }
    void DeleteVBO(VBO*) override {}
    DynamicVBO* GetDynamicVBO() override { return nullptr; }
};
