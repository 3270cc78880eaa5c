// The data builder's audio: clip descriptions from WAV, Ogg and MP3 files probed for their type
// and format, streamed clips whose bytes go into the level's streamed resource file, bad files and
// keys refused; the audio manager written with its defaults and the description's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/SoundMeasure.h"
#include "DataBuilderTestSupport.h"
#include "External/Sound/SoundKit.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Keeps a second folder, m_Source, with the sound files that descriptions name, beside the output
// folder m_Folder. Tests build from it and either look at m_Result.errors or load the clips back
// and compare them with the source bytes.
class DataBuilderAudioTest : public DataBuilderFolderTest
{
protected:
    DataBuilderAudioTest() : DataBuilderFolderTest("databuilder_audio_") {}

    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    // The base goes first because m_Source is derived from m_Folder. A fatal failure in here makes
    // the framework skip the test body, so tests may rely on the three tone files.
    void SetUp() override
    {
        DataBuilderFolderTest::SetUp();
        m_Source = m_Folder + "_source";
        // Removes what a run that ended early may have left under the same name.
        DeletePathRecursively(m_Source);
        ASSERT_TRUE(MakeDirectories(m_Source));
        const std::string wav = m_Source + "/tone.wav";
        ASSERT_TRUE(SoundTest::WriteBytes(wav, SoundTest::MakeToneWav(441.0, 0.5, 44100, 22050, 1)));
        // Both encoded files are made from tone.wav, so it must be written before; the tests read
        // the results as tone.ogg and tone.mp3.
        ASSERT_FALSE(SoundTest::EncodeWav(wav, "ogg").empty());
        ASSERT_FALSE(SoundTest::EncodeWav(wav, "mp3").empty());
    }

    // The source folder lies outside m_Folder, so it is deleted separately here.
    void TearDown() override
    {
        DataBuilderFolderTest::TearDown();
        DeletePathRecursively(m_Source);
    }

    // Passing m_Source makes it the place where a name such as "tone.wav" is looked up; the errors
    // for unreadable files show that joined path.
    bool Build(const std::string& description)
    {
        m_Result = DataBuildResult();
        return BuildDataFolder(description, m_Folder, m_Result, m_Source);
    }

    // Takes the inside of the asset list, with several assets joined by commas, and puts them in a
    // single level without game objects.
    bool BuildAssets(const std::string& assets) { return Build(R"({ "levels": [ { "assets": [ )" + assets + " ] } ] }"); }

    // Call after a successful Build, whose file list it remaps. The list includes the streamed
    // resource file when there is one.
    void OpenBuiltFolder()
    {
        InitPersistentManager(2);
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    }

    // The level's shared assets' clips in file order.
    std::vector<AudioClip*> LoadClips()
    {
        // The folder is opened here, so a test calls LoadClips straight after building.
        OpenBuiltFolder();
        std::vector<AudioClip*> clips;
        SerializedFile* file = GetPersistentManager().GetStreamByName("sharedassets0.assets");
        // A missing file gives an empty list, which the caller's size check then reports.
        if (file == nullptr)
            return clips;
        // The class id in the table decides what is loaded, so other objects stay untouched. A
        // clip that fails to load is still added, as null, which keeps the positions of the others
        // in line with the description.
        for (const ObjectTableEntry& entry : file->GetObjectTable())
            if (entry.classId == kClassAudioClip)
                clips.push_back(dynamic_cast<AudioClip*>(
                    DereferencePPtr(GetPersistentManager().FindLoadedObjectId("sharedassets0.assets", entry.pathId))));
        return clips;
    }

    std::string m_Source;
    DataBuildResult m_Result;
};

// audio is a complete JSON value. extra is appended directly behind it and must therefore begin
// with its own comma, as in the row that adds "fields".
std::string Clip(const std::string& name, const std::string& audio, const std::string& extra = "")
{
    return R"({ "class": "AudioClip", "name": ")" + name + R"(", "audio": )" + audio + extra + " }";
}
} // namespace

