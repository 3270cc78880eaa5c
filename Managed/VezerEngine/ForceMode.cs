namespace VezerEngine
{
    // How a force is applied: continuous (mass and step scaled), as an impulse, as a velocity
    // change, or as an acceleration.
    public enum ForceMode
    {
        Force = 0,
        Impulse = 1,
        VelocityChange = 2,
        SmoothImpulse = 3,
        SmoothVelocityChange = 4,
        Acceleration = 5,
    }
}
