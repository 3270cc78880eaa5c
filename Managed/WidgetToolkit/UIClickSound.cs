using VezerEngine;

// Plays a clip through the toolkit's interface sound on a chosen pointer event.
public class UIClickSound : MonoBehaviour
{
    public enum Trigger
    {
        Click = 0,
        HoverStart = 1,
        HoverEnd = 2,
        Press = 3,
        Release = 4,
    }

    public AudioClip soundClip;
    public Trigger fireOn = Trigger.Click;
    public float soundVolume = 1f;

    private void OnPointerHover(bool over)
    {
        if (enabled && ((over && fireOn == Trigger.HoverStart) || (!over && fireOn == Trigger.HoverEnd)))
            UIToolUtil.PlaySound(soundClip, soundVolume);
    }

    private void OnPointerPress(bool pressed)
    {
        if (enabled && ((pressed && fireOn == Trigger.Press) || (!pressed && fireOn == Trigger.Release)))
            UIToolUtil.PlaySound(soundClip, soundVolume);
    }

    private void OnPointerClick()
    {
        if (enabled && fireOn == Trigger.Click)
            UIToolUtil.PlaySound(soundClip, soundVolume);
    }
}
