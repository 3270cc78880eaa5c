#pragma once

// Full-screen movies. A script's request (through the video seam) becomes one MoviePlayerContext:
// it pauses the engine's player, starts the movie one run-loop turn later inside a
// VezerVideoViewController, and finishes when the movie ends, is stopped, or cannot start; the
// engine resumes when the controller goes off screen. One movie plays at a time. Main thread.
//
// Only movies inside the application bundle and http(s) URLs are accepted: a path that leads out
// of the bundle, and any other URL scheme, are refused with a log line before anything pauses.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/PlatformView.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"

class PlatformMoviePlayer;
class VezerVideoViewController;
class MoviePlayerContext;
struct PlatformTouchSet;

// A transparent view over the first window that stops the movie at the end of a touch.
class CancelMovieView : public PlatformView
{
public:
    CancelMovieView(const Rectf& frame, MoviePlayerContext* context) : PlatformView(frame), m_Context(context) {}
    // Leaves the window and stops the context's movie.
    void TouchesEnded();
    MoviePlayerContext* GetMoviePlayerContext() const { return m_Context; }

private:
    MoviePlayerContext* m_Context; // not owned
};

// Script control-mode index -> platform control style and whether a touch cancels.
struct MovieControlMode
{
    int controlStyle;
    bool cancelOnTouch;
};
// Indices 0..3; others answer the full-screen controls without cancelling.
MovieControlMode MovieControlModeForIndex(int index);
// Indices 0..3 are the platform's scaling modes of the same value; others aspect fit.
int MovieScalingModeForIndex(int index);

// Where a script's movie text points: a URL (the text has "://") or a file inside the bundle
// ("x" -> <bundle>/Data/Raw/x, "/x" -> <bundle>/x). Empty, with the reason, when refused.
struct MovieLocation
{
    std::string content; // a URL or an absolute file path
    std::string refusal; // empty when accepted
};
MovieLocation ResolveMovieLocation(const std::string& text, const std::string& bundlePath);

class MoviePlayerContext
{
public:
    // Marks a movie playing, becomes the current context, pauses the engine's player (the lost-
    // focus pause state) and schedules the start on the next run-loop turn.
    MoviePlayerContext(const std::string& content, const ColorRGBAf& background, int controlStyle, int scalingMode, bool cancelOnTouch);
    // Finishes when a controller is still held.
    ~MoviePlayerContext();
    MoviePlayerContext(const MoviePlayerContext&) = delete;
    MoviePlayerContext& operator=(const MoviePlayerContext&) = delete;

    static bool IsPlaying();
    static MoviePlayerContext* CurrentPlayingContext();

    // Makes the controller, sets up its player, presents it and starts the movie. A controller
    // without a player finishes at once (the engine resumes, another movie may play).
    void ActuallyStartTheMovie();
    // The player's end: finish, then the status bar as the settings' "UIStatusBarHidden" says.
    void MoviePlayBackDidFinish();
    void Stop() { Finish(); }
    // Leaves the current slot, removes the cancel view, stops the player, dismisses the controller
    // (the engine resumes) and clears the playing flag. The context is freed on a later turn.
    void Finish();

    VezerVideoViewController* GetController() const { return m_Controller.get(); }
    PlatformMoviePlayer* GetMoviePlayer() const { return m_MoviePlayer; }
    CancelMovieView* GetCancelView() const { return m_AuxView.get(); }
    bool IsPresented() const { return m_Presented; }
    const std::string& GetContent() const { return m_Content; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackgroundColor; }
    int GetMovieControlMode() const { return m_MovieControlMode; }
    int GetScalingMode() const { return m_ScalingMode; }
    bool GetCancelOnTouch() const { return m_CancelOnTouch; }

private:
    std::string m_Content;
    PlatformMoviePlayer* m_MoviePlayer = nullptr; // the controller's
    std::unique_ptr<VezerVideoViewController> m_Controller;
    std::unique_ptr<CancelMovieView> m_AuxView;
    int m_MovieControlMode;
    ColorRGBAf m_BackgroundColor;
    int m_ScalingMode;
    bool m_CancelOnTouch;
    bool m_Presented = false;
    uint64_t m_StartToken = 0;
};

// A script's movie: ignored while one plays and for an empty text; a refused location is logged.
// Always true.
bool PlayFullScreenMovie(const std::string& text, ColorRGBA32 background, int controlMode, int scalingMode);
// Stops the current movie, if any.
void StopCurrentMovie();

// Drops a context left by a test (no engine call).
void ResetMovieStateForTest();
