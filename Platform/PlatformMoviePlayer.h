#pragma once

// The full-screen movie player. There is no video surface here: a movie "plays" for the media
// file's duration on the main run loop's clock, draws nothing, and then reports playback
// finished. A file it cannot open, and a network URL, finish at once with a log line. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "Runtime/Math/Color.h"

// Control styles and scaling modes of the platform's movie player.
enum PlatformMovieControlStyle
{
    kMovieControlStyleNone = 0,
    kMovieControlStyleEmbedded = 1,
    kMovieControlStyleFullscreen = 2,
};
enum PlatformMovieScalingMode
{
    kMovieScalingModeNone = 0,
    kMovieScalingModeAspectFit = 1,
    kMovieScalingModeAspectFill = 2,
    kMovieScalingModeFill = 3,
};

class PlatformMoviePlayer
{
public:
    // The content: a local file path, or a URL (any text with "://").
    explicit PlatformMoviePlayer(std::string content);
    ~PlatformMoviePlayer();
    PlatformMoviePlayer(const PlatformMoviePlayer&) = delete;
    PlatformMoviePlayer& operator=(const PlatformMoviePlayer&) = delete;

    const std::string& GetContent() const { return m_Content; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackgroundColor = color; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetControlStyle(int style) { m_ControlStyle = style; }
    int GetControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int mode) { m_ScalingMode = mode; }
    int GetScalingMode() const { return m_ScalingMode; }

    // Called once when playback finishes (the end, an unplayable content), on the main run loop,
    // never from inside Play or Stop.
    void SetPlaybackFinishedHandler(std::function<void()> handler) { m_Finished = std::move(handler); }

    // Starts at the beginning; the duration is read from the file now (seconds, -1 unplayable).
    void Play();
    // Pause keeps the position; Stop goes back to the start. Neither reports finished.
    void Pause();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    double GetDuration() const { return m_Duration; }
    // Seconds into the movie on the run loop's clock.
    double GetCurrentPlaybackTime() const;

private:
    void ScheduleEnd(double delay);
    void PostFinished();

    std::string m_Content;
    ColorRGBAf m_BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    int m_ControlStyle = kMovieControlStyleFullscreen;
    int m_ScalingMode = kMovieScalingModeAspectFit;
    std::function<void()> m_Finished;
    double m_Duration = -1.0;
    double m_Position = 0.0;  // seconds played before the current run
    double m_RunStart = 0.0;  // clock time the current run began
    bool m_Playing = false;
    // Scheduled work checks that the player is alive and that no Play, Pause or Stop came since.
    std::shared_ptr<int> m_Generation = std::make_shared<int>(0);
};
