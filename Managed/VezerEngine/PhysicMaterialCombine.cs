namespace VezerEngine
{
    // How two touching materials combine their friction or bounce; the higher mode of the two wins.
    public enum PhysicMaterialCombine
    {
        Average = 0,
        Minimum = 1,
        Multiply = 2,
        Maximum = 3,
    }
}
