using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VezerEngine;
using K = TweenConstants;

// The tween component: runs exactly one tween on its game object. The launchers build and normalise
// an argument table, write its type and method and hand it to Launch, which registers it and adds
// the component; the component reads its table as it wakes, waits its delay, prepares its values
// (SelectTweenSteps), applies one step a frame and reports through the messages its table names.
[AddedAtRunTime]
public partial class TweenEngine : MonoBehaviour
{
    public enum Loop
    {
        None = 0,
        Restart = 1,
        PingPong = 2,
    }

    public class DefaultSettings
    {
        public static float duration;
        public static float delay;
        public static Ease easing;
        public static bool isLocal;
        public static Space space;
        public static Color gizmoColor;
        public static float smoothingFactor;
        public static float smoothingTime;
        public static float pathLead;

        static DefaultSettings()
        {
            duration = 1.0f;
            delay = 0.0f;
            easing = Ease.OutExpo;
            isLocal = false;
            space = Space.Self;
            gizmoColor = Color.white;
            smoothingFactor = 0.05f;
            smoothingTime = 1.0f * smoothingFactor;
            pathLead = 0.05f;
        }
    }

    public delegate void ApplyStep();

    // The table of every launched tween not yet disposed, newest first.
    public static List<Hashtable> tweenRegistry;

    static TweenEngine()
    {
        tweenRegistry = new List<Hashtable>();
    }

    [NonSerialized] public string tweenId;
    [NonSerialized] public string tweenType;
    [NonSerialized] public string tweenMethod;
    // The argument table. Putting another in its place wakes a resting LateUpdate, which asks it.
    public Hashtable args
    {
        get { return m_Args; }
        set
        {
            m_Args = value;
            WakeLateUpdateIfResting();
        }
    }
    [NonSerialized] public EaseFunction easeFunction;
    [NonSerialized] public ApplyStep applyStep;
    [NonSerialized] public Vector3[] vectorSlots;
    [NonSerialized] public Vector2[] vector2Slots;
    [NonSerialized] public Color[] colorSlots;
    [NonSerialized] public float[] floatSlots;
    [NonSerialized] public Rect[] rectSlots;
    [NonSerialized] public AudioSource soundSource;
    [NonSerialized] public CatmullRomPath pathSpline;
    [NonSerialized] public Ease easing;
    [NonSerialized] public float duration;
    // The delay being waited, or to be waited next: pausing lowers it by what was waited.
    [NonSerialized] public float delay;
    // The table's delay, waited again before every loop restart whatever a pause left of the first.
    [NonSerialized] public float loopDelay;
    [NonSerialized] public Loop loopType;
    [NonSerialized] public bool isRunning;
    [NonSerialized] public bool isPaused;
    // A delay (the first or a restart's) is being waited.
    [NonSerialized] public bool isWaitingDelay;
    [NonSerialized] public float elapsedTime;
    [NonSerialized] public float progress;
    [NonSerialized] public float delayStartTime;
    [NonSerialized] public bool kinematicChanged;
    [NonSerialized] public bool isLocal;
    [NonSerialized] public bool isRestart;
    [NonSerialized] public bool reverse;
    [NonSerialized] public bool resumeStartsTween;
    [NonSerialized] public Space space;
    // Disposed: out of the registry and destroyed at the end of the frame; it does nothing more.
    [NonSerialized] public bool isDisposed;
    // The object's transform, asked of the engine once: a component never changes object.
    [NonSerialized] private Transform m_Transform;
    // The table ReadArgs took when it is a TweenArgs, and the tracked keys it holds.
    [NonSerialized] private TweenArgs m_TrackedArgs;
    [NonSerialized] private int m_HeldKeys;
    [NonSerialized] private Hashtable m_Args;
    // LateUpdate told the engine it has nothing to do (RestLateUpdateUntilWoken).
    [NonSerialized] private bool m_LateUpdateRests;
    // The curve SelectEaseFunction chose (easeFunction is public and may be replaced since).
    [NonSerialized] private EaseFunction m_SelectedEase;
    // The step SelectTweenSteps chose (applyStep is public and may be replaced since), and whether
    // it is StepTranslationTo.
    [NonSerialized] private ApplyStep m_SelectedStep;
    [NonSerialized] private bool m_StepsTranslationTo;
    // A translation's start and end, as in vectorSlots 0 and 1: kept in the component so a step
    // reads no second object.
    [NonSerialized] private Vector3 m_StepFrom;
    [NonSerialized] private Vector3 m_StepTo;

