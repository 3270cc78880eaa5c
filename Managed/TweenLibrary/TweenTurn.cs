using VezerEngine;
using K = TweenConstants;

// Turn tweens (Euler angles to a value the short way, or by degrees or full turns) and the facing
// tween (turning until the object faces a target).
public partial class TweenEngine
{
    // The end angle moved by a full turn at most, so that the turn from the start is the shorter.
    private static Vector3 ShortestWay(Vector3 start, Vector3 end)
    {
        return new Vector3(AngleLerp(start.x, end.x, 1f), AngleLerp(start.y, end.y, 1f), AngleLerp(start.z, end.z, 1f));
    }

    private Vector3 CurrentAngles()
    {
        return isLocal ? transform.localEulerAngles : transform.eulerAngles;
    }

    private void SetCurrentRotation(Vector3 angles)
    {
        if (isLocal)
            transform.localRotation = Quaternion.Euler(angles);
        else
            transform.rotation = Quaternion.Euler(angles);
    }

    private void PrepareTurnTo()
    {
        vectorSlots = new Vector3[3];
        vectorSlots[0] = CurrentAngles();
        vectorSlots[1] = GivenValue(args, K.Rotation, vectorSlots[0], TransformPart.EulerAngles);
        vectorSlots[1] = ShortestWay(vectorSlots[0], vectorSlots[1]);
    }

    private void StepTurnTo()
    {
        vectorSlots[2] = EaseVector(vectorSlots[0], vectorSlots[1]);
        SetCurrentRotation(vectorSlots[2]);
        if (progress == 1f)
            SetCurrentRotation(vectorSlots[1]);
    }

    private void PrepareTurnAmount(int slots, float factor)
    {
        vectorSlots = new Vector3[slots];
        vectorSlots[0] = vectorSlots[1] = vectorSlots[3] = transform.eulerAngles;
        Vector3 amount;
        if (TryVector3(args, K.Amount, out amount))
            vectorSlots[1] = vectorSlots[0] + amount * factor;
        else
            vectorSlots[1] = AddAxes(args, vectorSlots[1], factor);
    }

    // Degrees.
    private void PrepareTurnAdd()
    {
        PrepareTurnAmount(5, 1f);
    }

    // Full turns.
    private void PrepareTurnBy()
    {
        PrepareTurnAmount(4, 360f);
    }

    private void StepTurnAmount()
    {
        vectorSlots[2] = EaseVector(vectorSlots[0], vectorSlots[1]);
        transform.Rotate(vectorSlots[2] - vectorSlots[3], space);
        vectorSlots[3] = vectorSlots[2];
    }

    // Keeps only the named axis ("x", "y" or "z") of the turn from start to end; other texts keep all.
    private static Vector3 KeepAxis(object axis, Vector3 start, Vector3 end)
    {
        switch (axis as string)
        {
            case K.X: return new Vector3(end.x, start.y, start.z);
            case K.Y: return new Vector3(start.x, end.y, start.z);
            case K.Z: return new Vector3(start.x, start.y, end.z);
            default: return end;
        }
    }

    // Turns the transform to look at a Transform or a world point; other values turn nothing.
    private static void LookAtTarget(Transform turned, object target)
    {
        if (IsExactly<Transform>(target))
            turned.LookAt((Transform)target, Vector3.up);
        else if (target is Vector3)
            turned.LookAt((Vector3)target, Vector3.up);
    }

    private void PrepareFacingTo()
    {
        vectorSlots = new Vector3[3];
        vectorSlots[0] = transform.eulerAngles;
        if (args.Contains(K.FacingTarget))
            LookAtTarget(transform, args[K.FacingTarget]);
        else
        {
            Debug.LogError(K.FacingTargetError);
            Dispose();
        }
        vectorSlots[1] = transform.eulerAngles;
        transform.eulerAngles = vectorSlots[0];
        if (args.Contains(K.Axis))
            vectorSlots[1] = KeepAxis(args[K.Axis], vectorSlots[0], vectorSlots[1]);
        vectorSlots[1] = ShortestWay(vectorSlots[0], vectorSlots[1]);
    }

    private void StepFacing()
    {
        vectorSlots[2] = EaseVector(vectorSlots[0], vectorSlots[1]);
        SetCurrentRotation(vectorSlots[2]);
    }
}
