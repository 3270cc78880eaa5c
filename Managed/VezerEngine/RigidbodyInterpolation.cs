namespace VezerEngine
{
    // How the rendered pose follows the fixed steps: the last step's pose, between the last two
    // steps, or ahead from the last step's velocity.
    public enum RigidbodyInterpolation
    {
        None = 0,
        Interpolate = 1,
        Extrapolate = 2,
    }
}
