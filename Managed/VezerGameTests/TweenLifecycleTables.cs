using System.Collections;
using System.Collections.Generic;
using VezerEngine;
using K = TweenConstants;

namespace VezerGameTests
{
    // The tween component's life under the stepped clock (1/30 s a frame): callback order, delays,
    // loops, conflicts, the registry and its ids, pausing and the kinematic switch. Each Start...
    // launches; the test then runs frames and asks ...At(stage).
    public static class TweenLifecycleTables
    {
        private static readonly List<GameObject> s_Objects = new List<GameObject>();
        private static readonly Dictionary<string, GameObject> s_Named = new Dictionary<string, GameObject>();

        public static GameObject New(string name)
        {
            var made = new GameObject(name);
            s_Objects.Add(made);
            s_Named[name] = made;
            return made;
        }

        public static GameObject Named(string name)
        {
            GameObject found;
            return s_Named.TryGetValue(name, out found) ? found : null;
        }

        public static string CleanUp()
        {
            foreach (GameObject made in s_Objects)
                if (made != null)
                    Object.DestroyImmediate(made);
            s_Objects.Clear();
            s_Named.Clear();
            TweenEngine.tweenRegistry.Clear();
            TweenCallbackRecorder.lines.Clear();
            return "";
        }

        private static Hashtable Args(params object[] keysAndValues)
        {
            return TweenEngine.MakeArgs(keysAndValues);
        }

        private static string X(GameObject holder)
        {
            return holder.transform.position.x.ToString("0.###", System.Globalization.CultureInfo.InvariantCulture);
        }

        private static string RegisteredNames()
        {
            var names = new List<string>();
            foreach (Hashtable table in TweenEngine.tweenRegistry)
                names.Add(((GameObject)table[K.Target]).name);
            return string.Join(" ", names.ToArray());
        }

        // A value tween of 1 s with an update callback, whose table the test changes while it runs:
        // the component's per-frame questions (an update callback? its receiver? a child?) follow
        // every write to the table it took, and to a table put in its place.
        public static string StartTableChanges()
        {
            CleanUp();
            GameObject holder = New("Changed");
            holder.AddComponent<TweenCallbackRecorder>();
            TweenCallbackRecorder.firstFrame = Time.frameCount;
            TweenEngine.LaunchValueTween(holder, Args("fromValue", 0f, "toValue", 100f, "duration", 1f, "updateCallback", "OnTweenUpdate"));
            return "";
        }

        // Checks the frames since the last stage, then makes the next change.
        public static string TableChangesAt(string stage)
        {
            var m = new Mismatches();
            string lines = TweenCallbackRecorder.Take();
            TweenEngine tween = Named("Changed").GetComponent<TweenEngine>();
            bool updated = lines.Contains("update@");
            switch (stage)
            {
                case "running":
                    m.ExpectTrue("updates while the key is there: " + lines, updated);
                    tween.args.Remove(K.UpdateCallback);
                    break;
                case "removed":
                    m.Expect("no update once the key is removed", "", lines);
                    tween.args[K.UpdateCallback] = "OnTweenUpdate";
                    break;
                case "restored":
                    m.ExpectTrue("updates again once the key is set: " + lines, updated);
                    tween.args[K.UpdateCallback] = "OnTweenDone";
                    break;
                case "renamed":
                    m.ExpectTrue("the new name is called: " + lines, lines.Contains("done@") && !updated);
                    tween.args.Remove(K.UpdateCallback);
                    tween.args.Add(K.UpdateCallback, "OnTweenUpdate");
                    // A receiver without the handler: the updates go to it, so none is recorded.
                    tween.args[K.UpdateCallbackTarget] = New("Elsewhere");
                    break;
                case "elsewhere":
                    m.Expect("no update here while another object receives them", "", lines);
                    tween.args.Remove(K.UpdateCallbackTarget);
                    break;
                case "home":
                    m.ExpectTrue("updates here again once the receiver is removed: " + lines, updated);
                    tween.args.Add(K.IsChild, true);
                    break;
                case "child":
                    m.Expect("no update from a child", "", lines);
                    // A plain copy in args, without the child key: the component asks it by key.
                    tween.args = new Hashtable(tween.args);
                    tween.args.Remove(K.IsChild);
                    break;
                case "replaced":
                    m.ExpectTrue("a table put in args is asked itself: " + lines, updated);
                    break;
            }
            return m.ToString();
        }