    private const string IdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567";
    private const int IdLength = 15;
    // The ids come from a stream of the library's own: a launch leaves the engine's random numbers
    // (a fight's rolls, a seeded run) where they were. An id only needs to differ from the others.
    private static readonly System.Random idStream = new System.Random(IdStreamSeed);
    private const int IdStreamSeed = 0x7EE4;

    // A new table of alternating keys and values; none (with an error) for an odd count, a key
    // given twice or a null key.
    public static Hashtable MakeArgs(params object[] keysAndValues)
    {
        int count = keysAndValues == null ? 0 : keysAndValues.Length;
        if (count % 2 != 0)
        {
            Debug.LogError(K.OddArgumentsError);
            return null;
        }
        var table = new Hashtable(count / 2);
        for (int i = 0; i < count; i += 2)
        {
            object key = keysAndValues[i];
            if (key == null || table.Contains(key))
            {
                Debug.LogError(string.Format(K.DuplicateKeyError, key));
                return null;
            }
            table.Add(key, keysAndValues[i + 1]);
        }
        return table;
    }

    // The caller's ints and doubles become floats in the caller's table; the copy returned has
    // lower-case keys (a TweenArgs). None, with an error, when two keys differ only in case.
    public static Hashtable NormalizeArgs(Hashtable args)
    {
        if (args == null)
            return null;
        // The keys to convert are gathered first (a table is not written while it is enumerated);
        // a value written over another leaves the table's buckets and order as they were.
        List<object> numbers = null;
        foreach (DictionaryEntry entry in args)
        {
            if (entry.Value is int || entry.Value is double)
            {
                if (numbers == null)
                    numbers = new List<object>();
                numbers.Add(entry.Key);
            }
        }
        if (numbers != null)
            foreach (object key in numbers)
            {
                object value = args[key];
                args[key] = value is int ? (float)(int)value : (float)(double)value;
            }
        var normalized = new TweenArgs(args.Count);
        foreach (DictionaryEntry entry in args)
        {
            string key = LowerCaseKey(entry.Key.ToString());
            if (normalized.Contains(key))
            {
                Debug.LogError(string.Format(K.DuplicateKeyError, key));
                return null;
            }
            normalized.Add(key, entry.Value);
        }
        return normalized;
    }

    // The key in lower case (invariant); a key already so, as the library's own keys are, is kept
    // as it is rather than copied.
    private static string LowerCaseKey(string key)
    {
        foreach (char c in key)
            if ((c >= 'A' && c <= 'Z') || c > '\x7f')
                return key.ToLowerInvariant();
        return key;
    }

    public static string GenerateTweenId()
    {
        var id = new System.Text.StringBuilder(IdLength);
        for (int i = 0; i < IdLength; ++i)
            id.Append(IdAlphabet[idStream.Next(IdAlphabet.Length)]);
        return id.ToString();
    }

    // Registers the normalised table and adds the component, which takes the table at once.
    public static void Launch(GameObject target, Hashtable args)
    {
        if (target == null || args == null)
            return;
        if (!args.Contains(K.TweenId))
            args[K.TweenId] = GenerateTweenId();
        if (!args.Contains(K.Target))
            args[K.Target] = target;
        tweenRegistry.Insert(0, args);
        var tween = target.AddComponent(typeof(TweenEngine).Name) as TweenEngine;
        if (tween == null)
        {
            Debug.LogError(string.Format(K.NoComponentError, target.name));
            tweenRegistry.Remove(args);
            return;
        }
        // An inactive object wakes its components later: the table is taken now all the same.
        tween.ReadArgs();
    }

