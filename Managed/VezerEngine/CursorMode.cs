namespace VezerEngine
{
    // How a cursor image would be drawn; no cursor is drawn on this platform, so it is not used.
    public enum CursorMode
    {
        Auto = 0,
        ForceSoftware = 1,
    }
}