        // A 2 s translation along x without a facing target, whose table the test changes while it
        // runs: the component turns to face a target from the frame one appears in the table it
        // took, or in a table put in its place.
        public static string StartFacingChanges()
        {
            CleanUp();
            TweenEngine.LaunchTransformTween(New("Facer"), Args("x", 10f, "duration", 2f, "easing", "linear"));
            return "";
        }

        private static string Turn(GameObject holder)
        {
            Vector3 angles = holder.transform.eulerAngles;
            return angles == Vector3.zero ? "none" : "turned";
        }

        public static string FacingChangesAt(string stage)
        {
            var m = new Mismatches();
            GameObject facer = Named("Facer");
            TweenEngine tween = facer.GetComponent<TweenEngine>();
            m.ExpectTrue("still moving: " + X(facer), tween != null && tween.isRunning && facer.transform.position.x > 0f);
            if (tween == null)
                return m.ToString();
            switch (stage)
            {
                case "moving":
                    m.Expect("no turn without a facing target", "none", Turn(facer));
                    tween.args[K.FacingTarget] = new Vector3(0f, 0f, -10f);
                    break;
                case "facing":
                    m.Expect("turns once the key is set", "turned", Turn(facer));
                    tween.args.Remove(K.FacingTarget);
                    facer.transform.eulerAngles = Vector3.zero;
                    break;
                case "removed":
                    m.Expect("no turn once the key is removed", "none", Turn(facer));
                    var copy = new Hashtable(tween.args);
                    copy[K.FacingTarget] = new Vector3(0f, 0f, 10f);
                    tween.args = copy;
                    break;
                case "replaced":
                    m.Expect("a table put in args with a facing target turns it", "turned", Turn(facer));
                    break;
            }
            return m.ToString();
        }

        // A value tween with a delay and all three callbacks sent to a recorder: a 0.51 s run after
        // a 0.21 s delay, linear from 0 to 100. (Times between frames keep the counts exact.)
        public static string StartCallbacks()
        {
            CleanUp();
            GameObject holder = New("Values");
            holder.AddComponent<TweenCallbackRecorder>();
            TweenCallbackRecorder.firstFrame = Time.frameCount;
            TweenEngine.LaunchValueTween(holder, Args("fromValue", 0f, "toValue", 100f, "duration", 0.51f, "delay", 0.21f,
                                                      "startCallback", "OnTweenStart", "updateCallback", "OnTweenUpdate", "completeCallback", "OnTweenDone",
                                                      "completeCallbackArgument", "end"));
            // Another object receives the messages of a child's copy only when it is told to, and
            // the isChild marker silences every message.
            GameObject silent = New("Silent");
            silent.AddComponent<TweenCallbackRecorder>();
            TweenEngine.LaunchValueTween(silent, Args("fromValue", 0f, "toValue", 1f, "duration", 0.1f, "isChild", true, "startCallback", "OnTweenStart",
                                                      "updateCallback", "OnTweenUpdate", "completeCallback", "OnTweenDone"));
            GameObject sender = New("Sender");
            TweenEngine.LaunchValueTween(sender, Args("fromValue", 0f, "toValue", 1f, "duration", 0.11f, "completeCallback", "OnTweenDone",
                                                      "completeCallbackTarget", holder, "completeCallbackArgument", "from the sender", "updateCallback", "NoSuchHandler"));
            return "";
        }

        public static string CallbacksAt(string stage)
        {
            var m = new Mismatches();
            string lines = TweenCallbackRecorder.Take();
            switch (stage)
            {
                case "waiting":
                    // The sender's 0.11 s tween (no delay) starts in frame 1, steps in frames 2 to 5
                    // and completes in 6.
                    m.ExpectTrue("only the sender's completion during the delay: " + lines, lines == "done@5 from the sender" || lines == "done@6 from the sender");
                    m.Expect("the short ones done, the delayed one registered", "Values", RegisteredNames());
                    break;
                case "ended":
                    // The delay's 0.21 s (seven frames) waited from the first frame: the run starts
                    // then and steps from the next frame on, 16 frames, then completes before the
                    // last value.
                    int start = lines.StartsWith("start@") ? int.Parse(lines.Substring(6, lines.IndexOf(' ') - 6)) : -1;
                    m.ExpectTrue("started seven or eight frames in: " + start, start == 7 || start == 8);
                    var want = new System.Text.StringBuilder("start@" + start + " -");
                    for (int i = 0; i < 16; ++i)
                        want.Append(" update@" + (start + 1 + i) + " " + (i / 30.0 / 0.51 * 100).ToString("0.#", System.Globalization.CultureInfo.InvariantCulture));
                    want.Append(" done@" + (start + 17) + " end update@" + (start + 17) + " 100");
                    m.Expect("the holder's messages in order", want.ToString(), lines);
                    m.Expect("the registry is empty", 0, TweenEngine.CountAllTweens());
                    m.Expect("the components are gone", 0, TweenEngine.CountTweens(Named("Values")) + TweenEngine.CountTweens(Named("Silent")));
                    break;
            }
            return m.ToString();
        }
    
