using VezerEngine;

// Plays a legacy animation forward or backward in real time: the Animation component stays
// disabled and its states are advanced and sampled here, so menus animate while the game is
// paused. Reports the end by a message and can put its object to sleep afterwards.
[AddedAtRunTime]
public class UIAnimationPlayer : UIRealTimeBehaviour
{
    public string doneMessage;
    public Animation playedAnimation;
    public int currentDirection;
    public UIDisableCondition deactivateDirection = UIDisableCondition.StayActive;
    public bool finishPending;

    public static UIAnimationPlayer Run(Animation anim, int direction) { return Run(anim, null, direction); }

    public static UIAnimationPlayer Run(Animation anim, string clip, int direction)
    {
        return Run(anim, clip, direction, UIEnableCondition.SkipIfInactive, UIDisableCondition.StayActive);
    }

    public static UIAnimationPlayer Run(Animation anim, string clip, int direction, UIEnableCondition enable, UIDisableCondition disable)
    {
        if (anim == null)
            return null;
        GameObject go = anim.gameObject;
        if (!go.active)
        {
            if (enable != UIEnableCondition.ActivateAndPlay)
                return null;
            UIToolUtil.SetActive(go, true);
        }
        UIAnimationPlayer player = go.GetComponent<UIAnimationPlayer>();
        if (player != null)
            player.enabled = true;
        else
            player = go.AddComponent<UIAnimationPlayer>();
        player.playedAnimation = anim;
        player.deactivateDirection = disable;
        player.RunClip(clip, direction);
        return player;
    }

    public void RunClip(string clip, int direction)
    {
        if (playedAnimation == null)
            return;
        playedAnimation.enabled = false;
        if (direction == 0)
            direction = currentDirection == 1 ? -1 : 1;
        bool named = !string.IsNullOrEmpty(clip);
        if (!named)
        {
            if (!playedAnimation.isPlaying)
                playedAnimation.Play();
        }
        else if (!playedAnimation.IsPlaying(clip))
        {
            playedAnimation.Play(clip);
        }
        foreach (AnimationState state in playedAnimation)
        {
            if (named && state.name != clip)
                continue;
            state.speed = Mathf.Abs(state.speed) * direction;
            if (direction == -1 && state.time == 0f)
                state.time = state.length;
            else if (direction == 1 && state.time == state.length)
                state.time = 0f;
        }
        currentDirection = direction;
        finishPending = true;
    }

    public void Rewind()
    {
        if (playedAnimation == null || currentDirection == 0)
            return;
        foreach (AnimationState state in playedAnimation)
            state.time = currentDirection == -1 ? state.length : 0f;
    }

    private void Update()
    {
        float d = AdvanceRealTime();
        if (playedAnimation != null)
        {
            bool goesOn = false;
            foreach (AnimationState state in playedAnimation)
            {
                float move = state.speed * d;
                float time = state.time + move;
                if (move < 0f)
                {
                    if (time > 0f)
                        goesOn = true;
                    else
                        time = 0f;
                }
                else if (time < state.length)
                {
                    goesOn = true;
                }
                else
                {
                    time = state.length;
                }
                state.time = time;
            }
            playedAnimation.enabled = true;
            playedAnimation.Sample();
            playedAnimation.enabled = false;
            if (goesOn)
                return;
            if (finishPending)
            {
                finishPending = false;
                if (!string.IsNullOrEmpty(doneMessage))
                    gameObject.SendMessage(doneMessage, SendMessageOptions.DontRequireReceiver);
                if (deactivateDirection != UIDisableCondition.StayActive && (int)deactivateDirection == currentDirection)
                    UIToolUtil.SetActive(gameObject, false);
            }
        }
        enabled = false;
    }
}
