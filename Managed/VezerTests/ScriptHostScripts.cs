using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using VezerEngine;

namespace VezerTests
{
    // What the scripts of the script-host tests did, in order; the tests take it as one text.
    public static class Journal
    {
        private static readonly List<string> entries = new List<string>();

        public static void Add(string entry)
        {
            entries.Add(entry);
        }

        public static string Take()
        {
            string all = string.Join("|", entries.ToArray());
            entries.Clear();
            return all;
        }
    }

    // Engine calls that the tests register for these scripts.
    public static class ScriptHostNatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Disable(MonoBehaviour behaviour);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyNow(VezerEngine.Object target);
    }

    // Stands in for the engine's SendMouseEvents: the player loop's call, journalled.
    public static class MouseEventsRecorder
    {
        public static void DoSendMouseEvents(int mouseUsedByGUI, int one)
        {
            Journal.Add("DoSendMouseEvents(" + mouseUsedByGUI + ", " + one + ")");
        }
    }

    // ---- Message tables: each class shows one rule.

    public class TableNoUpdate : MonoBehaviour
    {
        void Awake() { }
    }

    public class TableCoroutineStart : MonoBehaviour
    {
        IEnumerator Start() { yield return null; }
    }

    public class TablePlainStart : MonoBehaviour
    {
        void Start() { }
    }

    public class TableUpdateCoroutine : MonoBehaviour
    {
        IEnumerator Update() { yield return null; }
    }

    public class TableUpdateWithParameter : MonoBehaviour
    {
        void Update(int frame) { }
    }

    public class TableStartWithParameter : MonoBehaviour
    {
        void Start(int value) { }
    }

    public class TableRenderImageOneParameter : MonoBehaviour
    {
        void OnRenderImage(object source) { }
    }

    public class TableRenderImageObjects : MonoBehaviour
    {
        void OnRenderImage(object source, object destination) { }
    }

    public class TableAudioFilterWrongTypes : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, string channels) { }
    }

    public class TableAudioFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels) { }
    }

    public class TableMessages : MonoBehaviour
    {
        void OnLevelWasLoaded(int level) { }                       // int message, int parameter
        void OnApplicationPause(object paused) { }                 // any message value fits System.Object
        void OnApplicationFocus(float focus) { }                   // bool message, float parameter
        void OnApplicationQuit(int code) { }                       // message without a parameter
        void OnJointBreak(float force, int extra) { }              // two parameters
        void OnConnectedToServer() { }                             // no parameter at all
        void OnParticleCollision(VezerEngine.Object other) { }     // a base class of the game object's wrapper
        void OnControllerColliderHit(string hit) { }               // any script object
    }

    public class TableParticleCollisionComponent : MonoBehaviour
    {
        void OnParticleCollision(Component other) { }              // a game object is no component
    }

    // Each constructor writes the journal: a behaviour made by an add or a clone runs its own class's
    // parameterless constructor (which runs its base's first), and none when its class has only one
    // taking arguments.
    public class ConstructedBehaviour : MonoBehaviour
    {
        public ConstructedBehaviour() { Journal.Add("base constructor"); }
    }

    public class ConstructedBehaviourDerived : ConstructedBehaviour
    {
        public ConstructedBehaviourDerived() { Journal.Add("derived constructor"); }
    }

    public class ConstructedBehaviourInherited : ConstructedBehaviour
    {
    }

    public class BehaviourConstructedWithArgument : MonoBehaviour
    {
        public BehaviourConstructedWithArgument(int value) { Journal.Add("argument constructor"); }
    }

    public class TableBase : MonoBehaviour
    {
        public string label = "";
        public void Update() { Journal.Add(label + " base Update"); }
        void LateUpdate() { }
    }

    public class TableDerivedWithoutUpdate : TableBase
    {
    }

    public class TableDerivedWithUpdate : TableBase
    {
        public new void Update() { Journal.Add(label + " derived Update"); }
    }

    public abstract class TableAbstract : MonoBehaviour
    {
    }

    public class TableGeneric<T> : MonoBehaviour
    {
    }

    public class TableClosedGeneric : TableGeneric<int>
    {
    }

    public class TablePlainClass
    {
        void Update() { }
    }

    public class TableAsset : ScriptableObject
    {
        void Awake() { Journal.Add("asset Awake"); }
        void OnEnable() { Journal.Add("asset OnEnable"); }
        void OnDisable() { Journal.Add("asset OnDisable"); }
        void OnDestroy() { Journal.Add("asset OnDestroy"); }
    }

    // ---- Life cycle

    public class LifeRecorder : MonoBehaviour
    {
        // The label the next instance takes when it is constructed.
        public static string nextLabel = "";
        public static bool disableInAwake;
        public static bool throwInAwake;
        public static bool destroyInAwake;
        public string label;

        public LifeRecorder()
        {
            label = nextLabel;
            Journal.Add(label + " constructed");
        }

        void Awake()
        {
            Journal.Add(label + " Awake");
            if (destroyInAwake)
                ScriptHostNatives.DestroyNow(this);
            if (disableInAwake)
                ScriptHostNatives.Disable(this);
            if (throwInAwake)
                throw new InvalidOperationException("awake failed");
        }

        void OnEnable() { Journal.Add(label + " OnEnable"); }
        void Start() { Journal.Add(label + " Start"); }
        void Update() { Journal.Add(label + " Update"); }
        void LateUpdate() { Journal.Add(label + " LateUpdate"); }
        void OnDisable() { Journal.Add(label + " OnDisable"); }
        void OnDestroy() { Journal.Add(label + " OnDestroy"); }
    }

    // Its Update rests after each call while rests is set; the tests wake it by what it waits on.
    public class RestingRecorder : MonoBehaviour
    {
        public string label = "";
        public bool rests = true;

        void Update()
        {
            Journal.Add(label + " Update");
            if (rests)
                RestUpdateUntilChanged();
        }

        public void Wake() { WakeUpdate(); }

        // An object made and destroyed: two changes of wrapper links.
        public void LinkAnObject() { VezerEngine.Object.DestroyImmediate(new GameObject("Linked")); }
    }

    public class LateRecorder : MonoBehaviour
    {
        public string label = "";
        void LateUpdate() { Journal.Add(label + " LateUpdate"); }
    }

    // Its LateUpdate rests after each call, and with restInAwake it asks for the rest in Awake
    // too, before its first start; the tests wake it.
    public class RestingLateRecorder : MonoBehaviour
    {
        public static bool restInAwake;
        public string label = "";

        void Awake()
        {
            if (restInAwake)
                RestLateUpdateUntilWoken();
        }

        void Update() { RestUpdateUntilChanged(); }

        void LateUpdate()
        {
            Journal.Add(label + " LateUpdate");
            RestLateUpdateUntilWoken();
        }

        public void Wake() { WakeLateUpdate(); }
        public void WakeOnlyUpdate() { WakeUpdate(); }
        public void LinkAnObject() { VezerEngine.Object.DestroyImmediate(new GameObject("Linked")); }
    }

    public class StartOnly : MonoBehaviour
    {
        void Start() { Journal.Add("StartOnly Start"); }
    }

    public class FixedRecorder : MonoBehaviour
    {
        void FixedUpdate() { Journal.Add("FixedUpdate"); }
    }

    [RequireComponent(typeof(TestLamp))]
    public class NeedsLamp : MonoBehaviour
    {
    }

    public class NeedsLampDerived : NeedsLamp
    {
    }

    // ---- Calls by method and engine messages

    public class CallTarget : MonoBehaviour
    {
        public static int staticCalls;

        public void TakesFloat(float value) { Journal.Add("float " + value.ToString(CultureInfo.InvariantCulture)); }
        public void TakesInt(int value) { Journal.Add("int " + value); }
        public void TakesDouble(double value) { Journal.Add("double " + value.ToString(CultureInfo.InvariantCulture)); }
        public void TakesString(string value) { Journal.Add("string " + value); }
        public void TakesComponent(Component value) { Journal.Add("component " + ((object)value == null ? "null" : value.GetType().Name)); }
        public void TakesVector(Vector3 value) { Journal.Add("vector " + value.x + " " + value.y + " " + value.z); }
        public void NoParameters() { Journal.Add("none"); }
        public void Pair(int a, int b) { Journal.Add("pair"); }
        public static void StaticNoParameters() { staticCalls++; }
        public void Throws() { throw new InvalidOperationException("call failed"); }

        public IEnumerator Routine()
        {
            Journal.Add("routine 1");
            yield return null;
            Journal.Add("routine 2");
        }

        void OnLevelWasLoaded(int level) { Journal.Add("level " + level); }
        void OnJointBreak(float force) { Journal.Add("break " + force.ToString(CultureInfo.InvariantCulture)); }
        void OnApplicationPause(bool paused) { Journal.Add("pause " + paused); }
        void OnApplicationFocus(object focus) { Journal.Add("focus " + focus); }
        void OnControllerColliderHit(string hit) { Journal.Add("hit " + hit); }
        void OnWillRenderObject() { Journal.Add("will render"); }
        void OnApplicationQuit() { Journal.Add("quit"); }
        void OnParticleCollision(VezerEngine.Object other) { Journal.Add("particles " + ((object)other == null ? "null" : other.GetType().Name)); }

        IEnumerator OnConnectedToServer()
        {
            Journal.Add("connected 1");
            yield return null;
            Journal.Add("connected 2");
        }
    }

    // ---- Coroutines

    public class CoroutineHost : MonoBehaviour
    {
        public Coroutine kept;

        public IEnumerator YieldNull()
        {
            Journal.Add("null 0");
            yield return null;
            Journal.Add("null 1");
        }

        public IEnumerator Seconds()
        {
            Journal.Add("seconds start");
            yield return new WaitForSeconds(0.25f);
            Journal.Add("seconds done");
        }

        public IEnumerator Fixed()
        {
            Journal.Add("fixed start");
            yield return new WaitForFixedUpdate();
            Journal.Add("fixed resumed");
        }

        public IEnumerator EndOfFrame()
        {
            Journal.Add("end start");
            yield return new WaitForEndOfFrame();
            Journal.Add("end resumed");
        }

        public IEnumerator Other()
        {
            yield return 42;
            Journal.Add("other resumed");
        }

        public void BeginOuter()
        {
            StartCoroutine(Outer());
        }

        IEnumerator Outer()
        {
            Journal.Add("outer start");
            yield return StartCoroutine(Inner());
            Journal.Add("outer after inner");
        }

        IEnumerator Inner()
        {
            Journal.Add("inner start");
            yield return null;
            Journal.Add("inner end");
        }

        public IEnumerator Finishes()
        {
            Journal.Add("finishes");
            yield break;
        }

        public IEnumerator Forever()
        {
            while (true)
            {
                Journal.Add("tick");
                yield return null;
            }
        }

        public IEnumerator Counter()
        {
            while (true)
            {
                Journal.Add("count");
                yield return null;
            }
        }

        // Both loops: one started by name, one from an enumerator.
        public void StartBoth()
        {
            StartCoroutine("Forever");
            StartCoroutine(Counter());
        }

        public void StopForever()
        {
            StopCoroutine("Forever");
        }

        public IEnumerator Throws()
        {
            Journal.Add("throws start");
            yield return null;
            throw new InvalidOperationException("coroutine failed");
        }

        // Waits for a coroutine that fails: it is never resumed.
        public void BeginWaitingForFailure()
        {
            StartCoroutine(WaitFor(StartCoroutine(Throws())));
        }

        IEnumerator WaitFor(Coroutine other)
        {
            Journal.Add("waiting");
            yield return other;
            Journal.Add("waited");
        }

        public IEnumerator StopsAllInside()
        {
            Journal.Add("inside");
            StopAllCoroutines();
            yield return null;
            Journal.Add("never");
        }

        // A short coroutine kept, then waited for after it finished.
        public void StartShort()
        {
            kept = StartCoroutine(Short());
        }

        IEnumerator Short()
        {
            yield return null;
            Journal.Add("short done");
        }

        public void BeginWaitingForKept()
        {
            StartCoroutine(WaitForKept());
        }

        IEnumerator WaitForKept()
        {
            Journal.Add("before kept");
            yield return kept;
            Journal.Add("after kept");
        }

        // Two coroutines wait for the same one; only the first may.
        public void BeginTwoWaiters()
        {
            Coroutine shared = StartCoroutine(Inner());
            StartCoroutine(NamedWaiter("first", shared));
            StartCoroutine(NamedWaiter("second", shared));
        }

        IEnumerator NamedWaiter(string who, Coroutine other)
        {
            yield return other;
            Journal.Add(who + " resumed");
        }

        public string StartFinishedReturnsNull()
        {
            return (object)StartCoroutine(Finishes()) == null ? "null" : "coroutine";
        }

        public string StartNull()
        {
            try
            {
                StartCoroutine((IEnumerator)null);
                return "no exception";
            }
            catch (NullReferenceException e)
            {
                return e.Message;
            }
        }
    }
}


namespace VezerTests
{
    // Text assets as scripts read them.
    public static class TextReader
    {
        public static string Text(TextAsset asset)
        {
            return asset.text;
        }

        public static string Bytes(TextAsset asset)
        {
            byte[] bytes = asset.bytes;
            string[] parts = new string[bytes.Length];
            for (int i = 0; i < bytes.Length; i++)
                parts[i] = bytes[i].ToString(CultureInfo.InvariantCulture);
            return string.Join(" ", parts);
        }
    }
}

namespace VezerTests
{
    // An Update that fails while failUpdate is set and journals otherwise.
    public class UpdateFailer : MonoBehaviour
    {
        public static bool failUpdate;
        public string label = "";

        void Update()
        {
            if (failUpdate)
                Fail();
            Journal.Add(label + " Update");
        }

        // Kept out of line, so that its frame shows in the trace.
        [MethodImpl(MethodImplOptions.NoInlining)]
        void Fail()
        {
            throw new InvalidOperationException(label + " update failed"); // update-fail-line
        }
    }

    // The script of the frame benchmark: an Update that does almost nothing.
    public class BenchmarkUpdater : MonoBehaviour
    {
        public int updates;

        void Update()
        {
            updates++;
        }
    }
}
