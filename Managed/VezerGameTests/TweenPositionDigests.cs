using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Translations to a value over every curve and several durations, in world and local space and
    // with each loop, digested bit for bit frame by frame: any change in how a step computes or
    // writes a position changes the digest.
    public static class TweenPositionDigests
    {
        private static readonly float[] Durations = { 0.1f, 0.5f, 0.7f, 1.3f };
        private static readonly List<Transform> s_Moved = new List<Transform>();
        private static ulong s_Digest;

        public static string StartTranslations()
        {
            TweenLifecycleTables.CleanUp();
            s_Moved.Clear();
            s_Digest = 14695981039346656037UL;
            GameObject parent = TweenLifecycleTables.New("DigestParent");
            parent.transform.position = new Vector3(-3f, 1.5f, 2f);
            parent.transform.eulerAngles = new Vector3(0f, 30f, 0f);
            int made = 0;
            for (int ease = 0; ease < TweenEngine.EaseCurveCount; ++ease)
                for (int d = 0; d < Durations.Length; ++d, ++made)
                {
                    GameObject moved = TweenLifecycleTables.New("Digest" + made);
                    bool local = made % 3 == 1;
                    if (local)
                        moved.transform.parent = parent.transform;
                    moved.transform.position = new Vector3(0.37f * made, -1.1f + 0.01f * made, 2.9f);
                    TweenEngine.Loop loop = made % 7 == 3 ? TweenEngine.Loop.PingPong : made % 7 == 5 ? TweenEngine.Loop.Restart : TweenEngine.Loop.None;
                    TweenEngine.LaunchTransformTween(moved, TweenEngine.MakeArgs("position", new Vector3(7.3f - made, 4.1f, -2.6f + 0.3f * d), "duration",
                                                                                 Durations[d], "easing", (TweenEngine.Ease)ease, "isLocal", local, "looptype", loop));
                    s_Moved.Add(moved.transform);
                }
            return "";
        }

        // Folds every moved object's world and local position into the digest.
        public static string Record()
        {
            foreach (Transform moved in s_Moved)
            {
                Fold(moved.position);
                Fold(moved.localPosition);
            }
            return "";
        }

        public static string Digest()
        {
            return s_Digest.ToString("x16");
        }

        private static void Fold(Vector3 value)
        {
            Fold(value.x);
            Fold(value.y);
            Fold(value.z);
        }

        private static void Fold(float value)
        {
            uint bits = (uint)System.BitConverter.ToInt32(System.BitConverter.GetBytes(value), 0);
            for (int i = 0; i < 4; ++i)
            {
                s_Digest ^= (bits >> (8 * i)) & 0xffu;
                s_Digest *= 1099511628211UL;
            }
        }
    }
}
