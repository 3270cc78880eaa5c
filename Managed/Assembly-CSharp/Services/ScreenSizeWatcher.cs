// Places its object by the screen's aspect: a narrow position below 1.1875, otherwise a blend from
// the 16:9 position to the 5:4 one; screens wider than 3:2 take the 3:2 place. It may hide its
// object at start, and places it again on the screen-size message.
using VezerEngine;

public class ScreenSizeWatcher : MonoBehaviour
{
    public const float WidestAspect = 1.5f;
    public const float NarrowAspect = 0.95f * 1.25f;
    public const float Aspect5x4 = 1.25f;
    public const float Aspect16x9 = 16f / 9f;

    public Vector3 narrowPosition;
    public Vector3 positionAt5x4;
    public Vector3 positionAt16x9;
    public bool hideAtStart;

    public void Start()
    {
        Adjust();
        if (hideAtStart)
            gameObject.SetActiveRecursively(false);
    }

    // The screen-size message.
    public void OnScreenSizeChange()
    {
        Adjust();
    }

    public void Adjust()
    {
        Adjust(Screen.height != 0 ? (float)Screen.width / Screen.height : 0f);
    }

    public void Adjust(float screenAspect)
    {
        float aspect = Mathf.Clamp(screenAspect, 0f, WidestAspect);
        if (aspect < NarrowAspect)
            transform.localPosition = narrowPosition;
        else
            transform.localPosition = Vector3.Lerp(positionAt16x9, positionAt5x4, Mathf.Clamp01((Aspect16x9 - aspect) / (Aspect16x9 - Aspect5x4)));
    }
}
