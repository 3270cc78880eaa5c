using VezerEngine;

namespace VezerGameTests
{
    // A floating text's fade and move against a twin stepped by the tween library's value and
    // move tweens with the same arguments, started in the same frame at the same place: every
    // frame's alpha and position are the same bits, the last frame sets the end values, and both
    // step components are gone once the second is over (30 frames a second).
    public static class FadeTables
    {
        private static readonly Color s_Colour = new Color(0.2f, 0.4f, 0.6f, 1f);
        private static readonly Vector3 s_Place = new Vector3(3.25f, -2.5f, 0.75f);
        private static readonly Vector3 s_Motion = new Vector3(1.5f, 10f, -0.25f);
        private static GameObject s_Fading;
        private static TweenedFadeTwin s_Twin;

        private static GameObject Labelled(string name)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            go.transform.position = s_Place;
            go.AddComponent<UILabel>().color = s_Colour;
            return go;
        }

        public static string Start()
        {
            s_Fading = Labelled("Fading");
            s_Fading.AddComponent<FadeAndDestroy>().motion = s_Motion;
            s_Twin = Labelled("Twin").AddComponent<TweenedFadeTwin>();
            s_Twin.motion = s_Motion;
            s_Twin.shadowed = s_Fading;
            return "";
        }

        public static string At(string frame)
        {
            var m = new Mismatches();
            m.Expect("the same alpha and position as the tweens, frame by frame", "", s_Twin.firstMismatch);
            switch (frame)
            {
                case "12":
                {
                    Color c = s_Fading.GetComponent<UILabel>().color;
                    m.ExpectTrue("fading, the colour kept: " + c, c.a > 0f && c.a < 1f && c.r == s_Colour.r && c.g == s_Colour.g && c.b == s_Colour.b);
                    m.Expect("one step component on the text, two tweens on the twin", "True 2",
                             (s_Fading.GetComponent<FadeAndMove>() != null) + " " + TweenEngine.CountTweens(s_Twin.gameObject));
                    break;
                }
                case "40":
                {
                    Vector3 end = s_Place + s_Motion * FadeAndDestroy.MotionShare;
                    Vector3 at = s_Fading.transform.position;
                    m.ExpectTrue("at the end exactly: " + at.ToString("R"), at.x == end.x && at.y == end.y && at.z == end.z);
                    m.Expect("faded out", 0f, s_Fading.GetComponent<UILabel>().color.a);
                    m.Expect("no step component left on either", "True 0",
                             (s_Fading.GetComponent<FadeAndMove>() == null) + " " + TweenEngine.CountTweens(s_Twin.gameObject));
                    m.ExpectTrue("compared while it moved: " + s_Twin.framesMoving + " of " + s_Twin.framesCompared,
                                 s_Twin.framesMoving >= 30 && s_Twin.framesCompared == 40);
                    break;
                }
                case "50":
                    m.Expect("the text gone at 1.5 s", true, s_Fading == null);
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
