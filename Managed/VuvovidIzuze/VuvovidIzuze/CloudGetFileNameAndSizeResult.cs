namespace VuvovidIzuze
{
// The record form of Cloud.GetFileNameAndSize.
public struct CloudGetFileNameAndSizeResult
{
    public string Name;
    public int Size;
}
}
