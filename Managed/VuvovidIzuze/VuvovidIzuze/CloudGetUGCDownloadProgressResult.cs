namespace VuvovidIzuze
{
// The record form of Cloud.GetUGCDownloadProgress.
public struct CloudGetUGCDownloadProgressResult
{
    public bool Success;
    public int BytesDownloaded;
    public int BytesExpected;
}
}
