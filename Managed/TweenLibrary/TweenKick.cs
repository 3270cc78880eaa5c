using VezerEngine;
using K = TweenConstants;

// Kick tweens: the property swings along each axis by the decaying kick curve and is back at its
// rest value at the end. They use no easing curve.
public partial class TweenEngine
{
    private void PrepareKickPosition()
    {
        PrepareAmplitudeSlots(5, transform.position);
        vectorSlots[4] = transform.eulerAngles;
    }

    private void PrepareKickRotation()
    {
        PrepareAmplitudeSlots(4, transform.eulerAngles);
    }

    private void PrepareKickScale()
    {
        PrepareAmplitudeSlots(3, transform.localScale);
    }

    private static float KickAxis(float amplitude, float value)
    {
        if (amplitude > 0f)
            return KickAmplitude(amplitude, value);
        if (amplitude < 0f)
            return -KickAmplitude(-amplitude, value);
        return 0f;
    }

    private void KickDisplacement()
    {
        Vector3 amplitude = vectorSlots[1];
        vectorSlots[2] = new Vector3(KickAxis(amplitude.x, progress), KickAxis(amplitude.y, progress), KickAxis(amplitude.z, progress));
    }

    private void StepKickPosition()
    {
        bool facing = args.Contains(K.FacingTarget);
        Vector3 turned = Vector3.zero;
        if (facing)
        {
            turned = transform.eulerAngles;
            transform.eulerAngles = vectorSlots[4];
        }
        KickDisplacement();
        transform.Translate(vectorSlots[2] - vectorSlots[3], space);
        vectorSlots[3] = vectorSlots[2];
        if (facing)
            transform.eulerAngles = turned;
        if (progress == 1f)
            transform.position = vectorSlots[0];
    }

    private void StepKickRotation()
    {
        KickDisplacement();
        transform.Rotate(vectorSlots[2] - vectorSlots[3], space);
        vectorSlots[3] = vectorSlots[2];
        if (progress == 1f)
            transform.eulerAngles = vectorSlots[0];
    }

    private void StepKickScale()
    {
        KickDisplacement();
        transform.localScale = vectorSlots[0] + vectorSlots[2];
        if (progress == 1f)
            transform.localScale = vectorSlots[0];
    }
}
