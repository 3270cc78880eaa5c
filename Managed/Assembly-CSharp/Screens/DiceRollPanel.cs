using System.Collections;
using System.Globalization;
using VezerEngine;

// The d20 roll against its target: the die rolls for a second, shows the natural number (a
// natural 1 and a natural 20 each advance an achievement), counts the party's bonus onto it one
// step every 0.2 s (never past 20), marks a failure and pops out again. The success sound follows
// the natural roll, the fail marker the roll with its bonus.
public class DiceRollPanel : MonoBehaviour
{
    public const int LowestRoll = 1;
    public const int HighestRoll = 20;
    public const float RollSeconds = 1f;
    public const float CountStepSeconds = 0.2f;
    public const float CountPitchStep = 0.05f;
    public const float ResultSeconds = 1.5f;
    public const float PopSeconds = 0.5f;
    public const float PopOutSeconds = 0.3f;
    public const float PopScale = 0.5f;

    public UILabel dieLabel;
    public UILabel targetLabel;
    public UISprite dieSprite;
    public GameObject failMarker;
    public GameObject dieBody;
    public UILabel bonusLabel;

    private int shownRoll;
    private int rollTarget;
    private int rollBonus;

    // The number the die shows now (the natural roll, then counting up with the bonus).
    public int ShownRoll { get { return shownRoll; } }

    public virtual void ShowRoll(int roll, int target, int bonus)
    {
        StopAllCoroutines();
        transform.localScale = Vector3.one;
        Pop();
        shownRoll = roll < LowestRoll ? LowestRoll : roll > HighestRoll ? HighestRoll : roll;
        SetText(dieLabel, Whole(shownRoll));
        rollTarget = target;
        rollBonus = bonus;
        SetText(bonusLabel, bonus != 0 ? BonusText(bonus) : "");
        SetText(targetLabel, Whole(target) + ScreenTexts.DiceTargetSuffix);
        StopAllCoroutines();
        StartCoroutine(DieRollRoutine());
    }

    private IEnumerator DieRollRoutine()
    {
        Show(dieLabel, false);
        SetShown(failMarker, false);
        UIFlipbook flipbook = dieSprite != null ? dieSprite.GetComponent<UIFlipbook>() : null;
        if (flipbook != null)
        {
            flipbook.enabled = true;
            flipbook.SetNamePrefix(ScreenTexts.DiceRollingPrefix);
        }
        yield return new WaitForSeconds(RollSeconds);

        SoundPlayer.PlaySound(shownRoll >= rollTarget ? ScreenTexts.DiceSuccessSound : ScreenTexts.DiceFailureSound);
        if (flipbook != null)
            flipbook.enabled = false;
        if (dieSprite != null)
        {
            dieSprite.SetSpriteName(ScreenTexts.DiceRestingSprite);
            dieSprite.MakePixelPerfect();
        }
        Show(dieLabel, true);
        if (shownRoll == LowestRoll)
            AchievementReporter.IncrementProgress(ScreenTexts.DiceNaturalOneAchievement);
        if (shownRoll == HighestRoll)
            AchievementReporter.IncrementProgress(ScreenTexts.DiceNaturalTwentyAchievement);

        if (rollBonus != 0)
        {
            yield return new WaitForSeconds(CountStepSeconds);
            for (int i = 1; i <= rollBonus; ++i)
            {
                shownRoll = Mathf.Min(shownRoll + 1, HighestRoll);
                SetText(dieLabel, Whole(shownRoll));
                SetText(bonusLabel, BonusText(rollBonus - i));
                SoundPlayer.PlaySoundWithPitch(ScreenTexts.DiceSuccessSound, 1f + CountPitchStep * i);
                yield return new WaitForSeconds(CountStepSeconds);
            }
            SetText(bonusLabel, "");
        }

        SetShown(failMarker, shownRoll < rollTarget);
        yield return new WaitForSeconds(ResultSeconds);

        Pop();
        yield return new WaitForSeconds(PopOutSeconds);
        gameObject.SetActiveRecursively(false);
    }

    private void Pop()
    {
        if (dieBody != null)
            TweenEngine.TweenVectorShort(dieBody, dieBody.transform.localScale * PopScale, PopSeconds);
    }

    private static string BonusText(int bonus)
    {
        return ScreenTexts.DiceBonusPrefix + Whole(bonus) + ScreenTexts.DiceBonusLineBreak +
               LanguageTables.GetText(ScreenTexts.DiceBonusCaptionKey, ScreenTexts.InterfaceTable);
    }

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static void SetText(UILabel label, string text)
    {
        if (label != null)
            label.SetText(text);
    }

    private static void Show(UILabel label, bool shown)
    {
        if (label != null)
            SetShown(label.gameObject, shown);
    }

    private static void SetShown(GameObject target, bool shown)
    {
        if (target != null)
            target.SetActiveRecursively(shown);
    }
}
