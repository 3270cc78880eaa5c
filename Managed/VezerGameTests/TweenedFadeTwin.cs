using VezerEngine;

namespace VezerGameTests
{
    // A floating text's twin that fades and moves through the tween library: on its start it
    // launches the value tween of its label's alpha (1 to 0, exponential in-curve, through
    // OnFadeStep) and the move tween to its position plus 0.8 times the motion (linear), both over
    // the fade's second. After every frame's Update pass it compares its label's colour and its
    // position, bit for bit, with those of the FadeAndDestroy object it shadows.
    public class TweenedFadeTwin : MonoBehaviour
    {
        public Vector3 motion;
        public GameObject shadowed;
        public int framesCompared;
        public int framesMoving;
        public string firstMismatch = "";

        private UILabel m_Label;

        public void Start()
        {
            m_Label = GetComponent<UILabel>();
            TweenEngine.LaunchValueTween(gameObject, TweenEngine.MakeArgs(TweenConstants.FromValue, 1f, TweenConstants.ToValue, 0f,
                                                                          TweenConstants.Duration, FadeAndDestroy.FadeSeconds, TweenConstants.Easing,
                                                                          TweenEngine.Ease.InExpo, TweenConstants.UpdateCallback, "OnFadeStep"));
            TweenEngine.LaunchTransformTween(gameObject, TweenEngine.MakeArgs(TweenConstants.Position, transform.position + motion * FadeAndDestroy.MotionShare,
                                                                              TweenConstants.Duration, FadeAndDestroy.FadeSeconds, TweenConstants.Easing,
                                                                              TweenEngine.Ease.Linear));
        }

        public void OnFadeStep(float alpha)
        {
            m_Label.SetAlpha(alpha);
        }

        private static bool Same(float a, float b)
        {
            return a == b || (float.IsNaN(a) && float.IsNaN(b));
        }

        public void LateUpdate()
        {
            if (shadowed == null)
                return;
            Color mine = m_Label.color, theirs = shadowed.GetComponent<UILabel>().color;
            Vector3 here = transform.position, there = shadowed.transform.position;
            ++framesCompared;
            if (TweenEngine.CountTweens(gameObject) > 0)
                ++framesMoving;
            bool same = Same(mine.r, theirs.r) && Same(mine.g, theirs.g) && Same(mine.b, theirs.b) && Same(mine.a, theirs.a) &&
                        Same(here.x, there.x) && Same(here.y, there.y) && Same(here.z, there.z);
            if (!same && firstMismatch.Length == 0)
                firstMismatch = "frame " + framesCompared + ": alpha " + mine.a.ToString("R") + " against " + theirs.a.ToString("R") + ", position " +
                                here.ToString("R") + " against " + there.ToString("R");
        }
    }
}
