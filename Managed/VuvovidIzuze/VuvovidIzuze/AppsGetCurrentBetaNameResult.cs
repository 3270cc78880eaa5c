namespace VuvovidIzuze
{
// The record form of Apps.GetCurrentBetaName.
public struct AppsGetCurrentBetaNameResult
{
    public bool Success;
    public string Name;
}
}
