// The direction in which a click, check mark or control plays its tweens or animations.
public enum UIPlayDirection
{
    PlayBackward = -1,
    PlayToggle = 0,
    PlayForward = 1,
}
