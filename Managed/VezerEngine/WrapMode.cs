namespace VezerEngine
{
    // How time past a clip's or a curve's ends is treated. Default takes the clip's own mode.
    public enum WrapMode
    {
        Once = 1,
        Loop = 2,
        PingPong = 4,
        Default = 0,
        ClampForever = 8,
        Clamp = 1,
    }
}
