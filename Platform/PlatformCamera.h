#pragma once

// Video capture. The devices are test-pattern cameras named by the information setting
// "VideoCaptureDevices" (a list; an item ending in ":front" is a front camera, ":back" or nothing a
// back camera); there are none by default. A session takes one device and delivers 32-bit BGRA
// frames (rows top first) at the asked rate, on its serial queue "cameraQueue" (a thread of that
// name) or on the main run loop. The pattern: pixel (x, y) of frame n has blue x, green y, red n
// (each modulo 256) and alpha 255.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr const char* kVideoCaptureDevicesKey = "VideoCaptureDevices";

struct PlatformCaptureDevice
{
    std::string localizedName;
    bool frontFacing = false;
};

// The devices of the setting, in its order.
std::vector<PlatformCaptureDevice> PlatformCaptureDevices();

// One delivered frame; the pixels live only during the delegate call.
struct PlatformCaptureFrame
{
    const uint8_t* bgra = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    uint64_t index = 0; // frames of the session so far
};

class PlatformCaptureSession
{
public:
    // The frame sizes a session can make, by preset.
    struct Preset
    {
        int width;
        int height;
    };

    PlatformCaptureSession() = default;
    // Stops running first.
    ~PlatformCaptureSession();
    PlatformCaptureSession(const PlatformCaptureSession&) = delete;
    PlatformCaptureSession& operator=(const PlatformCaptureSession&) = delete;

    // The input: a device index of PlatformCaptureDevices; false when there is none such.
    bool SetInput(int deviceIndex);
    const PlatformCaptureDevice& GetInput() const { return m_Device; }
    // Every preset of the listed sizes can be used here.
    bool CanSetPreset(const Preset& preset) const { return preset.width > 0 && preset.height > 0; }
    void SetPreset(const Preset& preset) { m_Preset = preset; }
    const Preset& GetPreset() const { return m_Preset; }
    // The least time between frames in seconds; 0 leaves it unset (the default rate).
    void SetMinFrameDuration(double seconds) { m_MinFrameDuration = seconds > 0.0 ? seconds : 0.0; }
    double GetMinFrameDuration() const { return m_MinFrameDuration; }
    static constexpr double kDefaultFrameDuration = 1.0 / 30.0;
    static constexpr Preset kDefaultPreset{640, 480};

    // Where frames go: the delegate runs on "cameraQueue" when onCameraQueue, else on the main
    // run loop. Set before running.
    void SetSampleBufferDelegate(std::function<void(const PlatformCaptureFrame&)> delegate, bool onCameraQueue);

    void StartRunning();
    // Returns once no delegate call runs or is queued to run on "cameraQueue" (frames posted to
    // the main loop earlier are dropped when they arrive).
    void StopRunning();
    bool IsRunning() const { return m_Running; }
    uint64_t GetFramesDelivered() const { return m_Delivered.load(); }

private:
    void QueueMain();
    void Deliver(const PlatformCaptureFrame& frame);

    PlatformCaptureDevice m_Device;
    bool m_HasDevice = false;
    Preset m_Preset = kDefaultPreset;
    double m_MinFrameDuration = 0.0;
    std::function<void(const PlatformCaptureFrame&)> m_Delegate;
    bool m_OnCameraQueue = true;
    bool m_Running = false;
    std::thread m_Queue;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_StopRequested = false; // guarded by m_Mutex
    std::atomic<uint64_t> m_Delivered{0};
    // Frames posted to the main loop check that the session's run is still the same.
    std::shared_ptr<std::atomic<int>> m_Run = std::make_shared<std::atomic<int>>(0);
};
