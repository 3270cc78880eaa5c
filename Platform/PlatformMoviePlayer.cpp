/*
 * Models playback as a timer on the main run loop: Play reads the file's duration and schedules
 * the end after it, and the position comes from the clock, not from decoded frames. Play, Pause
 * and Stop each raise the shared generation number, which turns a callback scheduled earlier into
 * a no-op. Unplayable content finishes by the same route with no delay.
 */
#include "Platform/PlatformMoviePlayer.h"

#include "Platform/PlatformMedia.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformURL.h"
#include "Runtime/Utilities/LogAssert.h"

PlatformMoviePlayer::PlatformMoviePlayer(std::string content) : m_Content(std::move(content)) {}

PlatformMoviePlayer::~PlatformMoviePlayer() = default;

double PlatformMoviePlayer::GetCurrentPlaybackTime() const
{
    if (!m_Playing)
        return m_Position;
    // With position 0, a run begun at clock time 10 and read at 14 gives 4 seconds, capped at a
    // known duration.
    const double now = m_Position + (PlatformRunLoop::Main().Now() - m_RunStart);
    return m_Duration >= 0.0 && now > m_Duration ? m_Duration : now;
}

void PlatformMoviePlayer::Play()
{
    ++*m_Generation;
    if (m_Content.find("://") != std::string::npos)
    {
        const PlatformURL url = PlatformURL::Split(m_Content);
        ConsolePrintf("Movie %s: network movies are not played here\n", url.WithoutUserInfo().c_str());
        m_Duration = -1.0;
        PostFinished();
        return;
    }
    if (m_Duration < 0.0)
        m_Duration = PlatformMediaFileDuration(m_Content);
    if (m_Duration < 0.0)
    {
        ConsolePrintf("Movie %s: the file cannot be played\n", m_Content.c_str());
        PostFinished();
        return;
    }
    m_Position = 0.0;
    m_RunStart = PlatformRunLoop::Main().Now();
    m_Playing = true;
    ScheduleEnd(m_Duration);
}

void PlatformMoviePlayer::Pause()
{
    if (!m_Playing)
        return;
    m_Position = GetCurrentPlaybackTime();
    m_Playing = false;
    ++*m_Generation;
}

void PlatformMoviePlayer::Stop()
{
    m_Position = 0.0;
    m_Playing = false;
    ++*m_Generation;
}

void PlatformMoviePlayer::ScheduleEnd(double delay)
{
    std::weak_ptr<int> generation = m_Generation;
    const int expected = *m_Generation;
    PlatformRunLoop::Main().PerformAfterDelay(
        [this, generation, expected] {
            // The weak pointer expires with the player, so this test must come before any member
            // is touched.
            const std::shared_ptr<int> alive = generation.lock();
            if (alive == nullptr || *alive != expected)
                return;
            m_Position = m_Duration;
            m_Playing = false;
            if (m_Finished)
                m_Finished();
        },
        delay, kRunLoopCommonModes);
}

void PlatformMoviePlayer::PostFinished()
{
    m_Playing = false;
    ScheduleEnd(0.0);
}