    private Transform OwnTransform
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if ((object)m_Transform == null)
                m_Transform = transform;
            return m_Transform;
        }
    }

    // The table of the launch that added this component, or none.
    private Hashtable FindOwnTable()
    {
        foreach (Hashtable table in tweenRegistry)
        {
            var owner = table[K.Target] as GameObject;
            if (owner != null && owner == gameObject)
                return table;
        }
        return null;
    }

    private void Awake()
    {
        ReadArgs();
    }

    private void ReadArgs()
    {
        if (args != null)
            return;
        m_Args = FindOwnTable();
        if (args == null)
        {
            Debug.LogWarning(string.Format(K.NoTableError, gameObject.name));
            return;
        }
        m_TrackedArgs = args as TweenArgs;
        if (m_TrackedArgs != null)
            m_TrackedArgs.AddReader(this);
        tweenId = args[K.TweenId] as string;
        tweenType = args[K.TweenType] as string;
        tweenMethod = args[K.TweenMethod] as string;
        duration = FloatOr(args, K.Duration, DefaultSettings.duration);
        delay = FloatOr(args, K.Delay, DefaultSettings.delay);
        loopDelay = delay;
        loopType = EnumOr(args, K.LoopType, Loop.None, K.InvalidLoopWarning);
        easing = EnumOr(args, K.Easing, DefaultSettings.easing, K.InvalidEasingWarning);
        // Kick selects no curve, and neither does a value out of range: only the kick tweens go
        // without one.
        if (tweenType != K.TypeKick && ((int)easing < 0 || (int)easing >= EaseCurveCount))
        {
            Debug.LogWarning(string.Format(K.InvalidEasingWarning, easing));
            easing = DefaultSettings.easing;
        }
        space = EnumOr(args, K.Space, DefaultSettings.space, K.InvalidSpaceWarning);
        isLocal = BoolOr(args, K.IsLocal, DefaultSettings.isLocal);
        SelectEaseFunction();
    }

    private void Start()
    {
        if (args == null || isDisposed)
            return;
        if (delay > 0f)
            StartCoroutine(K.DelayRoutine);
        else
            TweenStart();
    }

    // Waits what is left of the delay, then starts the run (a first run, or a loop restart that a
    // pause interrupted).
    private IEnumerator TweenDelay()
    {
        isWaitingDelay = true;
        delayStartTime = Time.time;
        if (delay > 0f)
            yield return new WaitForSeconds(delay);
        isWaitingDelay = false;
        resumeStartsTween = false;
        TweenStart();
    }

    private IEnumerator TweenRestart()
    {
        isRestart = true;
        delay = loopDelay;
        if (delay > 0f)
        {
            isWaitingDelay = true;
            delayStartTime = Time.time;
            yield return new WaitForSeconds(delay);
            isWaitingDelay = false;
        }
        TweenStart();
    }

    private void TweenStart()
    {
        if (isDisposed)
            return;
        if (!isRestart)
        {
            if (ResolveConflicts())
                return;
            SelectTweenSteps();
            if (isDisposed)
                return;
            if (applyStep == null)
            {
                Debug.LogError(string.Format(K.UnknownKindError, tweenType, tweenMethod));
                Dispose();
                return;
            }
        }
        if (tweenType == K.TypeClipPlayback && soundSource != null && soundSource.clip != null)
            soundSource.PlayOneShot(soundSource.clip, 1f);
        if (MovesTransform(tweenType))
            EnableKinematic();
        SendCallback(K.StartCallback);
        if (isDisposed)
            return;
        isRunning = true;
    }

    private static bool MovesTransform(string type)
    {
        return type == K.TypeTranslation || type == K.TypeScale || type == K.TypeTurn || type == K.TypeKick || type == K.TypeJitter ||
               type == K.TypeFacing;
    }

    private void Update()
    {
        if (!isRunning || isDisposed)
            return;
        if (!reverse ? progress < 1f : progress > 0f)
            TweenUpdate();
        else
            TweenComplete();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void TweenUpdate()
    {
        ApplyFrameStep();
        if (Holds(K.UpdateCallback, TweenArgs.UpdateCallbackKey))
            SendCallback(K.UpdateCallback);
        if (isDisposed)
            return;
        UpdateProgress();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void UpdateProgress()
    {
        elapsedTime += Time.deltaTime;
        // The fraction done is the double quotient rounded to float. Forward, the float quotient is
        // that same float: a double carries more than twice a float's 24 bits, so rounding it again
        // to float never differs from rounding once.
        progress = !reverse ? elapsedTime / duration : (float)(1.0 - (double)elapsedTime / duration);
    }

    private void TweenComplete()
    {
        SendCallback(K.CompleteCallback);
        if (isDisposed)
            return;
        isRunning = false;
        progress = progress > 0.5f ? 1f : 0f;
        applyStep();
        if (tweenType == K.TypeValueCallback)
            SendCallback(K.UpdateCallback);
        if (isDisposed)
            return;
        if (loopType == Loop.None)
            Dispose();
        else
            TweenLoop();
    }

    private void TweenLoop()
    {
        DisableKinematic();
        if (loopType == Loop.Restart)
        {
            progress = 0f;
            elapsedTime = 0f;
            applyStep();
            StartCoroutine(K.RestartRoutine);
        }
        else if (loopType == Loop.PingPong)
        {
            reverse = !reverse;
            elapsedTime = 0f;
            StartCoroutine(K.RestartRoutine);
        }
    }

    private void LateUpdate()
    {
        if (isRunning && !isDisposed && HasFacingTarget())
            FacingUpdate(gameObject, args);
        else if (args != null && (object)args == (object)m_TrackedArgs && (m_HeldKeys & TweenArgs.FacingTargetKey) == 0)
        {
            // Whatever the tween's state, LateUpdate does nothing while args is the table it took
            // and that table holds no facing target: the engine may pass over it until one of the
            // two changes (OnTrackedKeysChanged, the args setter).
            m_LateUpdateRests = true;
            RestLateUpdateUntilWoken();
        }
    }

    private void WakeLateUpdateIfResting()
    {
        if (!m_LateUpdateRests)
            return;
        m_LateUpdateRests = false;
        WakeLateUpdate();
    }

    // The questions a running tween asks of its table every frame: answered from what the table
    // it took told it, unless args now holds another table (or one made elsewhere than
    // NormalizeArgs), which is asked by its key.
    internal void OnTrackedKeysChanged(int held)
    {
        m_HeldKeys = held;
        if ((held & TweenArgs.FacingTargetKey) != 0)
            WakeLateUpdateIfResting();
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private bool Holds(string key, int flag)
    {
        return (object)m_Args == (object)m_TrackedArgs ? (m_HeldKeys & flag) != 0 : m_Args.Contains(key);
    }

    private bool HasFacingTarget()
    {
        return Holds(K.FacingTarget, TweenArgs.FacingTargetKey);
    }

    private bool HasCallback(string key)
    {
        return key == K.UpdateCallback ? Holds(key, TweenArgs.UpdateCallbackKey) : args.Contains(key);
    }

    private void OnEnable()
    {
        if (isRunning)
            EnableKinematic();
        if (isPaused)
        {
            isPaused = false;
            if (isWaitingDelay)
            {
                resumeStartsTween = true;
                StartCoroutine(K.DelayRoutine);
            }
        }
    }

    private void OnDisable()
    {
        DisableKinematic();
    }

    // A component destroyed with its object (or by anyone but Dispose) leaves no table behind.
    private void OnDestroy()
    {
        if (!isDisposed && args != null)
            tweenRegistry.Remove(args);
    }

    // Keeps what is left of a delay being waited; a running tween keeps its place.
    public void PauseTween()
    {
        if (isPaused || isDisposed)
            return;
        if (isWaitingDelay)
        {
            if (delay > 0f)
                delay -= Time.time - delayStartTime;
            StopCoroutine(K.DelayRoutine);
            StopCoroutine(K.RestartRoutine);
        }
        isPaused = true;
        enabled = false;
    }

    private void SendCallback(string key)
    {
        if (!HasCallback(key) || Holds(K.IsChild, TweenArgs.IsChildKey))
            return;
        // The update callback is sent every frame: its receiver's and argument's keys are constants
        // (the receiver's asked through the tracked keys), so no key text is built for it, and the
        // table it took gives the callback's name and argument without a lookup.
        bool update = key == K.UpdateCallback;
        bool tracked = update && (object)m_Args == (object)m_TrackedArgs;
        var message = (tracked ? m_TrackedArgs.UpdateCallbackValue : args[key]) as string;
        if (message == null)
        {
            Debug.LogError(string.Format(K.CallbackNotTextError, key));
            Dispose();
            return;
        }
        GameObject receiver = gameObject;
        string receiverKey = update ? K.UpdateCallbackTarget : key + K.Target;
        if (update ? Holds(receiverKey, TweenArgs.UpdateCallbackTargetKey) : args.Contains(receiverKey))
        {
            var given = args[receiverKey] as GameObject;
            if ((object)given != null)
            {
                // A receiver destroyed since gets nothing.
                if (given == null)
                    return;
                receiver = given;
            }
        }
        object argument = tracked ? m_TrackedArgs.UpdateCallbackArgumentValue : args[update ? K.UpdateCallbackArgument : key + K.ArgumentSuffix];
        receiver.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    // Before the first run: a running tween of the same type on the object that differs in any
    // argument is disposed; true when this tween repeats a running one exactly, and is disposed.
    // Value-callback tweens never conflict.
    private bool ResolveConflicts()
    {
        if (tweenType == K.TypeValueCallback)
            return false;
        foreach (Component component in GetComponents(typeof(TweenEngine)))
        {
            var other = component as TweenEngine;
            if (other == null || other == this || other.isDisposed || other.tweenType == K.TypeValueCallback)
                continue;
            if (!other.isRunning || other.tweenType != tweenType)
                continue;
            if (other.args.Count != args.Count)
            {
                other.Dispose();
                return false;
            }
            foreach (DictionaryEntry entry in args)
            {
                if ((string)entry.Key == K.TweenId)
                    continue;
                if (!other.args.Contains(entry.Key) || !Equals(other.args[entry.Key], entry.Value))
                {
                    other.Dispose();
                    return false;
                }
            }
            Dispose();
            return true;
        }
        return false;
    }

    private void EnableKinematic()
    {
        Rigidbody body = GetComponent<Rigidbody>();
        if (body != null && !body.isKinematic)
        {
            kinematicChanged = true;
            body.isKinematic = true;
        }
    }

    private void DisableKinematic()
    {
        if (!kinematicChanged)
            return;
        Rigidbody body = GetComponent<Rigidbody>();
        if (body != null && body.isKinematic)
        {
            kinematicChanged = false;
            body.isKinematic = false;
        }
    }

    private void RemoveFromRegistry()
    {
        if (args == null)
            return;
        for (int i = 0; i < tweenRegistry.Count; ++i)
        {
            if ((string)tweenRegistry[i][K.TweenId] == tweenId)
            {
                tweenRegistry.RemoveAt(i);
                return;
            }
        }
    }

    // Out of the registry, and destroyed (which restores the rigidbody).
    public void Dispose()
    {
        if (isDisposed)
            return;
        isDisposed = true;
        isRunning = false;
        RemoveFromRegistry();
        Destroy(this);
    }

    // Reading the table: a value of another type than the key's counts as absent.

    private static float FloatOr(Hashtable table, string key, float fallback)
    {
        object value = table[key];
        return value is float ? (float)value : fallback;
    }

    private static bool BoolOr(Hashtable table, string key, bool fallback)
    {
        object value = table[key];
        return value is bool ? (bool)value : fallback;
    }

    private static bool TryFloat(Hashtable table, string key, out float value)
    {
        object boxed = table[key];
        value = boxed is float ? (float)boxed : 0f;
        return boxed is float;
    }

    private static bool TryVector3(Hashtable table, string key, out Vector3 value)
    {
        object boxed = table[key];
        value = boxed is Vector3 ? (Vector3)boxed : Vector3.zero;
        return boxed is Vector3;
    }

    private static bool IsTrue(Hashtable table, string key)
    {
        object value = table[key];
        return value is bool && (bool)value;
    }

    private static bool IsExactly<T>(object value)
    {
        return value != null && value.GetType() == typeof(T);
    }

    // An enumeration value as it is, or a member name in any case; the fallback with a warning
    // for anything else.
    private static T EnumOr<T>(Hashtable table, string key, T fallback, string warning) where T : struct
    {
        if (!table.Contains(key))
            return fallback;
        object value = table[key];
        if (value is T)
            return (T)value;
        var text = value as string;
        if (text != null)
            foreach (string name in Enum.GetNames(typeof(T)))
                if (string.Equals(name, text, StringComparison.OrdinalIgnoreCase))
                    return (T)Enum.Parse(typeof(T), name);
        Debug.LogWarning(string.Format(warning, value));
        return fallback;
    }

    private enum TransformPart
    {
        Position,
        EulerAngles,
        LocalScale,
    }

    // The end or start value a table gives for a property: under the key a Transform stands for
    // its world position, world Euler angles or local scale, a Vector3 for itself, another value
    // leaves the value; without the key each of x, y, z that the table holds replaces that
    // component.
    private static Vector3 GivenValue(Hashtable table, string key, Vector3 value, TransformPart part)
    {
        if (!table.Contains(key))
            return ReplaceAxes(table, value);
        object given = table[key];
        if (IsExactly<Transform>(given))
        {
            var from = (Transform)given;
            return part == TransformPart.Position ? from.position : part == TransformPart.EulerAngles ? from.eulerAngles : from.localScale;
        }
        return given is Vector3 ? (Vector3)given : value;
    }

    // Each of x, y, z that the table holds replaces (or with add, adds to, with scaleBy multiplies)
    // that component.
    private static Vector3 ReplaceAxes(Hashtable table, Vector3 value)
    {
        float axis;
        if (TryFloat(table, K.X, out axis))
            value.x = axis;
        if (TryFloat(table, K.Y, out axis))
            value.y = axis;
        if (TryFloat(table, K.Z, out axis))
            value.z = axis;
        return value;
    }

    private static Vector3 AddAxes(Hashtable table, Vector3 value, float factor)
    {
        float axis;
        if (TryFloat(table, K.X, out axis))
            value.x += axis * factor;
        if (TryFloat(table, K.Y, out axis))
            value.y += axis * factor;
        if (TryFloat(table, K.Z, out axis))
            value.z += axis * factor;
        return value;
    }
}
