using VezerEngine;

// Plays the widget tweens of a target on a pointer message, in a chosen direction; can wake the
// target first and put it to sleep once its tweens have ended in a chosen direction.
public class UIClickTween : MonoBehaviour
{
    public GameObject tweenTarget;
    private UITweenBase[] playedTweens;
    public int tweenGroup;
    public UIPlayTrigger playOn = UIPlayTrigger.PlayOnClick;
    public UIPlayDirection directionOnPlay = UIPlayDirection.PlayForward;
    public bool restartOnPlay;
    public UIEnableCondition whenInactive = UIEnableCondition.SkipIfInactive;
    public UIDisableCondition afterFinish = UIDisableCondition.StayActive;
    public bool includeDescendants;

    private void Start()
    {
        if (tweenTarget == null)
            tweenTarget = gameObject;
    }

    private void OnPointerHover(bool over)
    {
        if (enabled && (playOn == UIPlayTrigger.PlayOnHoverChange || (playOn == UIPlayTrigger.PlayOnHoverStart && over) ||
                        (playOn == UIPlayTrigger.PlayOnHoverEnd && !over)))
            PlayTweens(over);
    }

    private void OnPointerPress(bool pressed)
    {
        if (enabled && (playOn == UIPlayTrigger.PlayOnPressChange || (playOn == UIPlayTrigger.PlayOnPress && pressed) ||
                        (playOn == UIPlayTrigger.PlayOnRelease && !pressed)))
            PlayTweens(pressed);
    }

    private void OnPointerClick()
    {
        if (enabled && playOn == UIPlayTrigger.PlayOnClick)
            PlayTweens(true);
    }

    private void Update()
    {
        if (afterFinish == UIDisableCondition.StayActive || playedTweens == null)
            return;
        foreach (UITweenBase tween in playedTweens)
            if (tween != null && tween.enabled)
                return;
        bool all = true;
        foreach (UITweenBase tween in playedTweens)
            if (tween != null && (int)tween.Direction != (int)afterFinish)
                all = false;
        if (all && tweenTarget != null)
            UIToolUtil.SetActive(tweenTarget, false);
        playedTweens = null;
    }

    public void PlayTweens(bool forward)
    {
        GameObject target = tweenTarget != null ? tweenTarget : gameObject;
        if (!target.active)
        {
            if (whenInactive != UIEnableCondition.ActivateAndPlay)
                return;
            UIToolUtil.SetActive(target, true);
        }
        playedTweens = includeDescendants ? target.GetComponentsInChildren<UITweenBase>() : target.GetComponents<UITweenBase>();
        if (playedTweens.Length == 0)
        {
            if (afterFinish != UIDisableCondition.StayActive)
                UIToolUtil.SetActive(target, false);
            return;
        }
        if (directionOnPlay == UIPlayDirection.PlayBackward)
            forward = !forward;
        foreach (UITweenBase tween in playedTweens)
        {
            if (tween.tweenGroup != tweenGroup)
                continue;
            if (directionOnPlay == UIPlayDirection.PlayToggle)
                tween.FlipDirection();
            else
                tween.Play(forward);
            if (restartOnPlay)
                tween.Toggle();
        }
    }
}
