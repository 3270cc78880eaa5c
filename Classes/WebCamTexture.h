#pragma once

// The camera texture (class 158): a video texture fed by a capture controller. Frames of a
// readable texture are copied into the base's pixel buffer on "cameraQueue" and uploaded by the
// per-frame update on the main thread; the copy and the upload take the controller's lock, and
// stop drains "cameraQueue" before the buffer can go. A play whose device cannot be found does
// not play. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Misc/ApplicationShell.h"

class MyAVController;

// The devices in the platform's order; a name already listed gets " 1", " 2" … appended, each
// suffix added to the previous result, until no entry has it.
void EnumerateWebCamDevices(std::vector<WebCamDeviceEntryInfo>& devices);
// The index of the named device (the first device for an empty name), or -1 with an error line.
int FindWebCamDeviceIndex(const std::string& name);

// The request of a camera texture (false, with the request untouched, for another texture), and a
// read of its frame buffer under the capture controller's lock: frames are written into the buffer
// on "cameraQueue" under that lock. The application shell's camera-texture calls.
bool GetWebCamTextureRequest(const BaseVideoTexture& texture, WebCamRequest& request);
bool SetWebCamTextureRequest(BaseVideoTexture& texture, const WebCamRequest& request);
void ReadWebCamTextureFrame(BaseVideoTexture& texture, const std::function<void()>& read);

// Degrees scripts turn the picture by, for the screen's orientation (1 portrait, 2 upside down,
// 3 landscape right, 4 landscape left) and the camera's facing.
int WebCamRotationAngle(int orientation, bool frontFacing);

class WebCamTexture : public BaseVideoTexture
{
public:
    static constexpr int kClassID = 158;

    WebCamTexture(MemoryLabel label, ObjectCreationMode mode);
    // Stops and frees an open capture.
    ~WebCamTexture() override;
    int GetClassID() const override { return kClassID; }

    void UpdateFrame() override;
    // False, and not playing, when the device cannot be found.
    void Play() override;
    void Pause() override;
    void Stop() override;
    bool IsPlaying() const override { return BaseVideoTexture::IsPlaying(); }
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override { return false; }
    int GetBufferFormat() const override;
    bool CanSetReadable(bool readable) const override;

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    const std::string& GetDevice() const { return m_DeviceName; }
    bool IsCaptureOpen() const { return m_IsCaptureOpen; }
    MyAVController* GetController() const { return m_Controller.get(); }

private:
    bool OpenCapture();
    void CloseCapture();

    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName;
    bool m_IsCaptureOpen = false;
    bool m_TextureReady = false;
    std::unique_ptr<MyAVController> m_Controller;
};

// Registers class 158 with the class registry (idempotent); the shell's start-up calls it before
// the engine's classes are made.
void RegisterWebCamTextureClassID();
