// Which pointer message plays a click-triggered tween or animation.
public enum UIPlayTrigger
{
    PlayOnClick = 0,
    PlayOnHoverChange = 1,
    PlayOnPressChange = 2,
    PlayOnHoverStart = 3,
    PlayOnHoverEnd = 4,
    PlayOnPress = 5,
    PlayOnRelease = 6,
}
