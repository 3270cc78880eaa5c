/*
 * Plays a local video either through a view or into a texture, with a clock of its own instead of
 * a system player. LoadVideo posts PrepareAsset to the main run loop, which probes the file and
 * posts a second turn that stores size and duration and tells the delegate that the player is
 * ready; Play does nothing before that. Position is computed from the run loop's clock, and
 * CurFrameTexture decodes frames until it catches up. Posted work holds a weak pointer to
 * m_Generation, and the ready and end callbacks also compare its number, so raising the number
 * cancels them.
 */
#include "Classes/Vezer/VideoPlayer.h"

#include <cmath>
#include <cstdio>

#include "Classes/Vezer/GlesHelper.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformURL.h"
#include "Runtime/Utilities/LogAssert.h"

VideoMediaTime VideoMediaTimeFromSeconds(double seconds)
{
    return VideoMediaTime{int64_t(std::llround(seconds * kVideoPlayerTimescale)), kVideoPlayerTimescale, kVideoMediaTimeValid, 0};
}

double VideoMediaTimeSeconds(const VideoMediaTime& time)
{
    // A cleared time has timescale 0 and reads as 0 seconds instead of dividing by zero.
    return time.timescale != 0 ? double(time.value) / double(time.timescale) : 0.0;
}

int CompareVideoMediaTime(const VideoMediaTime& a, const VideoMediaTime& b)
{
    // Equal timescales compare exactly as integers. Mixed ones go through seconds, which happens
    // after SeekTo, whose times have timescale 1.
    if (a.timescale == b.timescale)
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    const double x = VideoMediaTimeSeconds(a);
    const double y = VideoMediaTimeSeconds(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace
{
// The file path of a file URL ("file://" with an empty or "localhost" host, percent-decoded), or
// an absolute path as is; empty for anything else.
std::string FilePathOfURL(const std::string& url)
{
    if (!url.empty() && url.front() == '/')
        return url;
    const PlatformURL parts = PlatformURL::Split(url);
    if (parts.scheme != "file" || (!parts.host.empty() && parts.host != "localhost"))
        return std::string();
    // The query and fragment are cut off before decoding, so an encoded "%3F" in a file name is
    // not taken for a query. "/a%20b.mp4?x" becomes "/a b.mp4".
    const std::string path = PercentDecode(parts.rest.substr(0, parts.rest.find_first_of("?#")));
    // A decoded zero byte is refused because a C string would end there and name another file.
    return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos ? path : std::string();
}

VideoMediaTime ZeroTime() { return VideoMediaTimeFromSeconds(0.0); }
} // namespace

VideoPlayer::VideoPlayer()
{
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = VideoMediaTime{0, 0, 0, 0};
}

VideoPlayer::~VideoPlayer() { UnloadPlayer(); }

bool VideoPlayer::CanPlayToTexture(const std::string& url) { return IsMainContextGLES2() && !FilePathOfURL(url).empty(); }

void VideoPlayer::ReportError(const std::string& description, const std::string& failureReason, const char* category)
{
    ConsolePrintf("[%s]Error: %s\n", category, description.c_str());
    ConsolePrintf("%s\n", failureReason.c_str());
}

void VideoPlayer::ReportErrorWithString(const char* text, const char* category) { ConsolePrintf("[%s]Error: %s\n", category, text); }

float VideoPlayer::DurationSeconds() const
{
    return (m_Duration.flags & kVideoMediaTimeValid) != 0 ? float(VideoMediaTimeSeconds(m_Duration)) : 0.0f;
}

bool VideoPlayer::LoadVideo(const std::string& url)
{
    const PlatformURL parts = PlatformURL::Split(url);
    if (url.empty() || (parts.scheme.empty() && url.front() != '/'))
        return false;
    // The keys "tracks" and "playable" load asynchronously; the result comes on the main loop.
    const std::string path = FilePathOfURL(url);
    // The lock fails once the player is destroyed, so the callback does not touch a dead object. A
    // true result means only that the load was posted; failures show up later in the console.
    std::weak_ptr<int> alive = m_Generation;
    PlatformRunLoop::Main().PostSource([this, alive, url, path] {
        if (alive.lock() != nullptr)
            PrepareAsset(url, path);
    });
    return true;
}

void VideoPlayer::PrepareAsset(const std::string& url, const std::string& path)
{
    // User name and password are taken out before the address is printed.
    const std::string shown = PlatformURL::Split(url).WithoutUserInfo();
    if (path.empty())
    {
        ReportError("The tracks of " + shown + " cannot be loaded", "Only local video files can be played here.", "prepareAsset");
        return;
    }
    // This reader only probes the file and closes on return; PrepareReader opens another for the
    // frames. That is why duration and size are copied into the callback below.
    PlatformMediaReader asset;
    if (!asset.OpenFile(path))
    {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    // The new item replaces the old one; an existing player is kept and starts again at zero.
    m_ItemURL = url;
    m_ItemPath = path;
    m_HasItem = true;
    // Cancels a ready or end callback still waiting for the previous item.
    ++*m_Generation;
    m_HasPlayer = true;
    m_Rate = 0.0;
    m_TimeAtRun = 0.0;
    m_ItemReady = true;
    const double seconds = asset.GetDuration();
    const Vector2f size(float(asset.GetWidth()), float(asset.GetHeight()));
    // The item's status turns ready on a later turn, with the size and duration.
    std::weak_ptr<int> alive = m_Generation;
    const int expected = *m_Generation;
    PlatformRunLoop::Main().PostSource([this, alive, expected, seconds, size] {
        const std::shared_ptr<int> generation = alive.lock();
        if (generation == nullptr || *generation != expected)
            return;
        m_VideoSize = size;
        // A negative duration means unknown. The cleared time lacks the valid flag, so the
        // position is not clamped, no end is scheduled and DurationSeconds gives 0.
        m_Duration = seconds >= 0.0 ? VideoMediaTimeFromSeconds(seconds) : VideoMediaTime{0, 0, 0, 0};
        m_AssetReady = true;
        ItemStatusReady();
    });
}

void VideoPlayer::ItemStatusReady()
{
    if (m_AssetReady && m_ItemReady)
    {
        // Set before the delegate is called, so that it can call Play from inside OnPlayerReady.
        m_PlayerReady = true;
        if (m_Delegate != nullptr)
            m_Delegate->OnPlayerReady();
    }
}

VideoMediaTime VideoPlayer::CurrentTime() const
{
    if (!m_HasPlayer)
        return ZeroTime();
    // The position is m_TimeAtRun plus the clock time since m_ClockAtRun. Started at 4 s when the
    // clock read 100, it is 6.5 s at 102.5, or 6 s if the video is only 6 s long. The rate counts
    // only as zero or not zero.
    double time = m_TimeAtRun;
    if (m_Rate != 0.0)
        time += PlatformRunLoop::Main().Now() - m_ClockAtRun;
    if ((m_Duration.flags & kVideoMediaTimeValid) != 0 && time > VideoMediaTimeSeconds(m_Duration))
        time = VideoMediaTimeSeconds(m_Duration);
    return VideoMediaTimeFromSeconds(time);
}

void VideoPlayer::SetRate(double rate)
{
    // The position must be taken first, since CurrentTime still needs the old rate and clock
    // start.
    m_TimeAtRun = VideoMediaTimeSeconds(CurrentTime());
    m_ClockAtRun = PlatformRunLoop::Main().Now();
    m_Rate = rate;
    // Drops the end callback of the previous run. It must come before ScheduleEnd, which captures
    // the new number.
    ++*m_Generation;
    if (rate != 0.0)
        ScheduleEnd();
}

void VideoPlayer::ScheduleEnd()
{
    if ((m_Duration.flags & kVideoMediaTimeValid) == 0)
        return;
    // At 4 s into a 10 s video the callback is due in 6 s; at or past the end it is due at once.
    const double left = VideoMediaTimeSeconds(m_Duration) - m_TimeAtRun;
    std::weak_ptr<int> alive = m_Generation;
    const int expected = *m_Generation;
    PlatformRunLoop::Main().PerformAfterDelay(
        [this, alive, expected] {
            const std::shared_ptr<int> generation = alive.lock();
            if (generation == nullptr || *generation != expected)
                return;
            // The clock is stopped exactly at the end before the delegate hears of it, so a
            // delegate that asks for the time gets the full duration.
            m_TimeAtRun = VideoMediaTimeSeconds(m_Duration);
            m_Rate = 0.0;
            if (m_Delegate != nullptr)
                m_Delegate->OnPlayerDidFinishPlayingVideo();
        },
        left > 0.0 ? left : 0.0, kRunLoopCommonModes);
}

bool VideoPlayer::Play(VideoPlayerView* view)
{
    if (!m_PlayerReady)
        return false;
    // With a view, the view is given the player; without one, frames are to be read by
    // CurFrameTexture and need a reader.
    if (view != nullptr)
        view->SetPlayer(this);
    else
        PrepareReader();
    m_CurFrameTimestamp = m_LastFrameTimestamp = ZeroTime();
    SetRate(1.0);
    return true;
}

void VideoPlayer::Pause()
{
    if (m_PlayerReady && m_Rate != 0.0)
        SetRate(0.0);
}

void VideoPlayer::Resume()
{
    if (m_PlayerReady && m_Rate == 0.0)
        SetRate(1.0);
}

void VideoPlayer::SeekTo(float seconds)
{
    // Timescale 1 holds whole seconds, so 7.9 seeks to 7.
    SeekToTimestamp(VideoMediaTime{int64_t(seconds), 1, kVideoMediaTimeValid, 0});
}

void VideoPlayer::SeekToTimestamp(const VideoMediaTime& time)
{
    if (m_HasPlayer)
    {
        double seconds = VideoMediaTimeSeconds(time);
        if (seconds < 0.0)
            seconds = 0.0;
        m_TimeAtRun = seconds;
        m_ClockAtRun = PlatformRunLoop::Main().Now();
        // The pending end was timed from the old position; it is cancelled, and set again only
        // while playing.
        ++*m_Generation;
        if (m_Rate != 0.0)
            ScheduleEnd();
    }
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
}

void VideoPlayer::PrepareReader()
{
    if (!m_PlayerReady)
        return;
    // The old reader goes first, so each failure below leaves m_Reader null and CurFrameTexture
    // returns 0.
    CleanupAssetReader();
    if (m_ItemPath.empty())
    {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    m_Reader = std::make_unique<PlatformMediaReader>();
    if (!m_Reader->OpenFile(m_ItemPath))
    {
        ReportError("The reader cannot start", "The video file cannot be opened.", "prepareReader");
        m_Reader.reset();
        return;
    }
    m_ReaderReading = true;
    CleanupCVTextureCache();
    VideoSamplingInit(&m_VideoSampling);
}

uint32_t VideoPlayer::CurFrameTexture()
{
    if (m_Reader == nullptr)
        return 0;
    const uint32_t current = VideoSamplingCurrentTexture(&m_VideoSampling);
    const VideoMediaTime now = CurrentTime();
    // Asking again at an unchanged time, as when paused, decodes nothing and returns the same
    // texture.
    if (CompareVideoMediaTime(now, m_CurTime) == 0 || !m_ReaderReading)
        return current;
    m_CurTime = now;
    // Reads until a frame lies later than the clock. At 0.10 s, with frames at 0, 0.04, 0.08 and
    // 0.12, it stops at 0.12 and only that one is uploaded. Until the clock reaches 0.12, later
    // calls read nothing and keep the texture.
    while (m_ReaderReading && CompareVideoMediaTime(m_CurFrameTimestamp, m_CurTime) <= 0)
    {
        if (m_SampleBuffer == nullptr)
            m_SampleBuffer = std::make_unique<PlatformMediaFrame>();
        if (!m_Reader->ReadNextFrame(*m_SampleBuffer))
        {
            // No further frame is read until PrepareReader opens the file again.
            m_ReaderReading = false;
            CleanupCVTextureCache();
            return 0;
        }
        m_CurFrameTimestamp = VideoMediaTimeFromSeconds(m_SampleBuffer->time);
    }
    if (CompareVideoMediaTime(m_LastFrameTimestamp, m_CurFrameTimestamp) < 0)
    {
        m_LastFrameTimestamp = m_CurFrameTimestamp;
        return VideoSamplingUploadFrame(&m_VideoSampling, m_SampleBuffer.get(), int(m_VideoSize.x), int(m_VideoSize.y));
    }
    return current;
}

bool VideoPlayer::SetAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    m_Volume = volume;
    return true;
}

void VideoPlayer::CleanupCVTextureCache()
{
    m_SampleBuffer.reset();
    VideoSamplingRelease(&m_VideoSampling);
}

void VideoPlayer::CleanupAssetReader()
{
    m_Reader.reset();
    m_ReaderReading = false;
}

void VideoPlayer::CleanupPlayer()
{
    m_HasPlayer = false;
    m_HasItem = false;
    m_ItemURL.clear();
    m_ItemPath.clear();
    m_Rate = 0.0;
    m_TimeAtRun = 0.0;
    // Pending ready and end callbacks see another number and return without touching the cleared
    // state.
    ++*m_Generation;
}

void VideoPlayer::UnloadPlayer()
{
    CleanupCVTextureCache();
    CleanupAssetReader();
    CleanupPlayer();
    m_VideoSize = Vector2f(0.0f, 0.0f);
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = VideoMediaTime{0, 0, 0, 0};
    // Play, Pause and Resume have no effect from here until another load becomes ready. The
    // delegate is kept and will hear of that load too.
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}
