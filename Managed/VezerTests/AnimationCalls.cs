using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;
using Transform = VezerEngine.Transform;

namespace VezerTests
{
    // Legacy animation as scripts use it; answers are values or "exception type|message", several
    // joined with ";".
    public static class AnimationCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static string Keys(AnimationCurve curve)
        {
            StringBuilder text = new StringBuilder();
            foreach (Keyframe key in curve.keys)
                text.Append("(" + key.time + " " + key.value + " " + key.inSlope + " " + key.outSlope + ")");
            return text.ToString();
        }

        // The builders, sorting on keys set, key editing and its index checks, and the wrap-mode
        // mapping.
        public static string Curves()
        {
            StringBuilder text = new StringBuilder();
            AnimationCurve linear = AnimationCurve.CreateLinear(0, 0, 2, 1);
            text.Append(Keys(linear) + "," + linear.Evaluate(1) + "," + linear.length + ";");
            AnimationCurve curve = new AnimationCurve(new Keyframe(3, 30), new Keyframe(1, 10), new Keyframe(2, 20));
            text.Append(Keys(curve) + "," + curve.AddKey(2, 5) + "," + curve.AddKey(new Keyframe(4, 40, 1, 1)) + "," + curve.length + ";");
            Keyframe moved = curve[0];
            moved.time = 5;
            text.Append(curve.MoveKey(0, moved) + "," + curve[3].time + ",");
            curve.RemoveKey(0);
            text.Append(curve.length + "," + curve[0].time + ";");
            text.Append(Try(() => curve[9].time.ToString()) + "," + Try(() => { curve.RemoveKey(-1); return "removed"; }) + "," +
                        Try(() => curve.MoveKey(3, moved).ToString()) + "," + Try(() => { curve.SmoothTangents(3, 0); return "smoothed"; }) + "," +
                        curve.length + ";");
            text.Append(curve.preWrapMode + ",");
            curve.preWrapMode = WrapMode.Once;
            text.Append(curve.preWrapMode + ",");
            curve.preWrapMode = WrapMode.Loop;
            text.Append(curve.preWrapMode + ",");
            curve.postWrapMode = WrapMode.PingPong;
            text.Append(curve.postWrapMode + ";");
            AnimationCurve ease = AnimationCurve.CreateEaseInOut(0, 0, 1, 1);
            text.Append(ease.Evaluate(0.5f) + "," + new AnimationCurve().Evaluate(3) + "," + new Keyframe(1, 2).slopeMode);
            return text.ToString();
        }

