using VuvovidIzuze.SteamTypes;

namespace VuvovidIzuze
{
// The record form of Friends.GetClanChatMessage; Size is the native result.
public struct FriendsGetClanChatMessageResult
{
    public int Size;
    public string Text;
    public int ChatEntryType;
    public SteamID Chatter;
}
}
