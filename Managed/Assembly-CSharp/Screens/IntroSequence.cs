using System.Collections;
using VezerEngine;

// The intro scene: the logos over a fade from black, with the intro sound at the stored sound
// volume, then the title level. Each logo carries a toolkit tween, disabled in the scene, that
// plays the logo's own animation once enabled. The short intro runs at start; the long one shows
// the second logo first and flashes over to the first.
public class IntroSequence : MonoBehaviour
{
    public const float FadeAmount = 1f;
    public const float FadeSeconds = 2f;
    public const float LogoSeconds = 1.5f;
    public const float SecondLogoSeconds = 2f;
    public const float FlashSeconds = 0.25f;

    public GameObject logoA;
    public GameObject logoB;

    public void Start()
    {
        AchievementReporter.ReportAll();
        AudioSource sound = GetComponent<AudioSource>();
        if (sound != null)
            sound.volume = PlayerPrefs.GetFloat(SoundPlayer.SoundVolumeKey, 1f);
        StartCoroutine(ShortIntroRoutine());
    }

    public IEnumerator ShortIntroRoutine()
    {
        Show(logoB, false);
        PlaySound();
        FadeIn();
        yield return new WaitForSeconds(LogoSeconds);
        Animate(logoA);
        yield return new WaitForSeconds(LogoSeconds);
        LevelLoader.Load(ScreenTexts.TitleLevel);
    }

    public IEnumerator LongIntroRoutine()
    {
        Show(logoA, false);
        FadeIn();
        yield return new WaitForSeconds(LogoSeconds);
        Animate(logoB);
        yield return new WaitForSeconds(SecondLogoSeconds);
        TweenEngine.QuickScreenFadeTo(1f, FlashSeconds);
        yield return new WaitForSeconds(FlashSeconds);
        Show(logoB, false);
        Show(logoA, true);
        PlaySound();
        TweenEngine.QuickScreenFadeTo(0f, FlashSeconds);
        yield return new WaitForSeconds(FlashSeconds);
        Animate(logoA);
        yield return new WaitForSeconds(LogoSeconds);
        LevelLoader.Load(ScreenTexts.TitleLevel);
    }

    // The screen covered in black at once, uncovered over the fade's time.
    private static void FadeIn()
    {
        ScreenFadeTexture.Install(Color.black);
        TweenEngine.QuickTween(FadeAmount, FadeSeconds);
    }

    private void PlaySound()
    {
        AudioSource sound = GetComponent<AudioSource>();
        if (sound != null)
            sound.Play();
    }

    private static void Show(GameObject logo, bool shown)
    {
        if (logo != null)
            logo.SetActive(shown);
    }

    private static void Animate(GameObject logo)
    {
        UITweenBase animation = logo != null ? logo.GetComponent<UITweenBase>() : null;
        if (animation != null)
            animation.enabled = true;
    }
}
