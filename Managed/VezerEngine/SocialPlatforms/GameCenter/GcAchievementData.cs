using System;
using System.Runtime.InteropServices;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    internal struct GcAchievementData
    {
        public string m_Identifier;
        public double m_PercentCompleted;
        public int m_Completed;
        public int m_Hidden;
        public int m_LastReportedDate; // seconds since 1970-01-01

        public Achievement ToAchievement()
        {
            return new Achievement(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                   new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(m_LastReportedDate));
        }
    }
}
