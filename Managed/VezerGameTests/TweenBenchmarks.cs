using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A thousand objects moved by position tweens, and the same eased positions written to a
    // thousand transforms straight from a script.
    public static class TweenBenchmarks
    {
        public const int Count = 1000;
        private const float Duration = 1000f;
        private static readonly List<GameObject> s_Objects = new List<GameObject>();
        private static Transform[] s_Transforms;
        private static Vector3[] s_Starts, s_Ends;
        private static float s_StartTime;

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
