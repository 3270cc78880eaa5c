#include "AudioTestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "Common/CaptureFileDevice.h"
#include "Common/ConsoleOutput.h"
#include "Common/TemporaryFolder.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Utilities/File.h"

using namespace SoundTest;

namespace
{
constexpr int kMicrophoneRight = 2;

// The record driver fed from a WAV file of a 600 Hz tone: the one device, named "File".
class AudioMicrophoneTest : public AudioWorldTest
{
protected:
    void SetUp() override
    {
        m_File = testing::TempDir() + "microphone_" + std::to_string(getpid()) + ".wav";
        WriteBytes(m_File, MakeToneWav(600.0, 0.5, kRate, kRate * 2));
        SoundKit::System::SetRecordSourceFile(m_File);
        AudioWorldTest::SetUp();
    }
    void TearDown() override
    {
        AudioWorldTest::TearDown();
        SoundKit::System::SetRecordSourceFile(std::string());
        GetUserAuthorizationManager().Reset();
        unlink(m_File.c_str());
    }

    std::string m_File;
};

// A capture runs at the mixer's pace into a clip named "Microphone" that plays back what was fed.
TEST_F(AudioMicrophoneTest, ACaptureRecordsTheFedFileIntoAClipThatPlaysIt)
{
    ASSERT_EQ(manager->GetMicrophoneDevices(), std::vector<std::string>{"File"});
    const int driver = manager->FindMicrophoneDevice("File");
    const int id = manager->StartMicrophone(driver, false, 1, kRate);
    ASSERT_NE(id, 0);
    auto* clip = dynamic_cast<AudioClip*>(FindObjectByInstanceID(id));
    ASSERT_NE(clip, nullptr);
    clips.push_back(id);
    EXPECT_STREQ(clip->GetName(), "Microphone");
    EXPECT_TRUE(manager->IsMicrophoneRecording(driver));
    Render(kRate / 2);
    EXPECT_GE(manager->GetMicrophonePosition(driver), unsigned(kRate / 2) - 4096);
    Render(kRate);
    EXPECT_FALSE(manager->IsMicrophoneRecording(driver));  // one second, no loop

    AudioSource& source = MakeSource(clip);
    source.Play();
    const std::vector<float> out = Render(16384);
    EXPECT_NEAR(600.0, ZeroCrossingFrequency(out, 0, kRate, 1024), 1.0);
    EXPECT_NEAR(0.5 * kCentre / std::sqrt(2.0), Rms(out, 0, 1024), 0.003);
}

// Without the right every entry answers nothing and changes nothing; bad lengths and rates are
// refused with their errors.
TEST_F(AudioMicrophoneTest, WithoutTheRightOrWithBadValuesNothingRecords)
{
    const int id = manager->StartMicrophone(0, true, 1, kRate);
    ASSERT_NE(id, 0);
    clips.push_back(id);
    GetUserAuthorizationManager().SetGrantedModes(UserAuthorizationManager::kInitialGrants & ~kMicrophoneRight);
    EXPECT_TRUE(manager->GetMicrophoneDevices().empty());
    EXPECT_EQ(manager->StartMicrophone(0, true, 1, kRate), 0);
    EXPECT_FALSE(manager->IsMicrophoneRecording(0));
    EXPECT_EQ(manager->GetMicrophonePosition(0), 0u);
    int low = -1, high = -1;
    manager->GetMicrophoneDeviceCaps(0, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    manager->EndMicrophone(0);
    GetUserAuthorizationManager().SetGrantedModes(UserAuthorizationManager::kInitialGrants);
    EXPECT_TRUE(manager->IsMicrophoneRecording(0));  // the refused end stopped nothing
    manager->EndMicrophone(0);
    EXPECT_FALSE(manager->IsMicrophoneRecording(0));

    ConsoleOutput console;
    EXPECT_EQ(manager->StartMicrophone(0, false, 0, kRate), 0);
    EXPECT_EQ(manager->StartMicrophone(0, false, 1, 0), 0);
    EXPECT_TRUE(console.Contains("Length of the recording must be greater than zero (0)")) << console.Text();
    EXPECT_TRUE(console.Contains("Frequency must be greater than zero (0)")) << console.Text();
}

// The recordings through a real capture device (the file device of CaptureFileDevice) run in a
// process of their own, since the output library takes its drivers once per process: the test
// below writes the device's files and runs this binary again with only these cases selected.
constexpr char kCaptureProcess[] = "VEZER_CAPTURE_PROCESS";
constexpr double kToneFrequency = 440.0;
constexpr int kTonePeak = 12000;

class AudioCaptureDeviceTest : public AudioWorldTest
{
protected:
    void SetUp() override
    {
        if (std::getenv(kCaptureProcess) == nullptr)
            GTEST_SKIP() << "runs in the capture device's process";
        AudioWorldTest::SetUp();
    }
    void TearDown() override
    {
        if (std::getenv(kCaptureProcess) == nullptr)
            return;
        AudioWorldTest::TearDown();
        GetUserAuthorizationManager().Reset();
    }
    AudioClip* Clip(int id)
    {
        clips.push_back(id);
        return dynamic_cast<AudioClip*>(FindObjectByInstanceID(id));
    }
    // The clip's samples as a stereo buffer of the mono values (for the measures).
    std::vector<float> Samples(AudioClip& clip)
    {
        std::vector<float> mono(clip.GetSamples());
        clip.GetData(mono.data(), int(mono.size()), 0);
        std::vector<float> stereo;
        for (float v : mono)
            stereo.insert(stereo.end(), {v, v});
        return stereo;
    }
};

// The device list is the library's capture devices; the right gates it.
TEST_F(AudioCaptureDeviceTest, ListsTheCaptureDevicesOnlyWithTheRight)
{
    const std::vector<std::string> devices = manager->GetMicrophoneDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(std::count(devices.begin(), devices.end(), "File"), 0);
    int low = 0, high = 0;
    manager->GetMicrophoneDeviceCaps(manager->FindMicrophoneDevice(devices[0]), &low, &high);
    EXPECT_EQ(low, 8000);
    EXPECT_EQ(high, 48000);
    GetUserAuthorizationManager().SetGrantedModes(UserAuthorizationManager::kInitialGrants & ~kMicrophoneRight);
    EXPECT_TRUE(manager->GetMicrophoneDevices().empty());
    EXPECT_EQ(manager->StartMicrophone(0, false, 1, kRate), 0);
}

// Without loop the device fills the clip once and stops: the file's tone is in GetData, in the
// 16-bit format the device's caps choose.
TEST_F(AudioCaptureDeviceTest, ARecordWithoutLoopHoldsTheToneAndStopsAtItsEnd)
{
    const int driver = manager->FindMicrophoneDevice(manager->GetMicrophoneDevices().at(0));
    AudioClip* clip = Clip(manager->StartMicrophone(driver, false, 1, kRate));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFormat(), SoundKit::kFormatPCM16);
    EXPECT_EQ(clip->GetSamples(), unsigned(kRate));
    for (int block = 0; block < 200 && manager->IsMicrophoneRecording(driver); ++block)
        Render(1024);
    EXPECT_FALSE(manager->IsMicrophoneRecording(driver));
    EXPECT_EQ(manager->GetMicrophonePosition(driver), unsigned(kRate));
    const std::vector<float> samples = Samples(*clip);
    EXPECT_NEAR(kToneFrequency, ZeroCrossingFrequency(samples, 0, kRate), 1.0);
    EXPECT_NEAR(kTonePeak / 32768.0, Peak(samples, 0), 2.0 / 32768.0);
}

// With loop the record position wraps and the recording goes on until it is ended.
TEST_F(AudioCaptureDeviceTest, ALoopingRecordWrapsUntilItIsEnded)
{
    const int driver = 0;
    AudioClip* clip = Clip(manager->StartMicrophone(driver, true, 2, kRate));
    ASSERT_NE(clip, nullptr);
    unsigned int last = 0;
    bool wrapped = false;
    for (int block = 0; block < 200 && !wrapped; ++block)
    {
        Render(1024);
        const unsigned int position = manager->GetMicrophonePosition(driver);
        wrapped = position < last;
        last = position;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(manager->IsMicrophoneRecording(driver));
    EXPECT_NEAR(kToneFrequency, ZeroCrossingFrequency(Samples(*clip), 0, kRate), 1.0);
    manager->EndMicrophone(driver);
    EXPECT_FALSE(manager->IsMicrophoneRecording(driver));
}

TEST(AudioCaptureDevice, RecordsThroughARealCaptureDevice)
{
    TemporaryFolder folder("capture");
    ASSERT_FALSE(folder.Path().empty());
    const std::string raw = folder.Path() + "/tone.raw";
    ASSERT_TRUE(WriteBytes(raw, CaptureFileDevice::MakeRawTone(kToneFrequency, kTonePeak, 44100, 44100 * 10)));
    ASSERT_TRUE(CaptureFileDevice::Write(folder.Path(), raw));
    const std::string log = folder.Path() + "/run.log";
    const pid_t child = fork();
    if (child == 0)
    {
        for (const std::string& variable : CaptureFileDevice::Environment(folder.Path()))
            putenv(strdup(variable.c_str()));
        setenv(kCaptureProcess, "1", 1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        char program[] = "/proc/self/exe";
        std::string filter = "--gtest_filter=AudioCaptureDeviceTest.*";
        char* arguments[] = {program, filter.data(), nullptr};
        execv(program, arguments);
        _exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::vector<unsigned char> output = ReadBytes(log);
    const std::string text(output.begin(), output.end());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 3 tests"), std::string::npos) << text;
}
} // namespace
