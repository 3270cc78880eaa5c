using System;
using System.Runtime.InteropServices;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    internal struct GcScoreData
    {
        public string m_Category;
        public int m_ValueLow;
        public int m_ValueHigh;
        public int m_Date; // seconds since 1970-01-01
        public string m_FormattedValue;
        public string m_PlayerID;
        public int m_Rank;

        public Score ToScore()
        {
            long value = ((long)m_ValueHigh << 32) + (long)(uint)m_ValueLow;
            return new Score(m_Category, value, m_PlayerID, new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_Date), m_FormattedValue,
                             m_Rank);
        }
    }
}
