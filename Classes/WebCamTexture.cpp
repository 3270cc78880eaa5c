/*
 * Plays a camera into a video texture. Play looks the stored device name up in the enumerated
 * list, opens a MyAVController for it and starts it; UpdateFrame then sizes the texture on the
 * first new frame and uploads the later ones; Stop and the destructor close the capture. The
 * requested size, rate and device are read only when a capture is opened, so changing them on an
 * open one takes effect after Stop and Play. The controller and the open flag are set and cleared
 * together, which lets the other methods use the controller once the flag is true.
 */
#include "Classes/WebCamTexture.h"

#include "Classes/MyAVController.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Platform/PlatformCamera.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

void EnumerateWebCamDevices(std::vector<WebCamDeviceEntryInfo>& devices)
{
    devices.clear();
    auto listed = [&devices](const std::string& name) {
        for (const WebCamDeviceEntryInfo& entry : devices)
            if (entry.name == name)
                return true;
        return false;
    };
    for (const PlatformCaptureDevice& device : PlatformCaptureDevices())
    {
        std::string name = device.localizedName;
        // Three devices called "Cam" are listed as "Cam", "Cam 1" and "Cam 1 2": the third finds
        // "Cam" taken, then "Cam 1" taken, and gets 2 appended to that.
        for (int suffix = 1; listed(name); ++suffix)
            name += " " + std::to_string(suffix);
        devices.push_back(WebCamDeviceEntryInfo{name, device.frontFacing});
    }
}

int FindWebCamDeviceIndex(const std::string& name)
{
    std::vector<WebCamDeviceEntryInfo> devices;
    EnumerateWebCamDevices(devices);
    // The list has one entry per platform device in the same order, so the position found here is
    // also the position in PlatformCaptureDevices().
    if (!name.empty())
    {
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name)
                return int(i);
        ErrorString(("Cannot find webcam device " + name + ".").c_str());
        return -1;
    }
    if (!devices.empty())
        return 0;
    ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use by other applications "
                "(like Skype).");
    return -1;
}

bool GetWebCamTextureRequest(const BaseVideoTexture& texture, WebCamRequest& request)
{
    if (!texture.IsDerivedFrom(WebCamTexture::kClassID))
        return false;
    const auto& camera = static_cast<const WebCamTexture&>(texture);
    request.device = camera.GetDevice();
    request.width = camera.GetRequestedWidth();
    request.height = camera.GetRequestedHeight();
    request.fps = camera.GetRequestedFPS();
    return true;
}

bool SetWebCamTextureRequest(BaseVideoTexture& texture, const WebCamRequest& request)
{
    if (!texture.IsDerivedFrom(WebCamTexture::kClassID))
        return false;
    auto& camera = static_cast<WebCamTexture&>(texture);
    camera.SetRequestedFPS(request.fps);
    camera.SetRequestedWidth(request.width);
    camera.SetRequestedHeight(request.height);
    camera.SetDevice(request.device);
    return true;
}

void ReadWebCamTextureFrame(BaseVideoTexture& texture, const std::function<void()>& read)
{
    MyAVController* controller =
        texture.IsDerivedFrom(WebCamTexture::kClassID) ? static_cast<WebCamTexture&>(texture).GetController() : nullptr;
    // No controller means no lock to take: the texture is of another kind, or its capture is
    // closed.
    if (controller == nullptr)
    {
        read();
        return;
    }
    // The lock is held for the whole callback, so a slow read holds up the frame writes. It is
    // recursive, so the callback may take it again on this thread.
    std::lock_guard<std::recursive_mutex> lock(controller->GetLock());
    read();
}

WebCamTexture::WebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}

WebCamTexture::~WebCamTexture() { CloseCapture(); }

bool WebCamTexture::OpenCapture()
{
    const int index = FindWebCamDeviceIndex(m_DeviceName);
    if (index < 0)
        return false;
    auto controller = std::make_unique<MyAVController>();
    // The rate is truncated: 29.97 asks for 29. The members change only after this succeeds, so a
    // failure leaves the texture closed and frees the local controller on return.
    if (!controller->InitCapture(index, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS), IsReadable()))
        return false;
    m_Controller = std::move(controller);
    m_IsCaptureOpen = true;
    // Makes the first frame run AllocateFrame and InitTexture for the new controller, even if its
    // size equals that of the capture before.
    m_TextureReady = false;
    return true;
}

void WebCamTexture::CloseCapture()
{
    if (m_Controller != nullptr)
        m_Controller->Stop(); // the session stops and "cameraQueue" is drained
    m_Controller.reset();
    m_IsCaptureOpen = false;
    m_TextureReady = false;
}

void WebCamTexture::Play()
{
    // A capture that is still open, such as a paused one, starts again without a new device
    // search.
    if (m_IsCaptureOpen)
        m_Controller->Start();
    else if (OpenCapture())
        m_Controller->Start();
    else
    {
        // A device that cannot be found plays nothing, and says so.
        BaseVideoTexture::Stop();
        return;
    }
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_IsCaptureOpen)
        m_Controller->Pause();
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop()
{
    CloseCapture();
    BaseVideoTexture::Stop();
}

void WebCamTexture::UpdateFrame()
{
    if (m_Controller == nullptr || !m_Controller->IsUpdated())
        return;
    // Held until ClearUpdated, so that no new frame can arrive between the upload and the clearing
    // of its mark and be missed.
    std::lock_guard<std::recursive_mutex> lock(m_Controller->GetLock());
    const int width = m_Controller->GetWidth();
    const int height = m_Controller->GetHeight();
    // The first frame, and any frame of another size, sizes the texture and its buffer.
    if (!m_TextureReady || width != GetDataWidth() || height != GetDataHeight())
    {
        AllocateFrame(width, height);
        // Must follow AllocateFrame, which makes the buffer for this size. A texture that is not
        // readable passes null instead of a buffer.
        m_Controller->InitTexture(IsReadable() ? GetFrameBuffer() : nullptr, GetBufferWidth(), height);
        m_TextureReady = true;
        m_Controller->ClearUpdated();
        return; // the buffer fills from the next frame on
    }
    m_Controller->UpdateTexture(int(GetTextureID()));
    UploadFrame();
    m_Controller->ClearUpdated();
}

// Portrait ignores the facing. In landscape the front camera is half a turn from the back one:
// orientation 3 gives 0 for back and 180 for front. An orientation outside 1 to 4 gives 0.
int WebCamRotationAngle(int orientation, bool frontFacing)
{
    switch (orientation)
    {
    case 1: return 90;
    case 2: return 270;
    case 3: return frontFacing ? 180 : 0;
    case 4: return frontFacing ? 0 : 180;
    default: return 0;
    }
}

int WebCamTexture::GetVideoRotationAngle() const
{
    const ScreenManager* screen = GetScreenManagerPtr();
    // A camera not opened counts as a back camera.
    return WebCamRotationAngle(screen != nullptr ? screen->GetScreenOrientation() : 0,
                               m_Controller != nullptr && m_Controller->IsFrontFacing());
}

int WebCamTexture::GetBufferFormat() const { return kTexFormatBGRA32; }

bool WebCamTexture::CanSetReadable(bool readable) const
{
    if (IsPlaying())
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    // Turning readable on needs nothing more; turning it off depends on the texture cache.
    if (readable || IsCVTextureCacheSupported())
        return true;
    ErrorString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}

void RegisterWebCamTextureClassID()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterClassCallbacks(WebCamTexture::kClassID, [] { RegisterEngineClass<WebCamTexture>(); }, nullptr, nullptr, nullptr);
}
