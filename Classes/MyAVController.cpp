#include "Classes/MyAVController.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Classes/Vezer/DisplayManager.h"

int ChooseWebCamPreset(int requestedWidth, const PlatformCaptureSession& session)
{
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
    {
        const WebCamPreset& row = kWebCamPresets[i];
        if (chosen >= 0 && std::abs(row.width - requestedWidth) >= std::abs(kWebCamPresets[chosen].width - requestedWidth))
            continue;
        if (session.CanSetPreset({row.width, row.height}))
            chosen = i;
    }
    return chosen;
}

MyAVController::~MyAVController() { Stop(); }

bool MyAVController::InitCapture(int deviceIndex, int width, int height, int fps, bool readable)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        m_ImageBuffer = nullptr;
        m_CVTextureCache = nullptr;
        m_Width = m_Height = 0;
    }
    auto session = std::make_unique<PlatformCaptureSession>();
    if (!session->SetInput(deviceIndex))
        return false;
    m_IsFrontFacing = session->GetInput().frontFacing;
    // A rate of 0 would make a time of timescale 0: the duration stays unset instead.
    if (fps > 0)
        session->SetMinFrameDuration(1.0 / fps);
    session->SetSampleBufferDelegate([this](const PlatformCaptureFrame& frame) { CaptureOutput(frame); }, readable);
    const int preset = ChooseWebCamPreset(width, *session);
    if (preset >= 0)
        session->SetPreset({kWebCamPresets[preset].width, kWebCamPresets[preset].height});
    m_CaptureSession = std::move(session);
    return true;
}

bool MyAVController::NeedInitTexture() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_CVTextureCache == nullptr && m_ImageBuffer == nullptr;
}

void MyAVController::InitTexture(uint32_t* buffer, int rowPixels, int rows)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (buffer == nullptr)
    {
        m_CVTextureCache = CreateCVTextureCache();
        return;
    }
    m_ImageBuffer = buffer;
    m_BufferRowPixels = std::max(rowPixels, 0);
    m_BufferRows = std::max(rows, 0);
}

void MyAVController::CaptureOutput(const PlatformCaptureFrame& frame)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Width = frame.width;
    m_Height = frame.height;
    if (m_ImageBuffer != nullptr && frame.bgra != nullptr)
    {
        // The image's last row goes to the buffer's first; a frame larger than the buffer made
        // for the first frame is cut to it.
        const size_t rowBytes = std::min(size_t(std::max(frame.bytesPerRow, 0)), size_t(m_BufferRowPixels) * 4);
        const int rows = std::min(frame.height, m_BufferRows);
        for (int y = 0; y < rows; ++y)
            std::memcpy(m_ImageBuffer + size_t(y) * size_t(m_BufferRowPixels),
                        frame.bgra + size_t(frame.height - 1 - y) * size_t(frame.bytesPerRow), rowBytes);
    }
    m_IsUpdated = true;
}

void MyAVController::Start()
{
    if (m_CaptureSession != nullptr)
        m_CaptureSession->StartRunning();
}

void MyAVController::Pause()
{
    if (m_CaptureSession != nullptr)
        m_CaptureSession->StopRunning();
}

void MyAVController::Stop()
{
    if (m_CaptureSession != nullptr)
        m_CaptureSession->StopRunning();
    m_CaptureSession.reset();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_ImageBuffer = nullptr;
    m_BufferRowPixels = m_BufferRows = 0;
}

int MyAVController::GetWidth() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Width;
}

int MyAVController::GetHeight() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Height;
}

bool MyAVController::IsUpdated() const
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_IsUpdated;
}

void MyAVController::ClearUpdated()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_IsUpdated = false;
}
