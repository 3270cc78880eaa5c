// The test-pattern cameras: devices from the setting, frames on "cameraQueue" with the pattern,
// frames through the main run loop, and no delegate call once a stop has returned.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <string>
#include <thread>

#include "Platform/PlatformCamera.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"

namespace
{
class CameraTest : public testing::Test
{
protected:
    // Entries are separated by commas, the space after a comma is not part of the name, and a
    // ":front" suffix marks the facing: the second entry becomes "Front" with frontFacing set.
    void SetUp() override { PlatformInfoDictionary::Main().Set(kVideoCaptureDevicesKey, "Back, Front:front"); }
    void TearDown() override { PlatformInfoDictionary::Main().Remove(kVideoCaptureDevicesKey); }
};

// Polls about once a millisecond for up to five seconds. The predicate runs on the calling thread,
// so whatever it reads from another thread has to be atomic.
template<class Predicate>
bool WaitFor(Predicate predicate)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!predicate())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace

TEST_F(CameraTest, FramesArriveOnCameraQueueWithThePattern)
{
    const std::vector<PlatformCaptureDevice> devices = PlatformCaptureDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1].localizedName, "Front");
    EXPECT_TRUE(devices[1].frontFacing);

    PlatformCaptureSession session;
    // Two devices make 0 and 1 the valid indices; 2 is refused.
    EXPECT_FALSE(session.SetInput(2));
    ASSERT_TRUE(session.SetInput(1));
    session.SetPreset({192, 144});
    session.SetMinFrameDuration(1.0 / 200);
    std::atomic<int> frames{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> badFrame{false};
    // A plain string is enough: it is written during the first frame only and read after
    // StopRunning has returned.
    std::string threadName;
    session.SetSampleBufferDelegate(
        [&](const PlatformCaptureFrame& frame) {
            inside = true;
            // The counter goes up at the end of the handler, so it is zero only during the first
            // call.
            if (frames == 0)
            {
                char name[32] = {};
                pthread_getname_np(pthread_self(), name, sizeof(name));
                threadName = name;
            }
            // The pixel at x 50, y 100: blue holds x, green holds y, red the low byte of the frame
            // index, and alpha is 255.
            const uint8_t* pixel = frame.bgra + size_t(100) * frame.bytesPerRow + 50 * 4;
            if (frame.width != 192 || frame.height != 144 || pixel[0] != 50 || pixel[1] != 100 || pixel[2] != uint8_t(frame.index) ||
                pixel[3] != 255)
                badFrame = true;
            ++frames;
            // Keeps the handler busy long enough that a stop which did not wait for it would
            // probably find `inside` still true.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            inside = false;
        },
        true);
    session.StartRunning();
    EXPECT_TRUE(session.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return frames >= 5; }));
    session.StopRunning();
    EXPECT_FALSE(inside) << "stop returns after the queue drained";
    const int seen = frames;
    // Six frame intervals at 1/200 s, enough for a late frame to show up in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(frames, seen);
    EXPECT_EQ(threadName, "cameraQueue");
    EXPECT_FALSE(badFrame);
}

TEST_F(CameraTest, MainLoopDeliveryDropsFramesOfAStoppedRun)
{
    PlatformRunLoop::Main().Reset();
    PlatformCaptureSession session;
    ASSERT_TRUE(session.SetInput(0));
    session.SetPreset({4, 2});
    session.SetMinFrameDuration(1.0 / 500);
    const std::thread::id main = std::this_thread::get_id();
    // No atomics here: with the last delegate argument false, the handler runs inside RunInMode on
    // this thread.
    int frames = 0;
    bool offMain = false;
    session.SetSampleBufferDelegate(
        [&](const PlatformCaptureFrame& frame) {
            offMain |= std::this_thread::get_id() != main;
            ++frames;
        },
        false);
    session.StartRunning();
    // Ten intervals of 2 ms pass, so frames are waiting when the loop is first run.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(frames, 0) << "nothing before the loop runs";
    PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(offMain);

    // The loop is not run during this pause, so frames posted now are still queued when the stop
    // comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    session.StopRunning();
    const int seen = frames;
    PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    EXPECT_EQ(frames, seen) << "frames posted before the stop are dropped";
    PlatformRunLoop::Main().Reset();
}
