#pragma once

// A video player for plug-ins: loads a video file, plays it (its time is the main run loop's
// clock) to a view, or decodes its frames into GL textures, one texture per shown frame, through
// CMVideoSampling. Only file URLs ("file://" and an absolute path) have frames here; there is no
// video surface, so a view only holds the player. The engine itself makes no player. Main thread;
// texture calls need the main GL context current.

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Vezer/CMVideoSampling.h"
#include "Platform/PlatformMedia.h"
#include "Platform/PlatformView.h"
#include "Runtime/Math/Vector2.h"

// A media time: value / timescale seconds; flags bit 0 says the time is valid.
struct VideoMediaTime
{
    int64_t value;
    int32_t timescale;
    uint32_t flags;
    int64_t epoch;
};
constexpr uint32_t kVideoMediaTimeValid = 1;
// The timescale of every time the player makes (microseconds).
constexpr int32_t kVideoPlayerTimescale = 1000000;
VideoMediaTime VideoMediaTimeFromSeconds(double seconds);
double VideoMediaTimeSeconds(const VideoMediaTime& time);
// -1, 0 or 1 by the times' values in seconds (exact for equal timescales).
int CompareVideoMediaTime(const VideoMediaTime& a, const VideoMediaTime& b);

class VideoPlayer;

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() {}
    virtual void OnPlayerDidFinishPlayingVideo() {}
};

// A view that shows a player (nothing is drawn here).
class VideoPlayerView : public PlatformView
{
public:
    explicit VideoPlayerView(const Rectf& frame) : PlatformView(frame) {}
    ~VideoPlayerView() override { SetPlayer(nullptr); }
    VideoPlayer* GetPlayer() const { return m_Player; }
    void SetPlayer(VideoPlayer* player) { m_Player = player; }

private:
    VideoPlayer* m_Player = nullptr;
};

class VideoPlayer
{
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // True when the main context is OpenGL ES 2 and the URL is a file URL.
    static bool CanPlayToTexture(const std::string& url);

    // False when the text is no URL; otherwise the file is examined on a later run-loop turn and
    // the delegate hears OnPlayerReady once it can play (or an "[prepareAsset]Error: " line is
    // printed).
    bool LoadVideo(const std::string& url);
    bool ReadyToPlay() const { return m_PlayerReady; }
    Vector2f VideoSize() const { return m_VideoSize; }
    VideoMediaTime Duration() const { return m_Duration; }
    // Seconds when the duration is valid, else 0.
    float DurationSeconds() const;

    bool PlayToView(VideoPlayerView* view) { return Play(view); }
    bool PlayToTexture() { return Play(nullptr); }
    bool IsPlaying() const { return m_PlayerReady && m_Rate != 0.0; }
    void Pause();
    void Resume();
    void Rewind() { SeekToTimestamp(VideoMediaTimeFromSeconds(0.0)); }
    void SeekTo(float seconds);
    void SeekToTimestamp(const VideoMediaTime& time);

    // The GL texture of the frame for the player's current time, 0 without frames or at the end.
    uint32_t CurFrameTexture();
    // False when not ready. There is no audio output here; the volume is kept.
    bool SetAudioVolume(float volume);
    float GetAudioVolume() const { return m_Volume; }
    // Back to the state after construction.
    void UnloadPlayer();

    VideoPlayerDelegate* GetDelegate() const { return m_Delegate; }
    void SetDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }

    // The player's current time on the run loop's clock (zero without a player).
    VideoMediaTime CurrentTime() const;

    static void ReportError(const std::string& description, const std::string& failureReason, const char* category);
    static void ReportErrorWithString(const char* text, const char* category);

private:
    bool Play(VideoPlayerView* view);
    void PrepareAsset(const std::string& url, const std::string& path);
    void ItemStatusReady();
    void PrepareReader();
    void SetRate(double rate);
    void ScheduleEnd();
    void CleanupCVTextureCache();
    void CleanupAssetReader();
    void CleanupPlayer();

    VideoPlayerDelegate* m_Delegate = nullptr;
    // The loaded item: its URL and, for a file URL, the file's path and the examined asset.
    std::string m_ItemURL;
    std::string m_ItemPath;
    bool m_HasItem = false;
    bool m_HasPlayer = false;
    std::unique_ptr<PlatformMediaReader> m_Reader;
    bool m_ReaderReading = false;
    std::unique_ptr<PlatformMediaFrame> m_SampleBuffer;
    CMVideoSampling m_VideoSampling{};
    VideoMediaTime m_Duration{};
    VideoMediaTime m_CurTime{};
    VideoMediaTime m_CurFrameTimestamp{};
    VideoMediaTime m_LastFrameTimestamp{};
    Vector2f m_VideoSize{0.0f, 0.0f};
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    float m_Volume = 1.0f;
    // The player's clock: at rate 1 the time is m_TimeAtRun plus the clock since m_ClockAtRun.
    double m_Rate = 0.0;
    double m_TimeAtRun = 0.0;
    double m_ClockAtRun = 0.0;
    // Scheduled work checks that the player lives and that its item and clock did not change.
    std::shared_ptr<int> m_Generation = std::make_shared<int>(0);
};
