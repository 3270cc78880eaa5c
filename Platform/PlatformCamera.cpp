/*
 * Turns a configured list of names into capture devices and plays a generated pattern as their
 * frames. StartRunning launches a worker thread that fills one pixel buffer, delivers it there or
 * posts a copy to the main run loop, then sleeps until the next frame is due. StopRunning wakes
 * and joins that thread. A run number shared with the posted frames lets late ones be dropped,
 * even after the session is gone.
 */
#include "Platform/PlatformCamera.h"

#include <chrono>
#include <pthread.h>

#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"

std::vector<PlatformCaptureDevice> PlatformCaptureDevices()
{
    std::vector<PlatformCaptureDevice> devices;
    for (const std::string& item : PlatformInfoDictionary::Main().GetList(kVideoCaptureDevicesKey))
    {
        PlatformCaptureDevice device;
        device.localizedName = item;
        // Only a last part of exactly front or back is split off: "Desk:front" gives a front
        // camera named "Desk", while "USB:2" keeps its whole text as the name. A bare ":front"
        // leaves no name and is dropped, so it takes up no device index.
        const size_t colon = item.rfind(':');
        if (colon != std::string::npos)
        {
            const std::string position = item.substr(colon + 1);
            if (position == "front" || position == "back")
            {
                device.localizedName = item.substr(0, colon);
                device.frontFacing = position == "front";
            }
        }
        if (!device.localizedName.empty())
            devices.push_back(device);
    }
    return devices;
}

namespace
{
void FillPattern(std::vector<uint8_t>& pixels, int width, int height, uint64_t index)
{
    pixels.resize(size_t(width) * size_t(height) * 4);
    uint8_t* p = pixels.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 4)
        {
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(index);
            p[3] = 255;
        }
}
} // namespace

PlatformCaptureSession::~PlatformCaptureSession() { StopRunning(); }

bool PlatformCaptureSession::SetInput(int deviceIndex)
{
    const std::vector<PlatformCaptureDevice> devices = PlatformCaptureDevices();
    if (deviceIndex < 0 || size_t(deviceIndex) >= devices.size())
        return false;
    m_Device = devices[size_t(deviceIndex)];
    m_HasDevice = true;
    return true;
}

void PlatformCaptureSession::SetSampleBufferDelegate(std::function<void(const PlatformCaptureFrame&)> delegate, bool onCameraQueue)
{
    m_Delegate = std::move(delegate);
    m_OnCameraQueue = onCameraQueue;
}

void PlatformCaptureSession::Deliver(const PlatformCaptureFrame& frame)
{
    if (m_Delegate)
        m_Delegate(frame);
    m_Delivered.fetch_add(1);
}

void PlatformCaptureSession::StartRunning()
{
    if (m_Running || !m_HasDevice)
        return;
    m_Running = true;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_StopRequested = false;
    }
    // Start and stop both raise the number: run 1 becomes 2 on stop and 3 on the next start, so a
    // frame posted in run 1 matches neither.
    const int run = ++*m_Run;
    // The worker gets copies, so these settings changed during a run count from the next start.
    const Preset preset = m_Preset;
    const double interval = m_MinFrameDuration > 0.0 ? m_MinFrameDuration : kDefaultFrameDuration;
    const bool onQueue = m_OnCameraQueue;
    std::weak_ptr<std::atomic<int>> runs = m_Run;
    m_Queue = std::thread([this, run, preset, interval, onQueue, runs] {
        pthread_setname_np(pthread_self(), "cameraQueue");
        std::vector<uint8_t> pixels;
        uint64_t index = 0;
        auto next = std::chrono::steady_clock::now();
        for (;;)
        {
            FillPattern(pixels, preset.width, preset.height, index);
            PlatformCaptureFrame frame{pixels.data(), preset.width, preset.height, preset.width * 4, index};
            if (onQueue)
                Deliver(frame);
            else
            {
                // The main loop gets its own copy; a frame of an earlier run is dropped.
                auto copy = std::make_shared<std::vector<uint8_t>>(pixels);
                PlatformRunLoop::Main().PostSourceFromAnyThread([this, runs, run, copy, frame] {
                    const std::shared_ptr<std::atomic<int>> current = runs.lock();
                    // The null test must come first: an expired pointer means the session is
                    // destroyed, and m_Running may not be read.
                    if (current == nullptr || current->load() != run || !m_Running)
                        return;
                    PlatformCaptureFrame delivered = frame;
                    // The captured frame still points into the worker's buffer, which the next
                    // frame overwrites.
                    delivered.bgra = copy->data();
                    Deliver(delivered);
                });
            }
            ++index;
            // Counting from the previous due time, not from now, keeps time spent in the delegate
            // from slowing the rate.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(interval));
            std::unique_lock<std::mutex> lock(m_Mutex);
            if (m_Wake.wait_until(lock, next, [this] { return m_StopRequested; }))
                return;
        }
    });
}

void PlatformCaptureSession::StopRunning()
{
    if (!m_Running)
        return;
    {
        // Under the mutex the worker cannot miss the request between testing the flag and going to
        // sleep.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_StopRequested = true;
    }
    m_Wake.notify_all();
    if (m_Queue.joinable())
        m_Queue.join();
    ++*m_Run;
    m_Running = false;
}
