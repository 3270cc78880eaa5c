namespace VuvovidIzuze
{
// The record form of Networking.GetListenSocketInfo.
public struct NetworkingGetListenSocketInfoResult
{
    public bool Success;
    public uint IP;
    public ushort Port;
}
}
