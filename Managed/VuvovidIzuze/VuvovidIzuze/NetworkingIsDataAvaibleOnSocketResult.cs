namespace VuvovidIzuze
{
// The record form of Networking.IsDataAvailableOnSocket.
public struct NetworkingIsDataAvaibleOnSocketResult
{
    public bool Success;
    public uint MessageSize;
}
}
