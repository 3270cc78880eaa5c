#include "Classes/MoviePlayerContext.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "Classes/UI/Keyboard.h"
#include "Classes/UI/VezerViewController.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformFolders.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformMoviePlayer.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformURL.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
bool g_MoviePlaying = false;
MoviePlayerContext* g_CurrentContext = nullptr;
// The context of the running movie, owned here until it finishes.
std::unique_ptr<MoviePlayerContext> g_OwnedContext;

// Frees a finished context on a later run-loop turn: it may be finishing from inside one of its
// own calls.
void ReleaseLater(MoviePlayerContext* context)
{
    if (g_OwnedContext.get() != context)
        return;
    MoviePlayerContext* released = g_OwnedContext.release();
    PlatformRunLoop::Main().PostSource([released] { delete released; });
}
} // namespace

MovieControlMode MovieControlModeForIndex(int index)
{
    switch (index)
    {
    case 1: return {kMovieControlStyleEmbedded, false};
    case 2: return {kMovieControlStyleNone, true};
    case 3: return {kMovieControlStyleNone, false};
    default: return {kMovieControlStyleFullscreen, false};
    }
}

int MovieScalingModeForIndex(int index) { return index >= 0 && index <= 3 ? index : kMovieScalingModeAspectFit; }

MovieLocation ResolveMovieLocation(const std::string& text, const std::string& bundlePath)
{
    MovieLocation location;
    if (text.find("://") != std::string::npos)
    {
        const PlatformURL url = PlatformURL::Split(text);
        if ((url.scheme != "http" && url.scheme != "https") || !url.Validate().empty())
            location.refusal = "only http and https movie URLs are played: " + url.WithoutUserInfo();
        else
            location.content = text;
        return location;
    }
    // A leading '/' still means a path inside the bundle; no ".." step may lead out of it, even
    // through folders that do not exist.
    for (size_t begin = 0; begin <= text.size();)
    {
        const size_t end = std::min(text.find('/', begin), text.size());
        if (text.compare(begin, end - begin, "..") == 0)
        {
            location.refusal = "the movie path leads out of the application bundle: " + text;
            return location;
        }
        begin = end + 1;
    }
    const std::string inBundle = text.front() == '/' ? text : JoinPath("Data/Raw", text);
    const std::string path = JoinPath(bundlePath, inBundle);
    if (bundlePath.empty() || !PathResolvesInside(path, bundlePath, false))
        location.refusal = "the movie path leads out of the application bundle: " + text;
    else
        location.content = path;
    return location;
}

void CancelMovieView::TouchesEnded()
{
    RemoveFromSuperview();
    if (m_Context != nullptr)
        m_Context->Stop();
}

MoviePlayerContext::MoviePlayerContext(const std::string& content, const ColorRGBAf& background, int controlStyle, int scalingMode,
                                       bool cancelOnTouch)
    : m_Content(content)
    , m_MovieControlMode(controlStyle)
    , m_BackgroundColor(background)
    , m_ScalingMode(scalingMode)
    , m_CancelOnTouch(cancelOnTouch)
{
    g_MoviePlaying = true;
    g_CurrentContext = this;
    SetPlayerPause(2);
    // The start comes after the current frame; a context finished before that never starts (nor
    // a later one made at the same address).
    static uint64_t s_Starts = 0;
    m_StartToken = ++s_Starts;
    const uint64_t token = m_StartToken;
    PlatformRunLoop::Main().PerformAfterDelay(
        [token] {
            if (g_CurrentContext != nullptr && g_CurrentContext->m_StartToken == token)
                g_CurrentContext->ActuallyStartTheMovie();
        },
        0.0, kRunLoopCommonModes);
}

MoviePlayerContext::~MoviePlayerContext()
{
    if (m_Controller != nullptr)
        Finish();
    if (g_CurrentContext == this)
        g_CurrentContext = nullptr;
}

bool MoviePlayerContext::IsPlaying() { return g_MoviePlaying; }
MoviePlayerContext* MoviePlayerContext::CurrentPlayingContext() { return g_CurrentContext; }

void MoviePlayerContext::ActuallyStartTheMovie()
{
    VezerVideoViewController::Initialize();
    m_Controller = std::make_unique<VezerVideoViewController>(m_Content);
    m_MoviePlayer = m_Controller->GetMoviePlayer();
    if (m_MoviePlayer == nullptr)
    {
        // Nothing can show the movie: the game must not stay paused, and later movies must play.
        ConsolePrintf("Movie %s: no movie player\n", m_Content.c_str());
        Finish();
        return;
    }
    m_MoviePlayer->SetBackgroundColor(m_BackgroundColor);
    m_MoviePlayer->SetControlStyle(kMovieControlStyleEmbedded);
    m_MoviePlayer->SetControlStyle(m_MovieControlMode);
    m_MoviePlayer->SetScalingMode(m_ScalingMode);
    m_MoviePlayer->SetPlaybackFinishedHandler([this] { MoviePlayBackDidFinish(); });
    m_Presented = true;
    if (m_CancelOnTouch)
    {
        const std::vector<PlatformWindow*>& windows = PlatformWindow::AllWindows();
        if (!windows.empty())
        {
            m_AuxView = std::make_unique<CancelMovieView>(windows.front()->GetFrame(), this);
            windows.front()->AddSubview(m_AuxView.get());
        }
    }
    m_MoviePlayer->Play();
}

void MoviePlayerContext::MoviePlayBackDidFinish()
{
    Finish();
    PlatformApplication::Shared().SetStatusBarHidden(PlatformInfoDictionary::Main().GetBool("UIStatusBarHidden", false));
}

void MoviePlayerContext::Finish()
{
    if (g_CurrentContext == this)
        g_CurrentContext = nullptr;
    if (m_AuxView != nullptr)
    {
        m_AuxView->RemoveFromSuperview();
        m_AuxView.reset();
    }
    if (m_MoviePlayer != nullptr)
    {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        m_MoviePlayer->SetPlaybackFinishedHandler(nullptr);
    }
    // Dismissing takes the controller's view off screen, which resumes the engine; a start that
    // never presented anything resumes it the same way.
    if (m_Controller != nullptr)
    {
        m_Controller->ViewDidDisappear(true);
        m_Controller.reset();
        m_MoviePlayer = nullptr;
    }
    else
        SetEnginePaused(false);
    m_Presented = false;
    g_MoviePlaying = false;
    ReleaseLater(this);
}

bool PlayFullScreenMovie(const std::string& text, ColorRGBA32 background, int controlMode, int scalingMode)
{
    if (MoviePlayerContext::IsPlaying() || text.empty())
        return true;
    const MovieLocation location = ResolveMovieLocation(text, PlatformGetBundlePath());
    if (!location.refusal.empty())
    {
        ConsolePrintf("PlayFullScreenMovie: %s\n", location.refusal.c_str());
        return true;
    }
    const ColorRGBAf color(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, background.a / 255.0f);
    KeyboardHide();
    const MovieControlMode mode = MovieControlModeForIndex(controlMode);
    g_OwnedContext = std::make_unique<MoviePlayerContext>(location.content, color, mode.controlStyle, MovieScalingModeForIndex(scalingMode),
                                                          mode.cancelOnTouch);
    return true;
}

void StopCurrentMovie()
{
    if (MoviePlayerContext* context = MoviePlayerContext::CurrentPlayingContext())
        context->Stop();
}

void ResetMovieStateForTest()
{
    if (g_OwnedContext != nullptr)
        g_OwnedContext->Stop();
    g_OwnedContext.reset();
    g_CurrentContext = nullptr;
    g_MoviePlaying = false;
}
