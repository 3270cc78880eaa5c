// Resting at the current place: while the screen is open the party recovers health and energy
// every second, the music is turned down under a looping ambient sound, and two overlays fade and
// flicker. A safe place rests at once and three times as fast; elsewhere a d20 is rolled first and
// a total below 7 breaks the rest off with a notice and an encounter. The stop button (or Escape)
// ends the rest.
using System.Collections;
using VezerEngine;

public class RestScreen : MonoBehaviour
{
    public const int NeededRoll = 7;
    public const float SafeRate = 3f;
    public const float WildRate = 1f;
    // Of each maximum, per second and unit of rate.
    public const float RecoveryPerTick = 0.1f;
    public const float TickSeconds = 1f;
    public const float QuietMusic = 0.1f;
    public const float FadeInSeconds = 1f;
    public const float FadeOutSeconds = 0.5f;
    public const float OverlayAlpha = 0.8f;
    public const float FlickerLow = 0.3f;
    public const float SafeStopDelay = 1f;
    public const float FinishDelay = 0.65f;
    public const TweenEngine.Ease FadeEase = TweenEngine.Ease.Linear;

    public UISprite restBackground;
    public UIFlipbook restFlipbook;
    public UILabel restTitleLabel;
    public UIWidget restOverlay;
    public UIWidget restFlickerA;
    public UIWidget restFlickerB;
    public GameObject restStopButton;

    // A rest begun (the screen opened) and ended (the party stands up, having kept what it
    // recovered), for the observers of the game's course.
    public static event System.Action<RestScreen> started;
    public static event System.Action<RestScreen> ended;

    public AudioSource loopSource;
    public float recoveryRate;
    public float savedMusicVolume;
    public bool canStop;

    private static GameHub Hub { get { return GameHub.instance; } }

    // The current place's safe-rest flag.
    public static bool AtSafePlace()
    {
        GameHub hub = Hub;
        return hub != null && hub.currentPlace != null && hub.currentPlace.flags != null && hub.currentPlace.flags.safeRest;
    }

    public void OnEnable()
    {
        if (restStopButton != null)
            restStopButton.SetActiveRecursively(true);
        canStop = false;
        bool safe = AtSafePlace();
        string sprite = safe ? ScreenTexts.RestSafeSprite : ScreenTexts.RestWildSprite;
        if (restBackground != null)
            restBackground.SetSpriteName(sprite);
        if (restFlipbook != null)
            restFlipbook.SetNamePrefix(sprite);
        if (restTitleLabel != null)
            restTitleLabel.SetText(LanguageTables.GetText(safe ? ScreenTexts.RestSafeTitleKey : ScreenTexts.RestWildTitleKey, ScreenTexts.InterfaceTable));
        recoveryRate = (safe ? SafeRate : WildRate) * (1f + (Hub != null ? Hub.totals.restBonus : 0f));
        loopSource = SoundPlayer.PlayLoop(ScreenTexts.RestAmbientSound);
        savedMusicVolume = SoundPlayer.Instance.musicVolume;
        ValueTween(savedMusicVolume, Mathf.Min(QuietMusic, savedMusicVolume), FadeInSeconds, ScreenTexts.RestMusicMethod, false);
        ValueTween(0f, OverlayAlpha, FadeInSeconds, ScreenTexts.RestOverlayMethod, false);
        ValueTween(FlickerLow, 1f, FadeInSeconds, ScreenTexts.RestFlickerMethod, true);
        StartCoroutine(RestStartRoutine());
        if (started != null)
            started(this);
    }

    private void ValueTween(float from, float to, float seconds, string handler, bool pingPong)
    {
        Hashtable args = TweenEngine.MakeArgs(TweenConstants.FromValue, from, TweenConstants.ToValue, to, TweenConstants.Duration, seconds,
                                              TweenConstants.Easing, FadeEase, TweenConstants.UpdateCallback, handler);
        if (pingPong)
            args[TweenConstants.LoopType] = TweenEngine.Loop.PingPong;
        TweenEngine.LaunchValueTween(gameObject, args);
    }

