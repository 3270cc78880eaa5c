using System.Collections;
using VezerEngine;
using K = TweenConstants;

// The launchers: each table form works on the normalised copy of the caller's table (the caller's
// table keeps only the number conversion), writes its type and method, adds its default easing
// where its kind has one and hands the table to Launch. A short form builds the table from its
// values and calls its table form.
public partial class TweenEngine
{
    // The normalised copy, or none (the reason logged) for a missing table or target.
    private static Hashtable Normalized(GameObject target, Hashtable args)
    {
        if (target == null || args == null)
            return null;
        return NormalizeArgs(args);
    }

    private static void LaunchKind(GameObject target, Hashtable table, string type, string method, object defaultEasing)
    {
        table[K.TweenType] = type;
        if (method != null)
            table[K.TweenMethod] = method;
        if (defaultEasing != null && !table.Contains(K.Easing))
            table[K.Easing] = defaultEasing;
        Launch(target, table);
    }

    private static void LaunchTable(GameObject target, Hashtable args, string type, string method, object defaultEasing)
    {
        Hashtable table = Normalized(target, args);
        if (table != null)
            LaunchKind(target, table, type, method, defaultEasing);
    }

    // A Transform under the key becomes the three plain values it stands for now.
    private static void ConvertTransform(Hashtable table, string key)
    {
        object value = table[key];
        if (!IsExactly<Transform>(value))
            return;
        var from = (Transform)value;
        table[K.Position] = from.position;
        table[K.Rotation] = from.eulerAngles;
        table[K.Scale] = from.localScale;
    }

    public static void LaunchValueTween(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        if (!table.Contains(K.UpdateCallback) || !table.Contains(K.FromValue) || !table.Contains(K.ToValue))
        {
            Debug.LogError(K.ValueCallbackArgumentsError);
            return;
        }
        table[K.TweenType] = K.TypeValueCallback;
        object from = table[K.FromValue];
        string method;
        if (IsExactly<Vector2>(from))
            method = K.MethodVector2Value;
        else if (IsExactly<Vector3>(from))
            method = K.MethodVector3Value;
        else if (IsExactly<Rect>(from))
            method = K.MethodRectValue;
        else if (IsExactly<float>(from))
            method = K.MethodFloatValue;
        else if (IsExactly<Color>(from))
            method = K.MethodColor;
        else
        {
            Debug.LogError(string.Format(K.ValueTypeError, from == null ? "null" : from.GetType().FullName));
            return;
        }
        LaunchKind(target, table, K.TypeValueCallback, method, Ease.Linear);
    }

    // Every descendant first (depth first, in child order), each with a copy marked as a child's,
    // unless includeChildren is false.
    private static void LaunchColorToDescendants(GameObject target, Hashtable table, System.Action<GameObject, Hashtable> launch)
    {
        if (table.Contains(K.IncludeChildren) && !IsTrue(table, K.IncludeChildren))
            return;
        foreach (Transform child in target.transform)
        {
            var copy = (Hashtable)table.Clone();
            copy[K.IsChild] = true;
            launch(child.gameObject, copy);
        }
    }

    public static void LaunchColorTo(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        LaunchColorToDescendants(target, table, LaunchColorTo);
        LaunchKind(target, table, K.TypeColor, K.MethodToValue, Ease.Linear);
    }

    public static void QuickColorTo(GameObject target, Color color, float duration)
    {
        LaunchColorTo(target, MakeArgs(K.Color, color, K.Duration, duration));
    }

    public static void LaunchAlphaTo(GameObject target, Hashtable args)
    {
        LaunchColorTo(target, args);
    }

    public static void QuickAlphaTo(GameObject target, float alpha, float duration)
    {
        LaunchAlphaTo(target, MakeArgs(K.Alpha, alpha, K.Duration, duration));
    }

