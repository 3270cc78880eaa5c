namespace VezerEngine
{
    // Bones that move each vertex of a skinned mesh renderer; Auto takes the quality level's.
    public enum SkinQuality
    {
        Auto = 0,
        OneBone = 1,
        TwoBones = 2,
        FourBones = 4,
    }
}
