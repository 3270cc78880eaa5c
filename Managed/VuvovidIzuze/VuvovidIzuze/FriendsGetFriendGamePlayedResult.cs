using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Friends.GetFriendGamePlayed.
public struct FriendsGetFriendGamePlayedResult
{
    public bool Success;
    public FriendGameInfo GameInfo;
}
}
