namespace VuvovidIzuze
{
// The record form of HTTP.GetHTTPDownloadProgressPct.
public struct HTTPGetHTTPDownloadProgressPct
{
    public bool Success;
    public float Percent;
}
}
