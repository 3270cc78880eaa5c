using VezerEngine;
using K = TweenConstants;

// Scale tweens: the local scale to a value, by factors or by an addition.
public partial class TweenEngine
{
    private void PrepareScaleSlots()
    {
        vectorSlots = new Vector3[3];
        vectorSlots[0] = vectorSlots[1] = transform.localScale;
    }

    private void PrepareScaleTo()
    {
        PrepareScaleSlots();
        vectorSlots[1] = GivenValue(args, K.Scale, vectorSlots[0], TransformPart.LocalScale);
    }

    private void PrepareScaleBy()
    {
        PrepareScaleSlots();
        Vector3 amount;
        if (TryVector3(args, K.Amount, out amount))
            vectorSlots[1] = Vector3.Scale(vectorSlots[0], amount);
        else
        {
            float factor;
            if (TryFloat(args, K.X, out factor))
                vectorSlots[1].x *= factor;
            if (TryFloat(args, K.Y, out factor))
                vectorSlots[1].y *= factor;
            if (TryFloat(args, K.Z, out factor))
                vectorSlots[1].z *= factor;
        }
    }

    private void PrepareScaleAdd()
    {
        PrepareScaleSlots();
        Vector3 amount;
        if (TryVector3(args, K.Amount, out amount))
            vectorSlots[1] = vectorSlots[0] + amount;
        else
            vectorSlots[1] = AddAxes(args, vectorSlots[1], 1f);
    }

    private void StepScale()
    {
        vectorSlots[2] = EaseVector(vectorSlots[0], vectorSlots[1]);
        transform.localScale = vectorSlots[2];
        if (progress == 1f)
            transform.localScale = vectorSlots[1];
    }
}
