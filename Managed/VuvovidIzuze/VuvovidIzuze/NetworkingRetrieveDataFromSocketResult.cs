namespace VuvovidIzuze
{
// The record form of Networking.RetrieveDataFromSocket.
public struct NetworkingRetrieveDataFromSocketResult
{
    public bool Success;
    public uint MessageSize;
}
}
