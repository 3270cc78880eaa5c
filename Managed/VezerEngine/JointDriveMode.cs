namespace VezerEngine
{
    // What a joint drive pulls towards: its target position, its target velocity, or both.
    public enum JointDriveMode
    {
        None = 0,
        Position = 1,
        Velocity = 2,
        PositionAndVelocity = 3,
    }
}
