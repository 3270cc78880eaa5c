using VezerEngine;

// A pulsing banner: it pops in, then swells and shrinks for as long as the panel is up.
public class LoopTweenScreen : MonoBehaviour
{
    private static readonly Vector3 s_BannerScale = new Vector3(260f, 70f, 1f);

    public GameObject banner;

    public void OnEnable()
    {
        if (banner == null)
            return;
        TweenEngine.StopTweens(banner);
        banner.transform.localScale = s_BannerScale;
        ScreenPulse.Kick(banner, 0.5f, 1.0f);
        ScreenPulse.Swell(banner, 1.2f, 50.0f, 1.0f);
    }

    public void RestorePlaceMusic()
    {
        SoundPlayer.PlayPlaceMusic(true);
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