TEST_F(DataBuilderAudioTest, ClipsOfEachFileKindKeepTheirBytesTypeAndLoadTypeAndStreamedOnesLieInTheResourceFile)
{
    // The first clip names only its file, so it shows the values of omitted keys: load type 0, 3D
    // on and hardware off. Two clips are streamed, so the resource file has to hold two separate
    // byte ranges.
    ASSERT_TRUE(BuildAssets(Clip("wave", R"({ "file": "tone.wav" })") + "," +
                            Clip("vorbis", R"({ "file": "tone.ogg", "loadType": 1, "3D": false })") + "," +
                            Clip("mpeg", R"({ "file": "tone.mp3", "loadType": 2, "hardware": true })") + "," +
                            Clip("streamedWave", R"({ "file": "tone.wav", "loadType": 2 })")))
        << testing::PrintToString(m_Result.errors);
    EXPECT_NE(std::find(m_Result.files.begin(), m_Result.files.end(), "sharedassets0.assets.resS"), m_Result.files.end());

    const std::vector<unsigned char> wav = SoundTest::ReadBytes(m_Source + "/tone.wav");
    const std::vector<unsigned char> ogg = SoundTest::ReadBytes(m_Source + "/tone.ogg");
    const std::vector<unsigned char> mp3 = SoundTest::ReadBytes(m_Source + "/tone.mp3");
    const std::vector<unsigned char> streamed = SoundTest::ReadBytes(m_Folder + "/sharedassets0.assets.resS");
    std::vector<AudioClip*> clips = LoadClips();
    ASSERT_EQ(clips.size(), 4u);
    // The comparison loop dereferences each entry, so a null has to end the test before it.
    for (AudioClip* clip : clips)
        ASSERT_NE(clip, nullptr);

    // The rows follow the order of the clips in the description, because they are matched by
    // index. bytes points at the vectors read above, which must outlive the table.
    struct Expected
    {
        const char* name;
        int type, format, loadType;
        bool is3D, hardware;
        const std::vector<unsigned char>* bytes;
    } const expected[] = {
        {"wave", SoundKit::kSoundTypeWAV, SoundKit::kFormatPCM16, 0, true, false, &wav},
        {"vorbis", SoundKit::kSoundTypeOggVorbis, SoundKit::kFormatPCM16, 1, false, false, &ogg},
        {"mpeg", SoundKit::kSoundTypeMPEG, SoundKit::kFormatPCM16, 2, true, true, &mp3},
        {"streamedWave", SoundKit::kSoundTypeWAV, SoundKit::kFormatPCM16, 2, true, false, &wav},
    };
    for (size_t i = 0; i < clips.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const AudioClip& clip = *clips[i];
        EXPECT_STREQ(clip.GetName(), expected[i].name);
        EXPECT_EQ(clip.GetType(), expected[i].type);
        EXPECT_EQ(clip.GetFormat(), expected[i].format);
        EXPECT_EQ(clip.GetLoadType(), expected[i].loadType);
        EXPECT_EQ(clip.Is3D(), expected[i].is3D);
        EXPECT_EQ(clip.GetUseHardware(), expected[i].hardware);
        // Load types 0 and 1 keep the file's bytes in the object and name no resource file; only
        // the two rows with load type 2 go on past this block.
        if (expected[i].loadType != AudioClip::kStreamFromDisc)
        {
            EXPECT_TRUE(clip.GetResourcePath().empty());
            // With both ends given, std::equal also compares the lengths, so missing or additional
            // bytes fail too.
            EXPECT_TRUE(std::equal(clip.GetAudioData().begin(), clip.GetAudioData().end(), expected[i].bytes->begin(),
                                   expected[i].bytes->end()));
            continue;
        }
        // Streamed: no bytes in the object; the resource file holds them at the stored offset.
        EXPECT_TRUE(clip.GetAudioData().empty());
        EXPECT_EQ(clip.GetResourcePath(), m_Folder + "/sharedassets0.assets.resS");
        ASSERT_EQ(clip.GetResourceSize(), expected[i].bytes->size());
        // Must be fatal and come before the comparison below, which reads from streamed without an
        // end of its own. The offset is widened to size_t so that the sum is not formed in a
        // narrower type.
        ASSERT_LE(size_t(clip.GetResourceOffset()) + clip.GetResourceSize(), streamed.size());
        EXPECT_TRUE(std::equal(expected[i].bytes->begin(), expected[i].bytes->end(), streamed.begin() + clip.GetResourceOffset()));
    }
}

