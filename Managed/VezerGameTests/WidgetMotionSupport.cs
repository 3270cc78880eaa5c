using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Logs the finish messages of the toolkit's tweens; with replayOnce, plays the first finished
    // tween back from inside its message.
    public class TweenFinishRecorder : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();
        public bool replayOnce;

        public void OnTweenDone(UITweenBase tween)
        {
            log.Add(tween.name + " " + tween.factor.ToString("0.##") + " " + tween.Direction);
            if (!replayOnce)
                return;
            replayOnce = false;
            tween.Play(false);
        }
    }
}
