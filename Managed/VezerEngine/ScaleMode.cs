namespace VezerEngine
{
    // How GUI.DrawTexture fits an image into a rectangle.
    public enum ScaleMode
    {
        StretchToFill = 0,
        ScaleAndCrop = 1,
        ScaleToFit = 2,
    }
}
