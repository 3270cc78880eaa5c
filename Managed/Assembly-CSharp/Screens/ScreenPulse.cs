using VezerEngine;

// The screens' scale kick: the object's scale is disturbed by a share of itself and settles back.
public static class ScreenPulse
{
    public static void Kick(GameObject target, float share, float seconds)
    {
        TweenEngine.TweenVector(target, TweenEngine.MakeArgs(TweenConstants.Amount, target.transform.localScale * share,
                                                             TweenConstants.Duration, (double)seconds, TweenConstants.IsLocal, true));
    }

    // The banners' slow swell: towards the scale times factor, going back and forth.
    public static void Swell(GameObject target, float factor, float seconds, float delay)
    {
        TweenEngine.LaunchTransformTweenB(target, TweenEngine.MakeArgs(TweenConstants.Scale, target.transform.localScale * factor,
                                                                       TweenConstants.Duration, (double)seconds, TweenConstants.Delay, (double)delay,
                                                                       TweenConstants.LoopType, TweenEngine.Loop.PingPong));
    }

    // The same swell between two given scales, handed each frame to the receiver's message: it does not
    // start from whatever scale another tween has left on the object when its delay ends.
    public static void SwellBetween(GameObject target, Vector3 from, Vector3 to, float seconds, float delay, GameObject receiver, string message)
    {
        TweenEngine.LaunchValueTween(target, TweenEngine.MakeArgs(TweenConstants.FromValue, from, TweenConstants.ToValue, to, TweenConstants.Duration, (double)seconds,
                                                                  TweenConstants.Delay, (double)delay, TweenConstants.LoopType, TweenEngine.Loop.PingPong,
                                                                  TweenConstants.Easing, TweenEngine.DefaultSettings.easing, TweenConstants.UpdateCallback, message,
                                                                  TweenConstants.UpdateCallbackTarget, receiver));
    }
}
