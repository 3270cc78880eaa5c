using System.Runtime.InteropServices;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerEngine.SocialPlatforms.GameCenter
{
    [StructLayout(LayoutKind.Sequential)]
    internal struct GcAchievementDescriptionData
    {
        public string m_Identifier;
        public string m_Title;
        public Texture2D m_Image;
        public string m_AchievedDescription;
        public string m_UnachievedDescription;
        public int m_Hidden;
        public int m_Points;

        public AchievementDescription ToAchievementDescription()
        {
            return new AchievementDescription(m_Identifier, m_Title, m_Image, m_AchievedDescription, m_UnachievedDescription,
                                              m_Hidden != 0, m_Points);
        }
    }
}
