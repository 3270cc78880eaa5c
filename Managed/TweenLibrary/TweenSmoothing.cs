using System.Collections;
using VezerEngine;
using K = TweenConstants;

// Updates that a script calls once a frame to make an object follow a target that may change every
// frame: one frame of critically damped smoothing towards the target, from a velocity of 0. Nothing
// is registered and no component is made.
public partial class TweenEngine
{
    private static float SmoothingTime(Hashtable table)
    {
        float given;
        return TryFloat(table, K.Duration, out given) ? given * DefaultSettings.smoothingFactor : DefaultSettings.smoothingTime;
    }

    private static float Smooth(float current, float target, float time)
    {
        float velocity = 0f;
        return Mathf.SmoothDamp(current, target, ref velocity, time);
    }

    private static float SmoothAngle(float current, float target, float time)
    {
        float velocity = 0f;
        return Mathf.SmoothDampAngle(current, target, ref velocity, time);
    }

    private static Vector3 Smooth(Vector3 current, Vector3 target, float time)
    {
        return new Vector3(Smooth(current.x, target.x, time), Smooth(current.y, target.y, time), Smooth(current.z, target.z, time));
    }

    private static Vector3 SmoothAngles(Vector3 current, Vector3 target, float time)
    {
        return new Vector3(SmoothAngle(current.x, target.x, time), SmoothAngle(current.y, target.y, time), SmoothAngle(current.z, target.z, time));
    }

    public static void ColorUpdate(GameObject target, Hashtable args)
    {
        Hashtable table = NormalizeArgs(args);
        if (table == null || target == null)
            return;
        ColorUpdateNormalized(target, table);
    }

    private static void ColorUpdateNormalized(GameObject target, Hashtable table)
    {
        if (!table.Contains(K.IncludeChildren) || IsTrue(table, K.IncludeChildren))
            foreach (Transform child in target.transform)
                ColorUpdateNormalized(child.gameObject, table);
        float time = SmoothingTime(table);
        Color current;
        if (!TryGetHolderColor(target, out current))
            return;
        object given = table[K.Color];
        Color goal = given is Color ? (Color)given : ReplaceChannels(table, current);
        SetHolderColor(target, new Color(Smooth(current.r, goal.r, time), Smooth(current.g, goal.g, time), Smooth(current.b, goal.b, time),
                                         Smooth(current.a, goal.a, time)));
    }

    public static void ColorUpdate(GameObject target, Color color, float duration)
    {
        ColorUpdate(target, MakeArgs(K.Color, color, K.Duration, duration));
    }

    // The table must hold alpha; it is stored under a in the caller's table.
    public static void AlphaUpdate(GameObject target, Hashtable args)
    {
        if (args == null)
            return;
        args[K.A] = args[K.Alpha];
        ColorUpdate(target, args);
    }

    public static void AlphaUpdate(GameObject target, float alpha, float duration)
    {
        AlphaUpdate(target, MakeArgs(K.Alpha, alpha, K.Duration, duration));
    }

    public static void SoundUpdate(GameObject target, Hashtable args)
    {
        Hashtable table = NormalizeArgs(args);
        if (table == null || target == null)
            return;
        AudioSource source = SourceOf(target, table);
        if (source == null)
        {
            Debug.LogError(string.Format(K.NoAudioSourceError, target.name));
            return;
        }
        float time = SmoothingTime(table);
        float volume = source.volume, pitch = source.pitch, goal;
        float volumeGoal = TryFloat(table, K.Volume, out goal) ? goal : volume;
        float pitchGoal = TryFloat(table, K.Pitch, out goal) ? goal : pitch;
        source.volume = SmoothAngle(volume, volumeGoal, time);
        source.pitch = SmoothAngle(pitch, pitchGoal, time);
    }

    public static void SoundUpdate(GameObject target, float volume, float pitch, float duration)
    {
        SoundUpdate(target, MakeArgs(K.Volume, volume, K.Pitch, pitch, K.Duration, duration));
    }

    public static void TurnUpdate(GameObject target, Hashtable args)
    {
        Hashtable table = NormalizeArgs(args);
        if (table == null || target == null)
            return;
        Transform turned = target.transform;
        bool local = BoolOr(table, K.IsLocal, DefaultSettings.isLocal);
        Vector3 current = local ? turned.localEulerAngles : turned.eulerAngles;
        Vector3 goal = current;
        object given = table[K.Rotation];
        if (IsExactly<Transform>(given))
            goal = ((Transform)given).eulerAngles;
        else if (given is Vector3)
            goal = (Vector3)given;
        Vector3 angles = SmoothAngles(current, goal, SmoothingTime(table));
        if (local)
            turned.localEulerAngles = angles;
        else
            turned.eulerAngles = angles;
    }

    public static void TurnUpdate(GameObject target, Vector3 angles, float duration)
    {
        TurnUpdate(target, MakeArgs(K.Rotation, angles, K.Duration, duration));
    }

    public static void ScaleUpdate(GameObject target, Hashtable args)
    {
        Hashtable table = NormalizeArgs(args);
        if (table == null || target == null)
            return;
        Transform scaled = target.transform;
        Vector3 current = scaled.localScale;
        Vector3 goal = GivenValue(table, K.Scale, current, TransformPart.LocalScale);
        scaled.localScale = Smooth(current, goal, SmoothingTime(table));
    }

    public static void ScaleUpdate(GameObject target, Vector3 scale, float duration)
    {
        ScaleUpdate(target, MakeArgs(K.Scale, scale, K.Duration, duration));
    }

    public static void MoveUpdate(GameObject target, Hashtable args)
    {
        Hashtable table = NormalizeArgs(args);
        if (table == null || target == null)
            return;
        Transform moved = target.transform;
        bool local = BoolOr(table, K.IsLocal, DefaultSettings.isLocal);
        Vector3 current = local ? moved.localPosition : moved.position;
        Vector3 goal = GivenValue(table, K.Position, current, TransformPart.Position);
        Vector3 position = Smooth(current, goal, SmoothingTime(table));
        if (IsTrue(table, K.FaceAlongPath))
            table[K.FacingTarget] = position;
        if (table.Contains(K.FacingTarget))
            FacingUpdate(target, table);
        if (local)
            moved.localPosition = position;
        else
            moved.position = position;
    }

    public static void MoveUpdate(GameObject target, Vector3 position, float duration)
    {
        MoveUpdate(target, MakeArgs(K.Position, position, K.Duration, duration));
    }

    public static void FacingUpdate(GameObject target, Hashtable args)
    {
        Hashtable table = NormalizeArgs(args);
        if (table == null || target == null)
            return;
        if (!table.Contains(K.FacingTarget))
        {
            Debug.LogError(K.FacingTargetError);
            return;
        }
        float given;
        float time = TryFloat(table, K.FacingTime, out given) ? given * DefaultSettings.smoothingFactor : SmoothingTime(table);
        Transform turned = target.transform;
        Vector3 start = turned.eulerAngles;
        LookAtTarget(turned, table[K.FacingTarget]);
        Vector3 end = turned.eulerAngles;
        turned.eulerAngles = start;
        turned.eulerAngles = SmoothAngles(start, end, time);
        if (table.Contains(K.Axis))
            turned.eulerAngles = KeepAxis(table[K.Axis], start, turned.eulerAngles);
    }

    public static void FacingUpdate(GameObject target, Vector3 point, float duration)
    {
        FacingUpdate(target, MakeArgs(K.FacingTarget, point, K.Duration, duration));
    }
}
