namespace VuvovidIzuze
{
// The record form of Cloud.GetQuota.
public struct CloudGetQuotaResult
{
    public bool Success;
    public int TotalBytes;
    public int AvailableBytes;
}
}
