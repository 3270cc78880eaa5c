using System.Collections;
using VezerEngine;

// Shows an overlay prefab with its music until the overlay destroys itself, then hides this panel
// and brings back the place's music; and flips two widget tweens.
public class TweenScreen201 : MonoBehaviour
{
    public UITweenBase tweenA;
    public UITweenBase tweenB;

    public void ToggleTweens()
    {
        if (tweenA != null)
            tweenA.FlipDirection();
        if (tweenB != null)
            tweenB.FlipDirection();
    }

    public IEnumerator PlayOverlay(GameObject prefab)
    {
        SoundPlayer.PlayMusicFade(ScreenTexts.OverlayMusic);
        GameObject copy = null;
        if (prefab == null)
            Debug.LogError("TweenScreen201: there is no overlay to show");
        else
        {
            copy = (GameObject)Instantiate(prefab);
            copy.transform.parent = transform;
            copy.transform.localScale = Vector3.one;
            copy.transform.localPosition = Vector3.zero;
        }
        while (copy != null)
            yield return null;
        gameObject.SetActiveRecursively(false);
        SoundPlayer.PlayPlaceMusic(true);
    }
}
