namespace VezerEngine
{
    // How a configurable joint puts its body back once it drifted past the projection distance.
    public enum JointProjectionMode
    {
        None = 0,
        PositionOnly = 1,
        PositionAndRotation = 2,
    }
}
