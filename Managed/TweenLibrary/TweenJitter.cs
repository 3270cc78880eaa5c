using VezerEngine;
using K = TweenConstants;

// Jitter tweens: every step puts the property back to its rest value and adds a random offset whose
// range shrinks from the amplitude at the start to nothing at the end.
public partial class TweenEngine
{
    // Slot 0 the rest value, slot 1 the amplitude: amount, or the x, y, z given (0 for the others).
    // Shared with the kick tweens.
    private void PrepareAmplitudeSlots(int slots, Vector3 rest)
    {
        vectorSlots = new Vector3[slots];
        vectorSlots[0] = rest;
        Vector3 amount;
        vectorSlots[1] = TryVector3(args, K.Amount, out amount) ? amount : ReplaceAxes(args, Vector3.zero);
    }

    private void PrepareJitterPosition()
    {
        PrepareAmplitudeSlots(4, transform.position);
        vectorSlots[3] = transform.eulerAngles;
    }

    private void PrepareJitterScale()
    {
        PrepareAmplitudeSlots(3, transform.localScale);
    }

    private void PrepareJitterRotation()
    {
        PrepareAmplitudeSlots(3, transform.eulerAngles);
    }

    // Three draws, x then y then z.
    private Vector3 JitterOffset()
    {
        float range = 1f - progress;
        Vector3 amplitude = vectorSlots[1];
        return new Vector3(VezerEngine.Random.Range(-amplitude.x * range, amplitude.x * range),
                           VezerEngine.Random.Range(-amplitude.y * range, amplitude.y * range),
                           VezerEngine.Random.Range(-amplitude.z * range, amplitude.z * range));
    }

    private void StepJitterPosition()
    {
        bool facing = args.Contains(K.FacingTarget);
        Vector3 turned = Vector3.zero;
        if (facing)
        {
            turned = transform.eulerAngles;
            transform.eulerAngles = vectorSlots[3];
        }
        transform.position = vectorSlots[0];
        vectorSlots[2] = JitterOffset();
        transform.Translate(vectorSlots[2], space);
        if (facing)
            transform.eulerAngles = turned;
    }

    private void StepJitterScale()
    {
        transform.localScale = vectorSlots[0];
        vectorSlots[2] = JitterOffset();
        transform.localScale = transform.localScale + vectorSlots[2];
    }

    private void StepJitterRotation()
    {
        transform.eulerAngles = vectorSlots[0];
        vectorSlots[2] = JitterOffset();
        transform.Rotate(vectorSlots[2], space);
    }
}
