namespace VezerEngine
{
    // Which drives turn a configurable joint: the angular X and YZ drives, or the slerp drive.
    public enum RotationDriveMode
    {
        XYAndZ = 0,
        Slerp = 1,
    }
}
