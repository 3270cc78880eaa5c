namespace VuvovidIzuze
{
// The record form of User.DecompressVoice.
public struct UserDecompressVoiceResult
{
    public int Result;
    public uint BytesWritten;
}
}