TEST_F(DataBuilderAudioTest, BadAudioDescriptionsAreErrorsNamingTheKeyAndWriteNothing)
{
    // WAV bytes under an .ogg name: the expected error says what the content is, so the type is
    // taken from the bytes and then held against the extension.
    ASSERT_TRUE(SoundTest::WriteBytes(m_Source + "/wave.ogg", SoundTest::ReadBytes(m_Source + "/tone.wav")));
    ASSERT_TRUE(SoundTest::WriteBytes(m_Source + "/empty.wav", SoundTest::MakeToneWav(441.0, 0.5, 44100, 0, 1)));
    // An MPEG audio frame starts with the byte 0xFF, which never occurs in a run of 0x55, so no
    // frame can be found.
    ASSERT_TRUE(SoundTest::WriteBytes(m_Source + "/noise.mp3", std::vector<unsigned char>(300, 0x55)));
    const struct
    {
        // Holds the whole asset and not only its audio value, because one row needs another class
        // and one needs "fields".
        std::string asset;
        std::string error;
    } cases[] = {
        {Clip("a", R"({ "file": "missing.wav" })"), "levels[0].assets[0].audio.file: '" + m_Source + "/missing.wav' could not be read"},
        {Clip("a", R"({ "file": "tone.flac" })"), "levels[0].assets[0].audio.file: 'tone.flac' is not a .ogg, .wav or .mp3 file"},
        {Clip("a", R"({ "file": "wave.ogg" })"),
         "levels[0].assets[0].audio.file: '" + m_Source + "/wave.ogg' is a WAV file, not an Ogg Vorbis file its extension names"},
        {Clip("a", R"({ "file": "noise.mp3" })"),
         "levels[0].assets[0].audio.file: '" + m_Source + "/noise.mp3' is no sound file the engine reads, not an MPEG audio file its extension names"},
        {Clip("a", R"({ "file": "empty.wav" })"), "levels[0].assets[0].audio.file: '" + m_Source + "/empty.wav' holds no sound"},
        {Clip("a", R"({ "file": "tone.wav", "loadType": 3 })"),
         "levels[0].assets[0].audio.loadType: 3 is not a load type: expected 0 (decompress on load), 1 (compressed in memory) or 2 (streamed)"},
        {Clip("a", R"({ "file": "tone.wav", "3D": 1 })"), "levels[0].assets[0].audio.3D: expected true or false"},
        {Clip("a", R"({ "file": "tone.wav", "loop": true })"),
         "levels[0].assets[0].audio.loop: not a key of an audio description (\"file\", \"loadType\", \"3D\", \"hardware\")"},
        {Clip("a", R"({ "file": "tone.wav" })", R"(, "fields": { "m_Type": 2 })"),
         "levels[0].assets[0].fields.m_Type: the audio description decides this field"},
        {R"({ "class": "Texture2D", "audio": { "file": "tone.wav" } })", "levels[0].assets[0].audio: only an AudioClip takes an audio description"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asset);
        EXPECT_FALSE(BuildAssets(c.asset));
        // The error may stand anywhere in the list, so other errors beside it do not fail the row.
        EXPECT_NE(std::find(m_Result.errors.begin(), m_Result.errors.end(), c.error), m_Result.errors.end())
            << testing::PrintToString(m_Result.errors);
        // Each build in this test is refused, so a mainData in the folder could only have been
        // written by a refused one.
        EXPECT_FALSE(IsRegularFile(m_Folder + "/mainData"));
    }
}

TEST_F(DataBuilderAudioTest, TheAudioManagerIsWrittenWithItsDefaultsAndTheDescribedValues)
{
    // The first pass reads the defaults, the second the described values. Each described number
    // differs from its default, for instance speaker mode 1 against 2 and buffer size 512 against
    // 0, so a value that was ignored would show.
    for (const bool described : {false, true})
    {
        SCOPED_TRACE(described);
        // Both texts end with a comma because "levels" follows them in the same object.
        const std::string managers =
            described ? R"("managers": { "AudioManager": { "m_Volume": 0.25, "Rolloff Scale": 2, "Doppler Factor": 0.5, "Default Speaker Mode": 1, "m_DSPBufferSize": 512, "m_DisableAudio": true } },)"
                      : R"("managers": { "AudioManager": { "m_DisableAudio": true } },)";
        ASSERT_TRUE(Build("{ " + managers + R"( "levels": [ {} ] })")) << testing::PrintToString(m_Result.errors);
        OpenBuiltFolder();
        // Slots count from 0 and path ids from 1, so the manager in slot n is object n + 1 of
        // mainData.
        auto* manager = dynamic_cast<AudioManager*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", kAudioManagerSlot + 1)));
        ASSERT_NE(manager, nullptr);
        EXPECT_FLOAT_EQ(manager->GetVolume(), described ? 0.25f : 1.0f);
        EXPECT_FLOAT_EQ(manager->GetRolloffScale(), described ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(manager->GetDopplerFactor(), described ? 0.5f : 1.0f);
        EXPECT_EQ(manager->GetSpeakerMode(), described ? 1 : 2);
        EXPECT_EQ(manager->GetDSPBufferSizeSetting(), described ? 512 : 0);
        EXPECT_TRUE(manager->IsAudioDisabled());
        // Resets the fixture by hand so that the next pass builds into a fresh folder. SetUp also
        // runs after the last pass, which leaves the fixture in the state the framework's own
        // TearDown expects.
        TearDown();
        SetUp();
    }
}
