namespace VuvovidIzuze
{
// The record form of User.GetVoice.
public struct UserGetVoiceResult
{
    public int Result;
    public uint BytesWritten;
    public uint UncompressedBytesWritten;
}
}
