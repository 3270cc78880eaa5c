using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The floor of the tweens' frame: a plain script that writes its object's eased position each
    // Update, as WriteEased does for one transform. Without a LateUpdate, the player loop calls it
    // once a frame, as it calls a running tween whose LateUpdate rests.
    public class EasedUpdateMover : MonoBehaviour
    {
        private Transform m_Transform;
        private Vector3 m_From, m_To;

        public void Set(Vector3 from, Vector3 to)
        {
            m_Transform = transform;
            m_From = from;
            m_To = to;
        }

        private void Update()
        {
            float progress = (Time.time - TweenBenchmarks.StartTime) / TweenBenchmarks.Duration;
            m_Transform.position = new Vector3(Mathf.Lerp(m_From.x, m_To.x, progress), Mathf.Lerp(m_From.y, m_To.y, progress), Mathf.Lerp(m_From.z, m_To.z, progress));
        }
    }

    // The same mover with a LateUpdate that does nothing, so that the player loop calls it in both
    // passes.
    public class EasedMover : EasedUpdateMover
    {
        private void LateUpdate() {}
    }

    // A thousand objects moved by position tweens, and the same eased positions written to a
    // thousand transforms straight from a script.
    public static class TweenBenchmarks
    {
        public const int Count = 1000;
        public const float Duration = 1000f;
        private static readonly List<GameObject> s_Objects = new List<GameObject>();
        private static Transform[] s_Transforms;
        private static Vector3[] s_Starts, s_Ends;
        private static float s_StartTime;

        public static float StartTime { get { return s_StartTime; } }

        // Count objects on a line, each with a linear position tween far longer than the run;
        // "" when ready.
        public static string PrepareTweens()
        {
            CleanUp();
            s_Transforms = new Transform[Count];
            s_Starts = new Vector3[Count];
            s_Ends = new Vector3[Count];
            for (int i = 0; i < Count; ++i)
            {
                var moved = new GameObject("Tweened" + i);
                moved.transform.position = s_Starts[i] = new Vector3(i, 0f, 0f);
                s_Ends[i] = new Vector3(i, 10f, 5f);
                s_Objects.Add(moved);
                s_Transforms[i] = moved.transform;
            }
            s_StartTime = Time.time;
            return "";
        }

        public static string LaunchTweens()
        {
            for (int i = 0; i < Count; ++i)
                TweenEngine.LaunchTransformTween(s_Objects[i], TweenEngine.MakeArgs("position", s_Ends[i], "duration", Duration, "easing", TweenEngine.Ease.Linear));
            return TweenEngine.CountAllTweens() == Count ? "" : "the tweens were not all registered";
        }

        // A plain mover on every object instead of a tween; "" when ready.
        public static string AddMovers()
        {
            for (int i = 0; i < Count; ++i)
                s_Objects[i].AddComponent<EasedMover>().Set(s_Starts[i], s_Ends[i]);
            return "";
        }

        // The same with movers that have no LateUpdate.
        public static string AddUpdateOnlyMovers()
        {
            for (int i = 0; i < Count; ++i)
                s_Objects[i].AddComponent<EasedUpdateMover>().Set(s_Starts[i], s_Ends[i]);
            return "";
        }

        public static int Running()
        {
            int running = 0;
            foreach (GameObject moved in s_Objects)
            {
                TweenEngine tween = moved.GetComponent<TweenEngine>();
                if (tween != null && tween.isRunning)
                    ++running;
            }
            return running;
        }

        // The eased positions of the moment, written to every transform.
        public static int WriteEased()
        {
            float progress = (Time.time - s_StartTime) / Duration;
            for (int i = 0; i < Count; ++i)
            {
                Vector3 from = s_Starts[i], to = s_Ends[i];
                s_Transforms[i].position = new Vector3(Mathf.Lerp(from.x, to.x, progress), Mathf.Lerp(from.y, to.y, progress), Mathf.Lerp(from.z, to.z, progress));
            }
            return Count;
        }

        public static string CleanUp()
        {
            TweenEngine.StopAllTweens();
            foreach (GameObject moved in s_Objects)
                if (moved != null)
                    Object.DestroyImmediate(moved);
            s_Objects.Clear();
            return "";
        }
    }
}
