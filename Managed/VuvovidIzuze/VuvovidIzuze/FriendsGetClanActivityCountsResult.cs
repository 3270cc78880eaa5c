namespace VuvovidIzuze
{
// The record form of Friends.GetClanActivityCounts.
public struct FriendsGetClanActivityCountsResult
{
    public bool Success;
    public int Online;
    public int InGame;
    public int Chatting;
}
}
