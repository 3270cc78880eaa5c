using System.Collections;
using VezerEngine;
using K = TweenConstants;

// The reverse launchers: the property is put into the given state at once and tweened back to the
// value it had.
public partial class TweenEngine
{
    public static void LaunchColorFrom(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        LaunchColorToDescendants(target, table, LaunchColorFrom);
        if (!table.Contains(K.Easing))
            table[K.Easing] = Ease.Linear;
        Color saved;
        TryGetHolderColor(target, out saved);
        object given = table[K.Color];
        Color start = given is Color ? (Color)given : ReplaceChannels(table, saved);
        float alpha;
        if (TryFloat(table, K.Amount, out alpha))
        {
            start.a = alpha;
            table.Remove(K.Amount);
        }
        else if (TryFloat(table, K.Alpha, out alpha))
        {
            start.a = alpha;
            table.Remove(K.Alpha);
        }
        SetHolderColor(target, start);
        table[K.Color] = saved;
        LaunchKind(target, table, K.TypeColor, K.MethodToValue, null);
    }

    public static void QuickColorFrom(GameObject target, Color color, float duration)
    {
        LaunchColorFrom(target, MakeArgs(K.Color, color, K.Duration, duration));
    }

    public static void LaunchAlphaFrom(GameObject target, Hashtable args)
    {
        LaunchColorFrom(target, args);
    }

    public static void QuickAlphaFrom(GameObject target, float alpha, float duration)
    {
        LaunchAlphaFrom(target, MakeArgs(K.Alpha, alpha, K.Duration, duration));
    }

    public static void LaunchSoundFrom(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        AudioSource source = SourceOf(target, table);
        if (source == null)
        {
            Debug.LogError(string.Format(K.NoAudioSourceError, target.name));
            return;
        }
        float savedVolume = source.volume, savedPitch = source.pitch, value;
        source.volume = TryFloat(table, K.Volume, out value) ? value : savedVolume;
        source.pitch = TryFloat(table, K.Pitch, out value) ? value : savedPitch;
        table[K.Volume] = savedVolume;
        table[K.Pitch] = savedPitch;
        LaunchKind(target, table, K.TypeSound, K.MethodToValue, Ease.Linear);
    }

    public static void QuickSoundFrom(GameObject target, float volume, float pitch, float duration)
    {
        LaunchSoundFrom(target, MakeArgs(K.Volume, volume, K.Pitch, pitch, K.Duration, duration));
    }

    // Without a look target nothing turns, and the tween turns back to where the object is.
    public static void LaunchFacingFrom(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        Transform turned = target.transform;
        Vector3 saved = turned.eulerAngles;
        LookAtTarget(turned, table[K.FacingTarget]);
        if (table.Contains(K.Axis))
            turned.eulerAngles = KeepAxis(table[K.Axis], saved, turned.eulerAngles);
        table[K.Rotation] = saved;
        LaunchKind(target, table, K.TypeTurn, K.MethodToValue, null);
    }

    public static void QuickFacingFrom(GameObject target, Vector3 point, float duration)
    {
        LaunchFacingFrom(target, MakeArgs(K.FacingTarget, point, K.Duration, duration));
    }

    public static void LaunchMoveFrom(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        Transform moved = target.transform;
        bool local = BoolOr(table, K.IsLocal, DefaultSettings.isLocal);
        object path = table[K.Path];
        if (path != null)
        {
            Vector3[] points = path is Vector3[] ? (Vector3[])((Vector3[])path).Clone() : path is Transform[] ? WorldPositions((Transform[])path) : null;
            if (points == null || points.Length == 0)
            {
                Debug.LogError(K.PathPointsError);
                return;
            }
            if (points[points.Length - 1] != moved.position)
            {
                System.Array.Resize(ref points, points.Length + 1);
                points[points.Length - 1] = local ? moved.localPosition : moved.position;
            }
            if (local)
                moved.localPosition = points[0];
            else
                moved.position = points[0];
            table[K.Path] = points;
        }
        else
        {
            Vector3 saved = local ? moved.localPosition : moved.position;
            Vector3 start = GivenValue(table, K.Position, saved, TransformPart.Position);
            if (local)
                moved.localPosition = start;
            else
                moved.position = start;
            table[K.Position] = saved;
        }
        LaunchKind(target, table, K.TypeTranslation, K.MethodToValue, null);
    }

    public static void QuickMoveFrom(GameObject target, Vector3 position, float duration)
    {
        LaunchMoveFrom(target, MakeArgs(K.Position, position, K.Duration, duration));
    }

    public static void LaunchScaleFrom(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        Transform scaled = target.transform;
        Vector3 saved = scaled.localScale;
        Vector3 start = GivenValue(table, K.Scale, saved, TransformPart.LocalScale);
        scaled.localScale = start;
        table[K.Scale] = saved;
        LaunchKind(target, table, K.TypeScale, K.MethodToValue, null);
    }

    public static void QuickScaleFrom(GameObject target, Vector3 scale, float duration)
    {
        LaunchScaleFrom(target, MakeArgs(K.Scale, scale, K.Duration, duration));
    }

    public static void LaunchTurnFrom(GameObject target, Hashtable args)
    {
        Hashtable table = Normalized(target, args);
        if (table == null)
            return;
        Transform turned = target.transform;
        bool local = BoolOr(table, K.IsLocal, DefaultSettings.isLocal);
        Vector3 saved = local ? turned.localEulerAngles : turned.eulerAngles;
        Vector3 start = GivenValue(table, K.Rotation, saved, TransformPart.EulerAngles);
        if (local)
            turned.localEulerAngles = start;
        else
            turned.eulerAngles = start;
        table[K.Rotation] = saved;
        LaunchKind(target, table, K.TypeTurn, K.MethodToValue, null);
    }

    public static void QuickTurnFrom(GameObject target, Vector3 rotation, float duration)
    {
        LaunchTurnFrom(target, MakeArgs(K.Rotation, rotation, K.Duration, duration));
    }
}