        private static AnimationClip MoveClip()
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(VezerEngine.Transform), "m_LocalPosition.x", AnimationCurve.CreateLinear(0, 0, 2, 4));
            return clip;
        }

        // A clip's range with and without curves, its stored values, and null arguments.
        public static string Clips()
        {
            StringBuilder text = new StringBuilder();
            AnimationClip empty = new AnimationClip();
            text.Append(empty.length + "," + empty.startTime + "," + empty.stopTime + "," + empty.frameRate + ";");
            AnimationClip clip = MoveClip();
            text.Append(clip.length + ",");
            clip.wrapMode = WrapMode.PingPong;
            clip.localBounds = new Bounds(new Vector3(1, 2, 3), new Vector3(2, 2, 2));
            text.Append(clip.wrapMode + "," + clip.localBounds.center.y + "," + clip.localBounds.extents.x + ",");
            clip.ClearCurves();
            text.Append(clip.length + ";");
            text.Append(Try(() => { clip.AddEvent(null); return "added"; }) + "," +
                        Try(() => { clip.SetCurve("", null, "x", null); return "set"; }));
            Object.DestroyImmediate(empty);
            Object.DestroyImmediate(clip);
            return text.ToString();
        }

        // Play, the state's time, speed, length and name, Sample, Stop, enumeration, removal and the
        // state wrappers of a removed clip.
        public static string Playing()
        {
            StringBuilder text = new StringBuilder();
            GameObject holder = new GameObject("Mover");
            Animation animation = holder.AddComponent<Animation>();
            AnimationClip clip = MoveClip();
            clip.name = "move";
            animation.AddClip(clip, "move");
            animation.AddClip(clip, "again");
            text.Append(animation.GetClipCount() + "," + animation.isPlaying + ",");
            AnimationState state = animation["move"];
            text.Append(state.name + "," + state.length + "," + state.speed + "," + (state.clip != null) + "," + (animation["move"] == state) + ";");
            text.Append(animation.Play("move") + "," + animation.isPlaying + "," + animation.IsPlaying("move") + "," + animation.IsPlaying("again") + "," +
                        state.enabled + ",");
            state.time = 1;
            animation.Sample();
            text.Append(holder.transform.localPosition.x + "," + state.normalizedTime + ",");
            state.normalizedTime = 0.25f;
            state.normalizedSpeed = 1;
            text.Append(state.time + "," + state.speed + ";");
            StringBuilder names = new StringBuilder();
            foreach (AnimationState each in animation)
                names.Append(each.name + " ");
            text.Append(names + ";");
            animation.Stop();
            text.Append(animation.isPlaying + "," + state.enabled + ";");
            text.Append(animation.Play("missing") + "," + (animation["missing"] == null) + "," + (animation.PlayQueued("missing") == null) + ";");
            state.enabled = true;
            state.weight = 0.5f;
            state.layer = 2;
            state.wrapMode = WrapMode.Loop;
            state.name = "renamed";
            text.Append(state.weight + "," + state.layer + "," + state.wrapMode + "," + (animation["renamed"] == state) + ",");
            animation.RemoveClip("again");
            animation.RemoveClip(clip);
            text.Append(animation.GetClipCount() + "," + (state == null) + "," + (state ? "live" : "gone") + "," + Try(() => state.time.ToString()) + ";");
            text.Append(Try(() => { animation.AddClip(null, "none"); return "added"; }));
            Object.DestroyImmediate(holder);
            Object.DestroyImmediate(clip);
            return text.ToString();
        }

        // The component's stored settings and the boxes the culling types read.
        public static string Settings()
        {
            StringBuilder text = new StringBuilder();
            GameObject holder = new GameObject("Settings");
            Animation animation = holder.AddComponent<Animation>();
            AnimationClip clip = MoveClip();
            animation.clip = clip;
            animation.playAutomatically = false;
            animation.wrapMode = WrapMode.ClampForever;
            animation.animatePhysics = true;
            text.Append((animation.clip == clip) + "," + animation.playAutomatically + "," + animation.wrapMode + "," + animation.animatePhysics + ";");
            animation.animateOnlyIfVisible = true;
            text.Append(animation.cullingType + "," + animation.animateOnlyIfVisible + "," + animation.localBounds.extents.x + ",");
            animation.localBounds = new Bounds(Vector3.zero, new Vector3(4, 4, 4));
            text.Append(animation.cullingType + "," + animation.animateOnlyIfVisible + "," + animation.localBounds.extents.x + ";");
            text.Append(Try(() => animation.Play().ToString()) + "," + (animation.GetClip("none") == null));
            Object.DestroyImmediate(holder);
            Object.DestroyImmediate(clip);
            return text.ToString();
        }

        // Script-made events: their fields, the shared string, and the checks on engine-made ones.
        public static string Events()
        {
            StringBuilder text = new StringBuilder();
            AnimationEvent evt = new AnimationEvent();
            text.Append("[" + evt.functionName + "]," + evt.time + "," + (evt.animationState == null) + ",");
            evt.functionName = "Step";
            evt.data = "left";
            evt.time = 0.5f;
            evt.intParameter = 3;
            evt.floatParameter = 1.5f;
            evt.messageOptions = SendMessageOptions.DontRequireReceiver;
            text.Append(evt.functionName + "," + evt.stringParameter + "," + evt.time + "," + evt.intParameter + "," + evt.floatParameter + "," +
                        evt.messageOptions + ";");
            AnimationClip clip = new AnimationClip();
            clip.AddEvent(evt);
            evt.time = 3;
            text.Append(clip.length + ",");
            evt.objectReferenceParameter = clip;
            text.Append((evt.objectReferenceParameter == clip) + ",");
            Object.DestroyImmediate(clip);
            text.Append((evt.objectReferenceParameter == null));
            return text.ToString();
        }
    }

    // Receives the animation events of its game object and writes what it sees into the journal;
    // keeps the event of the last call.
    public class AnimationEventRecorder : MonoBehaviour
    {
        public static AnimationEvent kept;

        void Step(AnimationEvent evt)
        {
            kept = evt;
            Journal.Add("Step " + evt.functionName + " " + evt.data + " " + evt.animationState.name + " " +
                        MeshApiCalls.Try(() => { evt.data = "x"; return "written"; }));
        }

        void Count(int value)
        {
            Journal.Add("Count " + value);
        }

        void Text(string value)
        {
            Journal.Add("Text " + value);
        }

        void Two(int a, int b)
        {
        }

        public static string AfterTheCall()
        {
            return MeshApiCalls.Try(() => kept.functionName);
        }

        // A clip of length 1 with the events: Step at 0.25 (data "left"), Count at 0.5 (int 7),
        // Text at 0.75 ("right") and Two at 0.9; played looping on this object.
        public string PlayEvents()
        {
            AnimationClip clip = new AnimationClip();
            clip.name = "walk";
            clip.SetCurve("", typeof(VezerEngine.Transform), "m_LocalPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
            AddEvent(clip, 0.25f, "Step", "left", 0);
            AddEvent(clip, 0.5f, "Count", "", 7);
            AddEvent(clip, 0.75f, "Text", "right", 0);
            AddEvent(clip, 0.9f, "Two", "", 0);
            Animation animation = gameObject.AddComponent<Animation>();
            animation.AddClip(clip, "walk");
            animation.wrapMode = WrapMode.Loop;
            return animation.Play("walk").ToString();
        }

        private static void AddEvent(AnimationClip clip, float time, string name, string data, int number)
        {
            AnimationEvent evt = new AnimationEvent();
            evt.time = time;
            evt.functionName = name;
            evt.data = data;
            evt.intParameter = number;
            clip.AddEvent(evt);
        }

        static AnimationClip growing;

        // Adds 64 events to the playing clip from inside its own event, then reads the event it got.
        void Grow(AnimationEvent evt)
        {
            for (int i = 0; i < 64; ++i)
            {
                AnimationEvent late = new AnimationEvent();
                late.time = 0.99f;
                late.functionName = "Late";
                late.messageOptions = SendMessageOptions.DontRequireReceiver;
                growing.AddEvent(late);
            }
            Journal.Add("Grow " + evt.functionName + " " + evt.animationState.name);
        }

        // A clip of length 1 with one event, Grow at 0.25, played once on this object.
        public string PlayGrowing()
        {
            growing = new AnimationClip();
            growing.name = "grow";
            growing.SetCurve("", typeof(VezerEngine.Transform), "m_LocalPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
            AddEvent(growing, 0.25f, "Grow", "", 0);
            Animation animation = gameObject.AddComponent<Animation>();
            animation.AddClip(growing, "grow");
            return animation.Play("grow").ToString();
        }
    }
}
