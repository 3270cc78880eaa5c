namespace VuvovidIzuze
{
// The record form of HTTP.GetHTTPResponseBodySize.
public struct HTTPGetHTTPResponseBodySize
{
    public bool Success;
    public uint Size;
}
}
