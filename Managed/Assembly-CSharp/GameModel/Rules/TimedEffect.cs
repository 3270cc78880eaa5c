using System.Collections;
using VezerEngine;

// A scripted blast: the moved object drops, the party loses half its shown health, the screen
// flashes and fades, the object rises, and the party is taken to the blast's place.
public class TimedEffect : MonoBehaviour
{
    public GameObject movedObject;
    public GameObject hiddenObject;

    private void Start()
    {
        StartCoroutine(BlastRoutine());
    }

    private IEnumerator BlastRoutine()
    {
        // An existing fade object keeps its depth and takes the texture.
        ScreenFadeTexture.Install(Color.white);
        yield return new WaitForSeconds(3.2f);
        TweenEngine.QuickMoveBy(movedObject, new Vector3(0f, -3.4f, 0f), 0.2f);
        SoundPlayer.PlaySound(GameConstants.BlastSound);
        SoundPlayer.PlaySound(GameConstants.ImpactSound);
        GameUtil.ShowFloatingText(GameConstants.BlastText, Vector3.zero, new Vector3(0f, 0.5f, 0f), Color.red);
        if (GameHub.instance != null)
            foreach (Character member in new System.Collections.Generic.List<Character>(GameHub.instance.party.Values))
                if (member != null)
                    member.TakeDamage(Mathf.RoundToInt((float)(member.displayedHealth / 2.0)), 1);
        yield return new WaitForSeconds(0.2f);
        TweenEngine.QuickScreenFadeTo(0.5f, 0.2f);
        yield return new WaitForSeconds(0.2f);
        TweenEngine.QuickScreenFadeTo(0f, 0.2f);
        yield return new WaitForSeconds(1.0f);
        TweenEngine.QuickMoveBy(movedObject, new Vector3(0f, 7.0f, 0f), 0.2f);
        yield return new WaitForSeconds(0.6f);
        TweenEngine.QuickScreenFadeTo(1f, 1f);
        yield return new WaitForSeconds(1.0f);
        if (movedObject != null)
            movedObject.SetActiveRecursively(false);
        if (hiddenObject != null)
            hiddenObject.SetActiveRecursively(false);
        TweenEngine.QuickScreenFadeTo(0f, 1.5f);
        if (GameHub.instance != null)
            GameHub.instance.EnterPlace(GameConstants.BlastPlaceName);
        Destroy(gameObject);
    }
}
