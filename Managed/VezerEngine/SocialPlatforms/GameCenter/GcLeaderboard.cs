using System;
using System.Runtime.CompilerServices;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerEngine.SocialPlatforms.GameCenter
{
    // The Game Center side of one leaderboard load: the native record and the leaderboard it fills.
    public sealed class GcLeaderboard
    {
#pragma warning disable 169 // written by the engine
        private IntPtr m_InternalLeaderboard;
#pragma warning restore 169
        private Leaderboard m_GenericLeaderboard;

        internal GcLeaderboard(Leaderboard board) { m_GenericLeaderboard = board; }

        ~GcLeaderboard() { Dispose(); }

        internal bool Contains(Leaderboard board) { return m_GenericLeaderboard == board; }

        internal void SetScores(GcScoreData[] scoreDatas)
        {
            if (m_GenericLeaderboard == null)
                return;
            Score[] scores = new Score[scoreDatas.Length];
            for (int i = 0; i < scoreDatas.Length; ++i)
                scores[i] = scoreDatas[i].ToScore();
            m_GenericLeaderboard.SetScores(scores);
        }

        internal void SetLocalScore(GcScoreData scoreData)
        {
            if (m_GenericLeaderboard != null)
                m_GenericLeaderboard.SetLocalUserScore(scoreData.ToScore());
        }

        internal void SetMaxRange(uint maxRange)
        {
            if (m_GenericLeaderboard != null)
                m_GenericLeaderboard.SetMaxRange(maxRange);
        }

        internal void SetTitle(string title)
        {
            if (m_GenericLeaderboard != null)
                m_GenericLeaderboard.SetTitle(title);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScores(string category, int from, int count, int playerScope, int timeScope);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_LoadScoresWithUsers(string category, int timeScope, string[] userIDs);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern bool Loading();

        // Frees the native record; the engine runs it on the main thread even from the finaliser.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Dispose();
    }
}
