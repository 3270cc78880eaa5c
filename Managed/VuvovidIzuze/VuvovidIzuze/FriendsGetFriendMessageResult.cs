namespace VuvovidIzuze
{
// The record form of Friends.GetFriendMessage; Size is the native result.
public struct FriendsGetFriendMessageResult
{
    public int Size;
    public string Text;
    public int ChatEntryType;
}
}
