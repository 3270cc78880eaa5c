// Clips from web downloads: the web-file callbacks over a download still arriving, real-time
// streams that play what has arrived and wait in silence for the rest, whole-file clips that wait
// for the whole download, the types a URL gives and refuses, and damaged downloads.
#include "AudioTestSupport.h"

#include <unistd.h>

#include <cstdio>

#include "Common/ConsoleOutput.h"
#include "Common/GrowingDownload.h"
#include "Common/TemporaryFolder.h"

using namespace SoundTest;

namespace
{
std::vector<unsigned char> Pattern(size_t count, size_t from = 0)
{
    std::vector<unsigned char> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>((from + i) * 7);
    return bytes;
}

struct OpenFile
{
    void* handle = nullptr;
    void* record = nullptr;
    unsigned int size = 0;
    SoundKit::Result opened = SoundKit::kOK;

    explicit OpenFile(AudioWebStream& download)
    {
        opened = WebFileOpen(reinterpret_cast<const char*>(&download), 0, &size, &handle, &record);
    }
    ~OpenFile()
    {
        if (opened == SoundKit::kOK)
            WebFileClose(handle, record);
    }
    // Reads count bytes: the answer, and the bytes copied in got.
    SoundKit::Result Read(unsigned int count, std::vector<unsigned char>& got)
    {
        got.assign(count, 0);
        unsigned int read = 0;
        const SoundKit::Result result = WebFileRead(handle, got.data(), count, &read, record);
        got.resize(read);
        return result;
    }
    SoundKit::Result Seek(unsigned int position) { return WebFileSeek(handle, position, record); }
};

// The callbacks on a download of 1,000 bytes of which 100 have arrived: full reads, short reads
// while more can come (not ready), reads past what arrived, seeks, the end once it is known,
// null handles.
TEST(WebFileCallbacks, AnswerByWhatHasArrivedAndWhatIsKnownOfTheEnd)
{
    GrowingDownload empty("http://127.0.0.1/a.wav", 1000);
    unsigned int size = 0;
    void* handle = nullptr;
    void* record = nullptr;
    EXPECT_EQ(WebFileOpen(nullptr, 0, &size, &handle, &record), SoundKit::kErrInvalidParam);
    EXPECT_EQ(OpenFile(empty).opened, SoundKit::kErrNotReady);

    GrowingDownload download("http://127.0.0.1/a.wav", 1000);
    const std::vector<unsigned char> all = Pattern(1000);
    download.Append(all.data(), 100);
    OpenFile file(download);
    ASSERT_EQ(file.opened, SoundKit::kOK);
    EXPECT_EQ(file.size, 1000u);
    EXPECT_EQ(file.handle, static_cast<void*>(&download));

    std::vector<unsigned char> got;
    EXPECT_EQ(file.Read(40, got), SoundKit::kOK);
    EXPECT_EQ(got, Pattern(40));
    EXPECT_EQ(file.Read(100, got), SoundKit::kErrNotReady);  // 60 copied, the rest late
    EXPECT_EQ(got, Pattern(60, 40));
    EXPECT_EQ(file.Read(10, got), SoundKit::kErrNotReady);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(file.Seek(500), SoundKit::kOK);
    EXPECT_EQ(file.Read(10, got), SoundKit::kErrNotReady);  // the position is past what arrived
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(file.Seek(1001), SoundKit::kErrFileCouldNotSeek);
    download.realTime = true;
    EXPECT_EQ(file.Seek(0), SoundKit::kErrFileCouldNotSeek);
    download.realTime = false;

    download.Append(all.data() + 100, 900);
    EXPECT_EQ(file.Seek(990), SoundKit::kOK);
    EXPECT_EQ(file.Read(100, got), SoundKit::kErrFileEOF);  // the file's size is reached
    EXPECT_EQ(got, Pattern(10, 990));

    unsigned int read = 0;
    EXPECT_EQ(WebFileRead(nullptr, got.data(), 1, &read, file.record), SoundKit::kErrInvalidParam);
    EXPECT_EQ(WebFileSeek(nullptr, 0, file.record), SoundKit::kErrInvalidParam);
    EXPECT_EQ(WebFileClose(nullptr, nullptr), SoundKit::kErrInvalidParam);
}

// Without a known length the size is unknown and a short read is late until the transfer ends; a
// transfer that ended early ends the file where it stopped.
TEST(WebFileCallbacks, AnUnknownOrCutOffLengthEndsWhenTheTransferEnds)
{
    const std::vector<unsigned char> bytes = Pattern(100);
    GrowingDownload unknown("http://127.0.0.1/a.mp3", 0);
    unknown.Append(bytes.data(), bytes.size());
    OpenFile file(unknown);
    ASSERT_EQ(file.opened, SoundKit::kOK);
    EXPECT_EQ(file.size, 0xFFFFFFFFu);
    std::vector<unsigned char> got;
    EXPECT_EQ(file.Read(200, got), SoundKit::kErrNotReady);
    EXPECT_EQ(got.size(), 100u);
    unknown.Finish();
    EXPECT_EQ(file.Read(10, got), SoundKit::kErrFileEOF);

    GrowingDownload cut("http://127.0.0.1/a.mp3", 1000);
    cut.Append(bytes.data(), bytes.size());
    cut.Finish();
    OpenFile cutFile(cut);
    EXPECT_EQ(cutFile.size, 100u);
    EXPECT_EQ(cutFile.Read(200, got), SoundKit::kErrFileEOF);
    EXPECT_EQ(got.size(), 100u);
}

class AudioWebClipTest : public AudioWorldTest
{
protected:
    // A clip of the download (which the clip then owns).
    AudioClip& WebClip(GrowingDownload* download, bool realTime, int type = 0, bool* accepted = nullptr)
    {
        auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
        clip->Reset();
        clip->Set3D(false);
        clips.push_back(clip->GetInstanceID());
        const bool ok = clip->InitFromWeb(std::unique_ptr<AudioWebStream>(download), realTime, type);
        if (accepted != nullptr)
            *accepted = ok;
        else
            EXPECT_TRUE(ok);
        return *clip;
    }
    // The encoded file of a 1 s 440 Hz tone at amplitude 0.5 ("wav" or "mp3").
    std::vector<unsigned char> ToneFile(const std::string& extension)
    {
        const std::string wav = m_Folder.Path() + "/tone.wav";
        WriteBytes(wav, MakeToneWav(440.0, 0.5, kRate, kRate));
        if (extension == "wav")
            return ReadBytes(wav);
        const std::string encoded = EncodeWav(wav, extension);
        EXPECT_FALSE(encoded.empty()) << "the " << extension << " encoder failed";
        return ReadBytes(encoded);
    }

