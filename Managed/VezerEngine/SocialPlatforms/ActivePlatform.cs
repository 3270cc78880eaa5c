namespace VezerEngine.SocialPlatforms
{
    // The social platform every Social call goes to; Game Center unless a script sets another.
    internal static class ActivePlatform
    {
        private static ISocialPlatform s_Active;

        internal static ISocialPlatform Instance
        {
            get
            {
                if (s_Active == null)
                    s_Active = new VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform();
                return s_Active;
            }
            set { s_Active = value; }
        }
    }
}
