using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerTests
{
    // What one behaviour of the run tests does at its third Update: actor is its label, action one
    // of the words below, target the label of the behaviour it acts on.
    public static class RunPlan
    {
        public static string actor = "";
        public static string action = "";
        public static string target = "";
        private static readonly Dictionary<string, MonoBehaviour> byLabel = new Dictionary<string, MonoBehaviour>();

        public static void Register(string label, MonoBehaviour behaviour) { byLabel[label] = behaviour; }

        public static void Reset()
        {
            actor = "";
            action = "";
            target = "";
            byLabel.Clear();
        }

        public static void ActIfPlanned(string label, MonoBehaviour self, int updates)
        {
            if (label != actor)
                return;
            MonoBehaviour other;
            byLabel.TryGetValue(target, out other);
            // The two-step actions' second step, a frame later.
            if (updates == 4)
            {
                switch (action)
                {
                    case "rest-then-wake": other.WakeUpdate(); break;
                    case "rest-then-move": other.transform.position = new Vector3(1, 2, 3); break;
                    case "rest-late-then-wake": other.WakeLateUpdate(); break;
                    case "disable-then-enable": other.enabled = true; break;
                }
                return;
            }
            if (updates != 3)
                return;
            switch (action)
            {
                case "rest":
                case "rest-then-wake":
                case "rest-then-move":
                    other.RestUpdateUntilChanged();
                    break;
                case "rest-late":
                case "rest-late-then-wake":
                    other.RestLateUpdateUntilWoken();
                    break;
                case "destroy-later": VezerEngine.Object.Destroy(other); break;
                case "coroutine": other.StartCoroutine(Steps(target)); break;
                case "stop-coroutines": other.StopAllCoroutines(); break;
                case "stack": Debug.Log(StackTraceUtility.ExtractStackTrace()); break;
                case "disable":
                case "disable-then-enable":
                    other.enabled = false;
                    break;
                case "enable": other.enabled = true; break;
                case "destroy": ScriptHostNatives.DestroyNow(other); break;
                case "destroy-self": ScriptHostNatives.DestroyNow(self); break;
                case "deactivate": other.gameObject.SetActive(false); break;
                case "deactivate-self": self.gameObject.SetActive(false); break;
                case "add":
                    RunStepA added = self.gameObject.AddComponent<RunStepA>();
                    added.label = "added";
                    break;
                case "throw": throw new InvalidOperationException(label + " failed at its third update");
                case "throw-nested": Nested(label); break;
            }
        }

        // Journals each of its steps: the first within the call that starts it, the others in the
        // frames after.
        public static System.Collections.IEnumerator Steps(string label)
        {
            for (int step = 0; step < 3; ++step)
            {
                Journal.Add(label + " c" + step);
                yield return null;
            }
        }

        private static void Nested(string label)
        {
            try
            {
                throw new ArgumentException("inner of " + label);
            }
            catch (ArgumentException inner)
            {
                throw new InvalidOperationException(label + " failed again", inner);
            }
        }
    }

    // Two script classes with Update and LateUpdate, and one that takes its Update from its base.
    // The first is also the one a run's behaviour adds.
    [AddedAtRunTime]
    public class RunStepA : MonoBehaviour
    {
        public string label = "";
        private int updates;

        void Start() { RunPlan.Register(label, this); }

        void Update()
        {
            Journal.Add(label + " U");
            RunPlan.ActIfPlanned(label, this, ++updates);
        }

        void LateUpdate() { Journal.Add(label + " L"); }
    }

    public class RunStepB : MonoBehaviour
    {
        public string label = "";
        private int updates;

        void Start() { RunPlan.Register(label, this); }

        void Update()
        {
            Journal.Add(label + " u");
            RunPlan.ActIfPlanned(label, this, ++updates);
        }

        void FixedUpdate() { Journal.Add(label + " f"); }
    }

    public class RunStepBase : MonoBehaviour
    {
        public string label = "";
        private int updates;

        void Start() { RunPlan.Register(label, this); }

        public void Update()
        {
            Journal.Add(label + " base");
            RunPlan.ActIfPlanned(label, this, ++updates);
        }
    }

    public class RunStepDerived : RunStepBase
    {
    }
}