    TemporaryFolder m_Folder{"webclip"};
};

// A real-time clip plays the bytes that have arrived, plays silence while the rest is late (still
// playing), goes on when it comes, and ends at the end of the file once the transfer is done.
TEST_F(AudioWebClipTest, ARealTimeClipStreamsWhatArrivesAndWaitsInSilenceForTheRest)
{
    for (const char* extension : {"wav", "mp3"})
    {
        SCOPED_TRACE(extension);
        const std::vector<unsigned char> file = ToneFile(extension);
        ASSERT_FALSE(file.empty());
        auto* download = new GrowingDownload(std::string("http://127.0.0.1/tone.") + extension, file.size());
        const size_t half = file.size() / 2;
        download->Append(file.data(), half);
        AudioClip& clip = WebClip(download, true);
        EXPECT_TRUE(download->realTime);
        ASSERT_TRUE(clip.GetIsReadyToPlay());
        AudioSource& source = MakeSource(&clip);
        source.Play();
        // Half the file is about half a second: heard, then silence to the end of this render.
        const std::vector<float> first = Render(kRate);
        EXPECT_NEAR(0.5 * kCentre, ToneAmplitude(first, 0, kRate, 440.0, 4096, kRate / 3), 0.03);
        EXPECT_LT(Peak(first, 0, kRate * 3 / 4, kRate), 1e-4);
        EXPECT_TRUE(source.IsPlaying());
        // The rest arrives: the tone goes on for the other half second, then the clip ends.
        download->Append(file.data() + half, file.size() - half);
        download->Finish();
        const std::vector<float> second = Render(kRate);
        EXPECT_NEAR(0.5 * kCentre, ToneAmplitude(second, 0, kRate, 440.0, 2048, kRate / 3), 0.03);
        EXPECT_LT(Peak(second, 0, kRate * 3 / 4, kRate), 1e-4);
        Render(1024);
        EXPECT_FALSE(source.IsPlaying());
    }
}

// A whole-file clip waits for the whole download: not ready at 99 %, decoded whole at 100 %.
TEST_F(AudioWebClipTest, AWholeFileClipIsReadyOnlyWhenTheDownloadIsComplete)
{
    const std::vector<unsigned char> file = ToneFile("mp3");
    ASSERT_FALSE(file.empty());
    auto* download = new GrowingDownload("http://127.0.0.1/tone.mp3", file.size() * 100 / 99);
    download->Append(file.data(), file.size());
    AudioClip& clip = WebClip(download, false);
    EXPECT_FALSE(clip.GetIsReadyToPlay());
    EXPECT_EQ(clip.GetSamples(), 0u);
    download->SetExpected(file.size());
    ASSERT_TRUE(clip.GetIsReadyToPlay());
    EXPECT_GE(clip.GetSamples(), unsigned(kRate));
    std::vector<float> mono(clip.GetSamples());
    ASSERT_TRUE(clip.GetData(mono.data(), int(mono.size()), 0));
    std::vector<float> stereo;
    for (float v : mono)
        stereo.insert(stereo.end(), {v, v});
    EXPECT_NEAR(440.0, ZeroCrossingFrequency(stereo, 0, kRate, 4096, kRate - 4096), 1.0);
}

// The type from the URL's extension in any case, and the refusals with their errors.
TEST_F(AudioWebClipTest, TheURLGivesTheTypeOrTheRefusal)
{
    struct Case
    {
        const char* url;
        bool realTime;
        int type;
        bool accepted;
        int clipType;
        const char* error;
    } cases[] = {
        {"http://127.0.0.1/a/TONE.MP3?x=1", true, 0, true, SoundKit::kSoundTypeMPEG, nullptr},
        {"http://127.0.0.1/a/tone", false, 0, false, 0,
         "Unable to determine the audio type from the URL (http://127.0.0.1/a/tone) . Please specify the type."},
        {"http://127.0.0.1/song.xm", true, 0, false, 0,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play."},
        {"http://127.0.0.1/song.xm", false, 0, true, SoundKit::kSoundTypeXM, nullptr},
        {"http://127.0.0.1/music.OGG", true, 0, false, 0, "Streaming of 'ogg' on this platform is not supported"},
        {"http://127.0.0.1/music.wav", false, SoundKit::kSoundTypeOggVorbis, false, 0,
         "Streaming of 'wav' on this platform is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        ConsoleOutput console;
        bool accepted = false;
        AudioClip& clip = WebClip(new GrowingDownload(c.url, 100), c.realTime, c.type, &accepted);
        EXPECT_EQ(accepted, c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(clip.GetType(), c.clipType);
        }
        if (c.error != nullptr)
        {
            EXPECT_TRUE(console.Contains(c.error)) << console.Text();
        }
    }
    for (const auto& [extension, supported] :
         std::vector<std::pair<std::string, bool>>{{"mp3", true}, {"WAV", true}, {"xm", true}, {"ogg", false}, {"OGG", false}, {"txt", false}, {"", false}})
        EXPECT_EQ(IsSupportedAudioExtension(extension), supported) << extension;
}

// A damaged download gives a silent clip and one error naming the URL.
TEST_F(AudioWebClipTest, ADamagedDownloadGivesASilentClipAndOneErrorNamingTheURL)
{
    std::vector<unsigned char> file = ToneFile("wav");
    std::memcpy(file.data() + 20, "\xFF\xFF\xFF\xFF", 4);  // no PCM format tag
    for (bool realTime : {false, true})
    {
        auto* download = new GrowingDownload("http://127.0.0.1/broken.wav", file.size());
        download->Append(file.data(), file.size());
        download->Finish();
        ConsoleOutput console;
        AudioClip& clip = WebClip(download, realTime);
        EXPECT_FALSE(clip.GetIsReadyToPlay());
        EXPECT_FALSE(clip.GetIsReadyToPlay());
        AudioSource& source = MakeSource(&clip);
        source.Play();
        EXPECT_LT(Peak(Render(4096), 0), 1e-6);
        const std::string text = console.Text();
        const std::string line = "The audio clip from http://127.0.0.1/broken.wav could not be read";
        EXPECT_NE(text.find(line), std::string::npos) << text;
        EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
    }
}
} // namespace
