using VezerEngine;

// Arithmetic the drag components share.
public static class UIDragMath
{
    // A world offset weighted per axis in the local frame of the moved transform.
    public static Vector3 Weigh(Transform frame, Vector3 offset, Vector3 scale)
    {
        Vector3 local = frame.InverseTransformDirection(offset);
        local.Scale(scale);
        return frame.TransformDirection(local);
    }

    // The wheel's momentum after a wheel movement: a turn the other way first cancels it.
    public static float AddWheel(float wheelMomentum, float delta, float wheelFactor)
    {
        if (Mathf.Sign(wheelMomentum) != Mathf.Sign(delta))
            wheelMomentum = 0f;
        return wheelMomentum + delta * wheelFactor;
    }
}
