#include "AudioTestSupport.h"

#include <cmath>
#include <unistd.h>

#include "Common/ConsoleOutput.h"
#include "Runtime/Utilities/File.h"

using namespace SoundTest;

namespace
{

// WAV, Ogg and MP3 fixtures of one 441 Hz tone (amplitude 0.5, 2 s), encoded at test time.
class AudioClipFileTest : public AudioWorldTest
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = testing::TempDir() + "audio_clip_files_" + std::to_string(getpid());
        DeletePathRecursively(s_Folder);
        MakeDirectories(s_Folder);
        const std::string wav = s_Folder + "/tone.wav";
        WriteBytes(wav, MakeToneWav(441.0, 0.5, kRate, kRate * 2));
        EncodeWav(wav, "ogg");
        EncodeWav(wav, "mp3");
    }
    static void TearDownTestSuite() { DeletePathRecursively(s_Folder); }

    static std::vector<unsigned char> Fixture(const char* extension) { return ReadBytes(s_Folder + "/tone." + extension); }

    // A clip whose bytes lie in a resource file after a prefix of other bytes.
    AudioClip& MakeStreamedClip(const std::vector<unsigned char>& file, uint32_t prefix, uint32_t size, const char* name = "streamed")
    {
        const std::string path = s_Folder + "/" + name + ".resS";
        std::vector<unsigned char> resource(prefix, 0xA5);
        resource.insert(resource.end(), file.begin(), file.end());
        WriteBytes(path, resource);
        auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
        clip->SetName(name);
        clip->Set3D(false);
        clip->SetLoadType(AudioClip::kStreamFromDisc);
        clip->SetStreamedResource(path, prefix, size);
        clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
        clips.push_back(clip->GetInstanceID());
        return *clip;
    }

    static std::string s_Folder;
};
std::string AudioClipFileTest::s_Folder;

// Each decoder with each load type plays the tone at its level and pitch, with the length of the
// file (the lossy codecs within their padding).
TEST_F(AudioClipFileTest, EachFileKindPlaysItsToneWithEveryLoadType)
{
    // The MP3 encoder's file holds the tone at 95% (its own decoder reads it so too).
    struct Kind
    {
        const char* extension;
        int type;
        double level, levelTolerance;
    } const kinds[] = {{"wav", SoundKit::kSoundTypeWAV, 1.0, 0.002}, {"ogg", SoundKit::kSoundTypeOggVorbis, 1.0, 0.01},
                       {"mp3", SoundKit::kSoundTypeMPEG, 0.95, 0.01}};
    for (const Kind& kind : kinds)
        for (int loadType : {AudioClip::kDecompressOnLoad, AudioClip::kCompressedInMemory, AudioClip::kStreamFromDisc})
        {
            SCOPED_TRACE(std::string(kind.extension) + " load type " + std::to_string(loadType));
            const std::vector<unsigned char> file = Fixture(kind.extension);
            ASSERT_FALSE(file.empty());
            AudioClip& clip = loadType == AudioClip::kStreamFromDisc ? MakeStreamedClip(file, 100, uint32_t(file.size()))
                                                                       : MakeClip(file, false, loadType);
            ASSERT_NE(clip.GetSound(), nullptr);
            EXPECT_EQ(clip.GetType(), kind.type);
            EXPECT_EQ(clip.GetChannels(), 1);
            EXPECT_EQ(clip.GetFrequency(), kRate);
            EXPECT_NEAR(clip.GetLength(), 2.0f, 0.06f);
            // The bytes stay for what decodes as it plays, and go once decoded whole.
            EXPECT_EQ(clip.GetAudioData().empty(), loadType != AudioClip::kCompressedInMemory);
            AudioSource& source = MakeSource(&clip);
            source.Play();
            Render(8192);  // past the codecs' start
            const std::vector<float> out = Render(16384);
            EXPECT_NEAR(kind.level * 0.5 * kCentre / std::sqrt(2.0), Rms(out, 0), kind.levelTolerance);
            EXPECT_NEAR(441.0, ZeroCrossingFrequency(out, 1, kRate), 1.0);
            source.Stop(true);
        }
}

// Two sources playing one Ogg clip kept compressed each get a stream of their own.
TEST_F(AudioClipFileTest, TwoPlaysOfAStreamedClipMixBothStreams)
{
    AudioClip& clip = MakeClip(Fixture("ogg"), false, AudioClip::kCompressedInMemory);
    AudioSource& first = MakeSource(&clip);
    AudioSource& second = MakeSource(&clip);
    first.Play();
    Render(4096);
    second.Play();
    Render(4096);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    // Two copies of the tone, a block apart in phase: the sum is louder than one.
    EXPECT_GT(Rms(Render(8192), 0), 0.5 * kCentre / std::sqrt(2.0) * 1.05);
}

// Bytes that are not what they claim, and a streamed clip whose stored range runs past its file,
// give a silent clip and an error naming it.
TEST_F(AudioClipFileTest, CorruptFilesAndRangesGiveASilentClipAndAnErrorNamingIt)
{
    std::vector<unsigned char> cut = Fixture("ogg");
    cut.resize(40);
    std::vector<unsigned char> noise(4000);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
    const std::vector<unsigned char> wav = Fixture("wav");
    struct Case
    {
        const char* name;
        std::function<AudioClip&()> make;
        const char* error;
    } const cases[] = {
        {"cut", [&]() -> AudioClip& { return MakeClip(cut, false, AudioClip::kDecompressOnLoad, "cut"); }, "The audio clip 'cut' could not be read"},
        {"noise", [&]() -> AudioClip& { return MakeClip(noise, false, AudioClip::kCompressedInMemory, "noise"); }, "The audio clip 'noise' could not be read"},
        {"past", [&]() -> AudioClip& { return MakeStreamedClip(wav, 8, uint32_t(wav.size()) + 1, "past"); },
         "The audio clip 'past' lies outside its resource file"},
        {"empty", [&]() -> AudioClip& { return MakeStreamedClip(wav, 8, 0, "empty"); }, "The audio clip 'empty' lies outside its resource file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConsoleOutput console;
        AudioClip& clip = c.make();
        EXPECT_TRUE(console.Contains(c.error)) << console.Text();
        EXPECT_EQ(clip.GetSound(), nullptr);
        EXPECT_EQ(clip.GetLength(), 0.0f);
        EXPECT_EQ(clip.GetSamples(), 0u);
        AudioSource& source = MakeSource(&clip);
        source.Play();
        EXPECT_EQ(0.0, Peak(Render(2048), 0));
    }
}
} // namespace
