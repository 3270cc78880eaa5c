#pragma once

// The capture controller of a camera texture: one capture session of one device whose frames
// arrive through the session's delegate. A readable texture gets each frame copied into its pixel
// buffer on "cameraQueue"; a non-readable one would take frames through the platform texture
// cache, which does not exist here. The copy and the main thread's upload and release of the same
// buffer take the controller's lock. Main thread, but for CaptureOutput.

#include <cstdint>
#include <memory>
#include <mutex>

#include "Platform/PlatformCamera.h"

class MyAVController
{
public:
    MyAVController() = default;
    // Stops the session (waiting for "cameraQueue" to drain).
    ~MyAVController();
    MyAVController(const MyAVController&) = delete;
    MyAVController& operator=(const MyAVController&) = delete;

    // The session with the device at the index, the preset chosen for the width, the frame rate
    // (fps <= 0 leaves the least frame duration unset) and the delivery queue ("cameraQueue" when
    // readable, else the main loop). False when the device does not exist.
    bool InitCapture(int deviceIndex, int width, int height, int fps, bool readable);
    // No cache and no pixel buffer yet.
    bool NeedInitTexture() const;
    // Frames are copied into the buffer from now on: rows of rowPixels pixels, at most rows of
    // them; null asks for the platform texture cache instead.
    void InitTexture(uint32_t* buffer, int rowPixels, int rows);
    // The delegate: one frame, on the delivery queue.
    void CaptureOutput(const PlatformCaptureFrame& frame);
    // The cache path's texture update: nothing without a cache.
    void UpdateTexture(int textureID) {}
    void Start();
    void Pause();
    // Stops the session and lets go of the buffer; no frame is copied after it returns.
    void Stop();

    // The latest frame's size and whether a frame arrived since ClearUpdated.
    int GetWidth() const;
    int GetHeight() const;
    bool IsUpdated() const;
    void ClearUpdated();
    bool IsFrontFacing() const { return m_IsFrontFacing; }
    PlatformCaptureSession* GetCaptureSession() const { return m_CaptureSession.get(); }
    // Held by the main thread while it reads or uploads the buffer.
    std::recursive_mutex& GetLock() { return m_Lock; }

private:
    std::unique_ptr<PlatformCaptureSession> m_CaptureSession;
    mutable std::recursive_mutex m_Lock;
    uint32_t* m_ImageBuffer = nullptr; // guarded by m_Lock
    int m_BufferRowPixels = 0;         // guarded by m_Lock
    int m_BufferRows = 0;              // guarded by m_Lock
    void* m_CVTextureCache = nullptr;
    int m_Width = 0;                   // guarded by m_Lock
    int m_Height = 0;                  // guarded by m_Lock
    bool m_IsUpdated = false;          // guarded by m_Lock
    bool m_IsFrontFacing = false;
};

// The capture presets by requested width: the row whose width is nearest (the lower index on a
// tie) among those the session can use.
struct WebCamPreset
{
    int width;
    int height;
};
constexpr WebCamPreset kWebCamPresets[4] = {{192, 144}, {480, 360}, {640, 480}, {1280, 720}};
// The index of the chosen row, or -1 when the session can use none.
int ChooseWebCamPreset(int requestedWidth, const PlatformCaptureSession& session);
