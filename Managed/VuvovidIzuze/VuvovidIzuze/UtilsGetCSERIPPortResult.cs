namespace VuvovidIzuze
{
// The record form of Utils.GetCSERIPPort.
public struct UtilsGetCSERIPPortResult
{
    public bool Result;
    public uint Address;
    public ushort Port;
}
}
