namespace VuvovidIzuze
{
// The record form of HTTP.GetHTTPResponseHeaderSize.
public struct HTTPGetHTTPResponseHeaderSize
{
    public bool Success;
    public uint Size;
}
}
