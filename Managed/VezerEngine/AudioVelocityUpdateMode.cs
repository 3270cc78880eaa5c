namespace VezerEngine
{
    // When a source or listener takes its velocity: decided by a rigidbody above it, in the fixed
    // step, or in the frame.
    public enum AudioVelocityUpdateMode
    {
        Auto = 0,
        Fixed = 1,
        Dynamic = 2,
    }
}