    public void Update()
    {
        if (Input.GetKeyDown(KeyCode.Escape) && !NoticePopup.EscapeIsTaken())
            EscapePressed();
    }

    // Escape ends the rest once the stop button may.
    public void EscapePressed()
    {
        if (!canStop)
            return;
        canStop = false;
        StopResting();
    }

    // --- The tweens' handlers ---

    public void SetMusicLevel(float value)
    {
        SoundPlayer.Instance.SetMusicLevel(value);
        if (loopSource != null)
            loopSource.volume = value;
    }

    public void SetOverlayAlpha(float value)
    {
        if (restOverlay != null)
            restOverlay.SetColor(new Color(1f, 1f, 1f, value));
    }

    public void SetFlicker(float value)
    {
        if (restFlickerA != null)
            restFlickerA.SetColor(new Color(1f, 1f, 1f, value));
        if (restFlickerB != null)
            restFlickerB.SetColor(new Color(1f, 1f, 1f, 1f - (value - FlickerLow)));
    }

    // --- Resting ---

    public IEnumerator RestStartRoutine()
    {
        if (restStopButton != null)
            restStopButton.SetActiveRecursively(false);
        StartCoroutine(RestTickRoutine());
        if (Hub != null)
            Hub.AddSteps(1);
        if (AtSafePlace())
        {
            yield return new WaitForSeconds(SafeStopDelay);
            AllowStop();
            yield break;
        }
        Random.seed = (int)Time.timeSinceLevelLoad;
        int roll = Random.Range(1, 21);
        yield return StartCoroutine(GameUtil.ShowTitleBanner(roll, NeededRoll, GameUtil.PartyBonusTotal()));
        if (roll + GameUtil.PartyBonusTotal() < NeededRoll)
        {
            GameUtil.ShowNotice(LanguageTables.GetText(ScreenTexts.RestInterruptedTitleKey, ScreenTexts.InterfaceTable),
                                LanguageTables.GetText(ScreenTexts.RestInterruptedKey, ScreenTexts.InterfaceTable));
            StopResting();
            if (FightController.instance != null)
                FightController.instance.StartEncounter("");
            else
                Debug.LogError("RestScreen: no fight controller for the interrupted rest's encounter");
        }
        else
            AllowStop();
    }

    private void AllowStop()
    {
        if (restStopButton != null)
            restStopButton.SetActiveRecursively(true);
        canStop = true;
    }

    public IEnumerator RestTickRoutine()
    {
        yield return new WaitForSeconds(TickSeconds);
        if (Hub != null)
            foreach (Character member in Hub.party.Values)
                if (member != null)
                    member.RestorePercent(RecoveryPerTick * recoveryRate);
        StartCoroutine(RestTickRoutine());
    }

    // The stop button's handler.
    public void StopResting()
    {
        if (restStopButton != null)
            restStopButton.SetActiveRecursively(false);
        canStop = false;
        StopAllCoroutines();
        ValueTween(OverlayAlpha, 0f, FadeOutSeconds, ScreenTexts.RestOverlayMethod, false);
        ValueTween(Mathf.Min(QuietMusic, savedMusicVolume), savedMusicVolume, FadeOutSeconds, ScreenTexts.RestMusicMethod, false);
        ChatFeed.ShowLine(ChatCategory.RestEnded, 1f);
        GameSaver.SaveCurrentPlace();
        GameSaver.SaveCharacter();
        Invoke(ScreenTexts.RestFinishMethod, FinishDelay);
        if (ended != null)
            ended(this);
    }

    public void FinishResting()
    {
        if (loopSource != null)
            Destroy(loopSource.gameObject);
        loopSource = null;
        // The flicker loops without end: it goes with the rest, so that the next rest starts alone.
        TweenEngine.StopTweens(gameObject);
        gameObject.SetActiveRecursively(false);
    }
}
