using VezerEngine;

// A library widget that takes its depth from a game script: the crossing the check refuses.
public class FadeDepthWidget : MonoBehaviour
{
    public int depth = ScreenTexts.FadeDepth;
}
