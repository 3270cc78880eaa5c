namespace VezerEngine.SocialPlatforms
{
    public enum UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 }

    public enum UserScope { Global = 0, FriendsOnly = 1 }

    public enum TimeScope { Today = 0, Week = 1, AllTime = 2 }
}
