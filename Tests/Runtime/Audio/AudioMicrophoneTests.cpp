#include "AudioTestSupport.h"

#include <unistd.h>

#include "Common/ConsoleOutput.h"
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
    ASSERT_EQ(manager->GetMicrophoneDeviceNames(), std::vector<std::string>{"File"});
    const int driver = manager->FindMicrophoneDevice("File");
    const int id = manager->StartMicrophoneRecord(driver, false, 1, kRate);
    ASSERT_NE(id, 0);
    auto* clip = dynamic_cast<AudioClip*>(FindObjectByInstanceID(id));
    ASSERT_NE(clip, nullptr);
    clips.push_back(id);
    EXPECT_STREQ(clip->GetName(), "Microphone");
    EXPECT_TRUE(manager->IsMicrophoneRecording(driver));
    Render(kRate / 2);
    EXPECT_GE(manager->GetMicrophoneRecordPosition(driver), unsigned(kRate / 2) - 4096);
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
    const int id = manager->StartMicrophoneRecord(0, true, 1, kRate);
    ASSERT_NE(id, 0);
    clips.push_back(id);
    GetUserAuthorizationManager().SetGrantedModes(UserAuthorizationManager::kInitialGrants & ~kMicrophoneRight);
    EXPECT_TRUE(manager->GetMicrophoneDeviceNames().empty());
    EXPECT_EQ(manager->StartMicrophoneRecord(0, true, 1, kRate), 0);
    EXPECT_FALSE(manager->IsMicrophoneRecording(0));
    EXPECT_EQ(manager->GetMicrophoneRecordPosition(0), 0u);
    int low = -1, high = -1;
    manager->GetMicrophoneDeviceCaps(0, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    manager->EndMicrophoneRecord(0);
    GetUserAuthorizationManager().SetGrantedModes(UserAuthorizationManager::kInitialGrants);
    EXPECT_TRUE(manager->IsMicrophoneRecording(0));  // the refused end stopped nothing
    manager->EndMicrophoneRecord(0);
    EXPECT_FALSE(manager->IsMicrophoneRecording(0));

    ConsoleOutput console;
    EXPECT_EQ(manager->StartMicrophoneRecord(0, false, 0, kRate), 0);
    EXPECT_EQ(manager->StartMicrophoneRecord(0, false, 1, 0), 0);
    EXPECT_TRUE(console.Contains("Length of the recording must be greater than zero (0)")) << console.Text();
    EXPECT_TRUE(console.Contains("Frequency must be greater than zero (0)")) << console.Text();
}
} // namespace
