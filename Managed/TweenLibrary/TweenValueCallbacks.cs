using VezerEngine;
using K = TweenConstants;

// Value-callback tweens: a value from fromValue to toValue, handed to the update message as its
// argument; nothing of the object changes.
public partial class TweenEngine
{
    private T FromValue<T>()
    {
        object value = args[K.FromValue];
        return value is T ? (T)value : default(T);
    }

    private T ToValue<T>()
    {
        object value = args[K.ToValue];
        return value is T ? (T)value : default(T);
    }

    private void PrepareFloatValue()
    {
        floatSlots = new float[3];
        floatSlots[0] = FromValue<float>();
        floatSlots[1] = ToValue<float>();
    }

    private void PrepareVector2Value()
    {
        vector2Slots = new Vector2[3];
        vector2Slots[0] = FromValue<Vector2>();
        vector2Slots[1] = ToValue<Vector2>();
    }

    private void PrepareVector3Value()
    {
        vectorSlots = new Vector3[3];
        vectorSlots[0] = FromValue<Vector3>();
        vectorSlots[1] = ToValue<Vector3>();
    }

    private void PrepareColorValue()
    {
        colorSlots = new Color[3];
        colorSlots[0] = FromValue<Color>();
        colorSlots[1] = ToValue<Color>();
    }

    private void PrepareRectValue()
    {
        rectSlots = new Rect[3];
        rectSlots[0] = FromValue<Rect>();
        rectSlots[1] = ToValue<Rect>();
    }

    private void StepFloatValue()
    {
        floatSlots[2] = easeFunction(floatSlots[0], floatSlots[1], progress);
        args[K.UpdateCallbackArgument] = progress == 1f ? floatSlots[1] : floatSlots[2];
    }

    private void StepVector2Value()
    {
        Vector2 from = vector2Slots[0], to = vector2Slots[1];
        vector2Slots[2] = new Vector2(easeFunction(from.x, to.x, progress), easeFunction(from.y, to.y, progress));
        args[K.UpdateCallbackArgument] = progress == 1f ? vector2Slots[1] : vector2Slots[2];
    }

    private void StepVector3Value()
    {
        vectorSlots[2] = EaseVector(vectorSlots[0], vectorSlots[1]);
        args[K.UpdateCallbackArgument] = progress == 1f ? vectorSlots[1] : vectorSlots[2];
    }

    private void StepColorValue()
    {
        colorSlots[2] = EaseColor(colorSlots[0], colorSlots[1]);
        args[K.UpdateCallbackArgument] = progress == 1f ? colorSlots[1] : colorSlots[2];
    }

    private void StepRectValue()
    {
        Rect from = rectSlots[0], to = rectSlots[1];
        rectSlots[2] = new Rect(easeFunction(from.x, to.x, progress), easeFunction(from.y, to.y, progress), easeFunction(from.width, to.width, progress),
                                easeFunction(from.height, to.height, progress));
        args[K.UpdateCallbackArgument] = progress == 1f ? rectSlots[1] : rectSlots[2];
    }
}