        // Restart after a 0.2 s delay, and ping-pong without one: runs of 0.3 s from x 0 to 3.
        public static string StartLoops()
        {
            CleanUp();
            TweenCallbackRecorder.firstFrame = Time.frameCount;
            GameObject restart = New("Restart");
            restart.AddComponent<TweenCallbackRecorder>();
            TweenEngine.LaunchTransformTween(restart, Args("x", 3f, "duration", 0.31f, "delay", 0.21f, "loopType", "RESTART", "easing", "linear",
                                                           "startCallback", "OnTweenStart"));
            GameObject pingPong = New("PingPong");
            TweenEngine.LaunchTransformTween(pingPong, Args("x", 3f, "duration", 0.31f, "loopType", TweenEngine.Loop.PingPong, "easing", TweenEngine.Ease.Linear,
                                                            "completeCallback", "OnTweenNote", "completeCallbackTarget", restart));
            return "";
        }

        public static string LoopsAt(string stage)
        {
            var m = new Mismatches();
            GameObject restart = Named("Restart"), pingPong = Named("PingPong");
            switch (stage)
            {
                case "firstEnd":
                    // Frame 22: the restart's first run has ended and jumped back; it waits its delay.
                    m.Expect("the restart jumped back at its end", "0 True", X(restart) + " " + restart.GetComponent<TweenEngine>().isWaitingDelay);
                    break;
                case "secondRun":
                    // Frame 30: the restart waited its delay again and runs; the ping-pong is on its
                    // third run, forward again.
                    m.ExpectTrue("the restart runs again", restart.transform.position.x > 0.5f && restart.transform.position.x < 3f);
                    m.ExpectTrue("the ping-pong runs forward again", pingPong.transform.position.x > 0f && !pingPong.GetComponent<TweenEngine>().reverse);
                    // Frames counted from the restart's first start.
                    string lines = TweenCallbackRecorder.Take();
                    int first = lines.StartsWith("start@") ? int.Parse(lines.Substring(6, lines.IndexOf(' ') - 6)) : 0;
                    m.Expect("a start message each run, a completion each ping-pong run",
                             string.Format("start@{0} - note@{1} - note@{2} - start@{3} -", first, first + 3, first + 14, first + 18), lines);
                    m.Expect("both still registered", 2, TweenEngine.CountAllTweens());
                    break;
            }
            return m.ToString();
        }

        // Conflicts: a second translation that differs replaces the first; an exact repeat of a
        // running one is dropped with its table and sends nothing; value tweens are skipped.
        public static string StartConflicts()
        {
            CleanUp();
            TweenCallbackRecorder.firstFrame = Time.frameCount;
            GameObject mover = New("Mover");
            mover.AddComponent<TweenCallbackRecorder>();
            TweenEngine.LaunchValueTween(mover, Args("fromValue", 0f, "toValue", 1f, "duration", 5f, "updateCallback", "NoSuchHandler"));
            TweenEngine.LaunchTransformTween(mover, Args("x", 3f, "duration", 1f));
            GameObject repeated = New("Repeated");
            repeated.AddComponent<TweenCallbackRecorder>();
            TweenEngine.LaunchScaleBy(repeated, Args("amount", new Vector3(2f, 2f, 2f), "duration", 1f, "startCallback", "OnTweenStart"));
            return "";
        }

