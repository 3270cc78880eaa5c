namespace VezerEngine
{
    // Discrete contacts, or swept contacts against static shapes (Continuous) and against moving
    // ones too (ContinuousDynamic).
    public enum CollisionDetectionMode
    {
        Discrete = 0,
        Continuous = 1,
        ContinuousDynamic = 2,
    }
}
