namespace VezerEngine
{
    // The limbs an animator's IK can reach with.
    public enum AvatarIKGoal
    {
        LeftFoot = 0,
        RightFoot = 1,
        LeftHand = 2,
        RightHand = 3
    }
}