        public static string Conflicts(string stage)
        {
            var m = new Mismatches();
            GameObject mover = Named("Mover"), repeated = Named("Repeated");
            switch (stage)
            {
                case "running":
                    m.Expect("three running", "2 1", TweenEngine.CountTweens(mover) + " " + TweenEngine.CountTweens(repeated));
                    TweenEngine.LaunchTransformTween(mover, Args("x", 5f, "duration", 1f));
                    TweenEngine.LaunchScaleBy(repeated, Args("amount", new Vector3(2f, 2f, 2f), "duration", 1f, "startCallback", "OnTweenStart"));
                    break;
                case "resolved":
                    m.Expect("the older translation went, the value tween stays", "valuecallback translation",
                             string.Join(" ", System.Array.ConvertAll(mover.GetComponents<TweenEngine>(), t => t.tweenType)));
                    m.Expect("the newer one goes to 5", "5", ((Hashtable)mover.GetComponents<TweenEngine>()[1].args)[K.X].ToString());
                    m.Expect("the repeat is dropped", 1, TweenEngine.CountTweens(repeated));
                    m.Expect("its table with it", 3, TweenEngine.CountAllTweens());
                    m.Expect("one start message only", "start@1 -", TweenCallbackRecorder.Take());
                    break;
            }
            return m.ToString();
        }

        // Ids, targets and the registry's order; a rigidbody made kinematic while it moves.
        public static string StartRegistryAndKinematic()
        {
            CleanUp();
            var m = new Mismatches();
            GameObject first = New("First"), second = New("Second");
            Hashtable shared = Args("y", 2, "duration", 0.2);
            TweenEngine.LaunchTransformTween(first, shared);
            TweenEngine.LaunchTransformTween(second, shared);
            m.Expect("the caller's table keeps its keys, numbers as floats", "duration=0.2 y=2", Sorted(shared));
            m.Expect("newest first", "Second First", RegisteredNames());
            var ids = new HashSet<string>();
            foreach (Hashtable table in TweenEngine.tweenRegistry)
            {
                var id = (string)table[K.TweenId];
                m.ExpectTrue("a 15-character id of letters and digits: " + id, id.Length == 15 && System.Text.RegularExpressions.Regex.IsMatch(id, "^[A-Za-z0-7]+$"));
                ids.Add(id);
            }
            m.Expect("each launch its own id", 2, ids.Count);
            m.ExpectTrue("the component's table is the registry's", first.GetComponent<TweenEngine>().args == TweenEngine.tweenRegistry[1]);

            GameObject body = New("Body");
            body.AddComponent<Rigidbody>();
            TweenEngine.LaunchTransformTween(body, Args("x", 1f, "duration", 0.2f, "loopType", "pingpong"));
            GameObject still = New("Still");
            still.AddComponent<Rigidbody>().isKinematic = true;
            TweenEngine.LaunchTransformTween(still, Args("x", 1f, "duration", 0.2f));
            return m.ToString();
        }

        private static string Sorted(Hashtable table)
        {
            var keys = new List<string>();
            foreach (DictionaryEntry entry in table)
                keys.Add(entry.Key + "=" + (entry.Value is float ? ((float)entry.Value).ToString("R", System.Globalization.CultureInfo.InvariantCulture) : entry.Value + "?"));
            keys.Sort(System.StringComparer.Ordinal);
            return string.Join(" ", keys.ToArray());
        }

        public static string KinematicAt(string stage)
        {
            var m = new Mismatches();
            Rigidbody body = Named("Body").GetComponent<Rigidbody>(), still = Named("Still").GetComponent<Rigidbody>();
            switch (stage)
            {
                case "running":
                    m.Expect("kinematic while it moves", "True True", body.isKinematic + " " + still.isKinematic);
                    break;
                case "stopped":
                    TweenEngine.StopAllTweens();
                    m.Expect("restored at disposal; one that was kinematic stays", "False True", body.isKinematic + " " + still.isKinematic);
                    m.Expect("the registry emptied", 0, TweenEngine.CountAllTweens());
                    break;
            }
            return m.ToString();
        }