    public static void TweenAudio(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeSound, K.MethodToValue, Ease.Linear);
    }

    public static void QuickSoundTo(GameObject target, float volume, float pitch, float duration)
    {
        TweenAudio(target, MakeArgs(K.Volume, volume, K.Pitch, pitch, K.Duration, duration));
    }

    public static void LaunchClipPlayback(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeClipPlayback, null, null);
    }

    public static void QuickClipPlayback(GameObject target, AudioClip clip, float delay)
    {
        LaunchClipPlayback(target, MakeArgs(K.AudioClip, clip, K.Delay, delay));
    }

    public static void LaunchTransformTween(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        ConvertTransform(table, K.Position);
        LaunchKind(target, table, K.TypeTranslation, K.MethodToValue, null);
    }

    public static void QuickMoveTo(GameObject target, Vector3 position, float duration)
    {
        LaunchTransformTween(target, MakeArgs(K.Position, position, K.Duration, duration));
    }

    public static void LaunchMoveAdd(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeTranslation, K.MethodAddAmount, null);
    }

    public static void QuickMoveAdd(GameObject target, Vector3 amount, float duration)
    {
        LaunchMoveAdd(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchSimpleTweenA(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeTranslation, K.MethodByAmount, null);
    }

    public static void QuickMoveBy(GameObject target, Vector3 amount, float duration)
    {
        LaunchSimpleTweenA(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchTransformTweenB(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        ConvertTransform(table, K.Scale);
        LaunchKind(target, table, K.TypeScale, K.MethodToValue, null);
    }

    public static void QuickScaleTo(GameObject target, Vector3 scale, float duration)
    {
        LaunchTransformTweenB(target, MakeArgs(K.Scale, scale, K.Duration, duration));
    }

    public static void LaunchScaleAdd(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeScale, K.MethodAddAmount, null);
    }

    public static void QuickScaleAdd(GameObject target, Vector3 amount, float duration)
    {
        LaunchScaleAdd(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchScaleBy(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeScale, K.MethodByAmount, null);
    }

    public static void QuickScaleBy(GameObject target, Vector3 amount, float duration)
    {
        LaunchScaleBy(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchTurnTo(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        ConvertTransform(table, K.Rotation);
        LaunchKind(target, table, K.TypeTurn, K.MethodToValue, null);
    }

    public static void QuickTurnTo(GameObject target, Vector3 rotation, float duration)
    {
        LaunchTurnTo(target, MakeArgs(K.Rotation, rotation, K.Duration, duration));
    }

    public static void LaunchTurnAdd(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeTurn, K.MethodAddAmount, null);
    }

    public static void QuickTurnAdd(GameObject target, Vector3 amount, float duration)
    {
        LaunchTurnAdd(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchTurnBy(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeTurn, K.MethodByAmount, null);
    }

    public static void QuickTurnBy(GameObject target, Vector3 amount, float duration)
    {
        LaunchTurnBy(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchFacingTo(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        object look = table[K.FacingTarget];
        if (IsExactly<Transform>(look))
        {
            table[K.Position] = ((Transform)look).position;
            table[K.Rotation] = ((Transform)look).eulerAngles;
        }
        LaunchKind(target, table, K.TypeFacing, K.MethodToValue, null);
    }

    public static void QuickFacingTo(GameObject target, Vector3 point, float duration)
    {
        LaunchFacingTo(target, MakeArgs(K.FacingTarget, point, K.Duration, duration));
    }

    public static void LaunchJitterPosition(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeJitter, K.MethodPosition, null);
    }

    public static void QuickJitterPosition(GameObject target, Vector3 amount, float duration)
    {
        LaunchJitterPosition(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchJitterScale(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeJitter, K.MethodScale, null);
    }

    public static void QuickJitterScale(GameObject target, Vector3 amount, float duration)
    {
        LaunchJitterScale(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchJitterRotation(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeJitter, K.MethodRotation, null);
    }

    public static void QuickJitterRotation(GameObject target, Vector3 amount, float duration)
    {
        LaunchJitterRotation(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchSimpleTweenB(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeKick, K.MethodPosition, Ease.Kick);
    }

    public static void QuickKickPosition(GameObject target, Vector3 amount, float duration)
    {
        LaunchSimpleTweenB(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchKickRotation(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeKick, K.MethodRotation, Ease.Kick);
    }

    public static void QuickKickRotation(GameObject target, Vector3 amount, float duration)
    {
        LaunchKickRotation(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void TweenVector(GameObject target, Hashtable args)
    {
        LaunchTable(target, args, K.TypeKick, K.MethodScale, Ease.Kick);
    }

    public static void TweenVectorShort(GameObject target, Vector3 amount, float duration)
    {
        TweenVector(target, MakeArgs(K.Amount, amount, K.Duration, duration));
    }
}
