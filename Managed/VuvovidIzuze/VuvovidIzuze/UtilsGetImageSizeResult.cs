namespace VuvovidIzuze
{
// The record form of Utils.GetImageSize.
public struct UtilsGetImageSizeResult
{
    public bool Result;
    public uint Width;
    public uint Height;
}
}