        // The faults mended: a callback that is no text disposes (its table goes); an easing that
        // selects no curve warns and eases by default; an unknown kind errs and disposes; repeated
        // keys give no table.
        public static string StartFaults()
        {
            CleanUp();
            var m = new Mismatches();
            GameObject badCallback = New("BadCallback");
            TweenEngine.LaunchTransformTween(badCallback, Args("x", 1f, "duration", 0.2f, "startCallback", 5f));
            GameObject kickEasing = New("KickEasing");
            TweenEngine.LaunchTransformTween(kickEasing, Args("x", 1f, "duration", 0.2f, "easing", TweenEngine.Ease.Kick));
            GameObject intEasing = New("IntEasing");
            TweenEngine.LaunchTransformTween(intEasing, Args("x", 1f, "duration", 0.2f, "easing", 21));
            GameObject unknown = New("Unknown");
            Hashtable wobble = TweenEngine.NormalizeArgs(Args("tweenType", "wobble", "tweenMethod", K.MethodToValue, "duration", 0.2f));
            TweenEngine.Launch(unknown, wobble);
            m.Expect("a key given twice", null, Args("x", 1f, "x", 2f));
            m.Expect("an odd count", null, Args("x"));
            m.Expect("keys equal but for case", null, TweenEngine.NormalizeArgs(new Hashtable { { "Delay", 1f }, { "delay", 2f } }));
            TweenEngine.LaunchTransformTween(New("NoTable"), Args("x", 1f, "X", 2f));
            return m.ToString();
        }

        public static string FaultsAt()
        {
            var m = new Mismatches();
            m.Expect("the bad callback's tween and table are gone", 0, TweenEngine.CountTweens(Named("BadCallback")));
            m.Expect("the unknown kind's too", 0, TweenEngine.CountTweens(Named("Unknown")));
            m.Expect("the others ran with the default curve", "1 1", X(Named("KickEasing")) + " " + X(Named("IntEasing")));
            m.Expect("nothing left registered", 0, TweenEngine.CountAllTweens());
            m.Expect("the refused table launched nothing", 0, TweenEngine.CountTweens(Named("NoTable")));
            return m.ToString();
        }

        // Pausing 0.3 s into a 1.01 s delay leaves 0.71 s; a looping tween paused while it runs keeps
        // its loop delay; a pause while a restart waits stops that wait too.
        public static string StartPauses()
        {
            CleanUp();
            TweenCallbackRecorder.firstFrame = Time.frameCount;
            GameObject delayed = New("Delayed");
            delayed.AddComponent<TweenCallbackRecorder>();
            TweenEngine.LaunchTransformTween(delayed, Args("x", 1f, "duration", 0.1f, "delay", 1.01f, "startCallback", "OnTweenStart"));
            GameObject looping = New("Looping");
            TweenEngine.LaunchTransformTween(looping, Args("x", 1f, "duration", 1f, "delay", 0.2f, "loopType", TweenEngine.Loop.Restart));
            return "";
        }

        public static string PausesAt(string stage)
        {
            var m = new Mismatches();
            TweenEngine delayed = Named("Delayed").GetComponent<TweenEngine>(), looping = Named("Looping").GetComponent<TweenEngine>();
            switch (stage)
            {
                case "pause":
                    // Frame 10, 0.3 s into the delays.
                    TweenEngine.PauseTweens(Named("Delayed"));
                    TweenEngine.PauseTweens(Named("Looping"));
                    // The rest is a difference of two float clock readings, as exact as the clock's
                    // value allows: a few of its units in the last place on top.
                    float tolerance = 1e-4f + 4f * 1.2e-7f * Time.time;
                    m.ExpectTrue("0.71 s of the delay left: " + delayed.delay, Mathf.Abs(delayed.delay - 0.71f) < tolerance);
                    m.Expect("paused and disabled", "True False", delayed.isPaused + " " + delayed.enabled);
                    m.Expect("a paused tween is still counted", "1 2", TweenEngine.CountTweens(Named("Delayed")) + " " + TweenEngine.CountAllTweens());
                    m.Expect("the looping one was running", true, looping.isRunning);
                    break;
                case "resume":
                    // Frame 40: paused for a second; the rest of the delay follows the resume.
                    m.Expect("not started while paused", "", TweenCallbackRecorder.Take());
                    TweenEngine.ResumeTweens(Named("Delayed"));
                    m.Expect("a running tween's loop delay is kept", "0.2 0.2", looping.delay + " " + looping.loopDelay);
                    TweenEngine.ResumeTweens(Named("Looping"));
                    break;
                case "started":
                    // Frame 62: the 0.71 s left waited from the resume after frame 40.
                    m.Expect("started once, 0.71 s after the resume", "start@62 -", TweenCallbackRecorder.Take());
                    break;
            }
            return m.ToString();
        }
    }
}
