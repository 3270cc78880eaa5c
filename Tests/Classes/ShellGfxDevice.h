#pragma once

// A graphics device for the shell's tests that needs no capability detection: each engine frame
// it binds the main surface's framebuffer and clears colour and depth to the shell's clear colour,
// and presents through EnginePresentFrame. Tests install it with SetGfxDevice. Main thread only.

#include "Classes/iPhonePlayer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstdint>

// The device's record of a surface's colour or depth buffer.
struct ShellSurfaceRecord
{
    uint32_t texture;
    uint32_t renderbuffer;
    int width;
    int height;
    bool highPrecision; // 32-bit colour or 24-bit depth
    bool isColor;
};

class ShellGfxDevice : public GfxDevice
{
public:
    // api: 1 OpenGL ES 1.1, 2 OpenGL ES 2.0.
    explicit ShellGfxDevice(int api) : m_Api(api) {}

    bool PresentsImmediately() override { return true; }
    // Binds the main surface's framebuffer, sets the viewport to its target size and clears.
    void BeginFrame() override;
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override;
    // It caches no API state.
    void InvalidateState() override {}
    // Clears the bound framebuffer of the current context (nothing without one).
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;

    // Kept for the callers; the stand-in draws nothing with them.
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_View; }
    const float* GetProjectionMatrix() const override { return m_Projection; }
    void SetNormalizationBackface(NormalizationMode, bool) override {}
    // The viewport is applied to the current context; the scissor is only kept.
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    void GetScissorRect(int* values) const override;
    // No geometry is drawn: no buffers.
    VBO* CreateVBO() override { return nullptr; }
    void DeleteVBO(VBO*) override {}
    DynamicVBO* GetDynamicVBO() override { return nullptr; }

    void* CreateColorSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                             bool use32bitColor) override;
    void* CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                             bool use24bitDepth) override;
    void DestroyColorSurface(void* record) override;
    void DestroyDepthSurface(void* record) override;
    void SetDefaultFramebuffer(uint32_t framebuffer) override { m_DefaultFramebuffer = framebuffer; }
    bool SupportsNPOTRenderTextures() override { return true; }
    // A textured quad: a #version 100 program on OpenGL ES 2.0, fixed function on 1.1.
    void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight) override;

    int GetApi() const { return m_Api; }
    uint32_t GetDefaultFramebuffer() const { return m_DefaultFramebuffer; }
    // The frames it has begun (for tests and the run summary).
    int GetFrameCount() const { return m_Frames; }

private:
    int m_Api;
    int m_Frames = 0;
    uint32_t m_DefaultFramebuffer = 0;
    float m_World[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m_View[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m_Projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;
};
