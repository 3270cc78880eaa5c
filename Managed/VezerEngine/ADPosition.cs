namespace VezerEngine
{
    // Where the banner lays itself out after a rotation.
    public enum ADPosition
    {
        Manual = 0,
        Top = 1,
        Bottom = 2
    }
}
