namespace VuvovidIzuze
{
// The record form of User.GetAvailableVoice.
public struct UserGetAvailableVoiceResult
{
    public int Result;
    public uint Compressed;
    public uint Uncompressed;
}
}
