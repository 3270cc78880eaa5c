using VezerEngine;

// Plays a legacy animation clip forward or backward, through the animation player, on a chosen
// pointer message.
public class UIClickAnimation : MonoBehaviour
{
    public Animation animationTarget;
    public string clipToPlay = "";
    public string doneMessage = "";
    public UIPlayTrigger playOn = UIPlayTrigger.PlayOnClick;
    public UIPlayDirection directionOnPlay = UIPlayDirection.PlayForward;
    public bool restartOnPlay;
    public UIEnableCondition whenInactive = UIEnableCondition.SkipIfInactive;
    public UIDisableCondition afterFinish = UIDisableCondition.StayActive;

    private void OnPointerHover(bool over)
    {
        if (enabled && (playOn == UIPlayTrigger.PlayOnHoverChange || (playOn == UIPlayTrigger.PlayOnHoverStart && over) ||
                        (playOn == UIPlayTrigger.PlayOnHoverEnd && !over)))
            Play(over);
    }

    private void OnPointerPress(bool pressed)
    {
        if (enabled && (playOn == UIPlayTrigger.PlayOnPressChange || (playOn == UIPlayTrigger.PlayOnPress && pressed) ||
                        (playOn == UIPlayTrigger.PlayOnRelease && !pressed)))
            Play(pressed);
    }

    private void OnPointerClick()
    {
        if (enabled && playOn == UIPlayTrigger.PlayOnClick)
            Play(true);
    }

    private void Play(bool forward)
    {
        // The own object first, then its children.
        if (animationTarget == null)
        {
            animationTarget = GetComponent<Animation>();
            if (animationTarget == null)
                animationTarget = GetComponentInChildren<Animation>();
        }
        if (animationTarget == null)
            return;
        int direction = forward ? (int)directionOnPlay : -(int)directionOnPlay;
        UIAnimationPlayer player = UIAnimationPlayer.Run(animationTarget, clipToPlay, direction, whenInactive, afterFinish);
        if (player == null)
            return;
        if (restartOnPlay)
            player.Rewind();
        player.doneMessage = doneMessage;
    }
}
