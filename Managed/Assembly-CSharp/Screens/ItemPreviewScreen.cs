using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The results panel: two optional text lines, an amount with its bonus part and the first item
// gained (count, name, description), revealed in timed steps with pop-in tweens over a background
// that zooms slowly. A tap closes it once it has been open for more than 2.35 s, even mid-reveal.
public class ItemPreviewScreen : MonoBehaviour
{
    public const float CloseAfterSeconds = 2.35f;
    public static readonly Vector3 BackgroundScale = new Vector3(250f, 70f, 1f);
    public const float BackgroundZoom = 1.2f;
    public const float BackgroundZoomSeconds = 25f;
    public const float BackgroundZoomDelay = 0.6f;
    public const float PopScale = 0.5f;
    public const float LinePopScale = 0.3f;
    public const float PopSeconds = 0.5f;

    public GameObject resultsBackground;
    public UILabel resultLineA;
    public UILabel resultLineB;
    public UILabel amountLabel;
    public UILabel bonusLabel;
    public UISprite itemIcon;
    public UILabel itemCountLabel;
    public UILabel itemDescriptionLabel;

    private List<Item> gainedItems;
    private float openTime;

    public float OpenTime { get { return openTime; } }

    public virtual void ShowResults(string firstText, string secondText, int amount, int bonus, List<Item> items)
    {
        gameObject.SetActiveRecursively(true);
        openTime = 0f;
        SetText(resultLineA, firstText == ScreenTexts.ResultsEmptyText ? "" : firstText + ScreenTexts.ResultsLineBreak + Caption(ScreenTexts.ResultsFirstCaptionKey));
        SetText(resultLineB, secondText == ScreenTexts.ResultsEmptyText ? "" :
                                 ScreenTexts.ResultsSecondPrefix + secondText + ScreenTexts.ResultsSecondSeparator + Caption(ScreenTexts.ResultsSecondCaptionKey));
        SetText(amountLabel, amount != 0 ? ScreenTexts.ResultsAmountPrefix + Whole(amount - bonus) : "");
        SetText(bonusLabel, bonus != 0 ? ScreenTexts.ResultsAmountPrefix + Whole(bonus) + ScreenTexts.ResultsLineBreak + Caption(ScreenTexts.ResultsBonusCaptionKey) : "");
        gainedItems = items;
        if (!HasItem)
        {
            if (itemIcon != null)
                itemIcon.gameObject.SetActiveRecursively(false);
            SetText(itemCountLabel, "");
            SetText(itemDescriptionLabel, "");
        }
        else
        {
            Item first = gainedItems[0];
            if (itemIcon != null)
            {
                itemIcon.gameObject.SetActiveRecursively(true);
                itemIcon.SetSpriteName(first.iconSpriteName);
                itemIcon.MakePixelPerfect();
            }
            SetText(itemCountLabel, ScreenTexts.ResultsItemCountPrefix + Whole(gainedItems.Count) + ScreenTexts.ResultsLineBreak + first.GetDisplayName());
            SetText(itemDescriptionLabel, first.GetDescription());
        }
        StartCoroutine(RevealRoutine());
    }

    public void Update()
    {
        openTime += Time.deltaTime;
    }

    // The tap.
    public void OnPointerClick()
    {
        if (openTime > CloseAfterSeconds)
            gameObject.SetActiveRecursively(false);
    }

    private IEnumerator RevealRoutine()
    {
        foreach (GameObject line in Lines())
            if (line != null)
                line.SetActiveRecursively(false);
        if (resultsBackground != null)
        {
            TweenEngine.StopTweens(resultsBackground);
            resultsBackground.transform.localScale = BackgroundScale;
            TweenEngine.LaunchTransformTweenB(resultsBackground, TweenEngine.MakeArgs(TweenConstants.Scale, BackgroundScale * BackgroundZoom,
                                                                                    TweenConstants.Duration, BackgroundZoomSeconds,
                                                                                    TweenConstants.LoopType, TweenEngine.Loop.None,
                                                                                    TweenConstants.Delay, BackgroundZoomDelay,
                                                                                    TweenConstants.IsLocal, true));
            TweenEngine.TweenVector(resultsBackground, TweenEngine.MakeArgs(TweenConstants.Amount, BackgroundScale * PopScale,
                                                                          TweenConstants.Duration, PopSeconds, TweenConstants.IsLocal, true));
        }
        yield return new WaitForSeconds(1f);
        Pop(resultLineA, resultLineB);
        yield return new WaitForSeconds(1.1f);
        Pop(amountLabel, bonusLabel);
        yield return new WaitForSeconds(0.6f);
        Pop(amountLabel, bonusLabel);
        yield return new WaitForSeconds(0.5f);
        // Without an item the icon has no picture of its own: it stays hidden.
        Pop(HasItem ? itemIcon : null, itemCountLabel, itemDescriptionLabel);
    }

    private bool HasItem { get { return gainedItems != null && gainedItems.Count > 0 && gainedItems[0] != null; } }

    private IEnumerable<GameObject> Lines()
    {
        foreach (Component line in new Component[] { resultLineA, resultLineB, amountLabel, bonusLabel, itemIcon, itemCountLabel, itemDescriptionLabel })
            yield return line != null ? line.gameObject : null;
    }

    private static void Pop(params Component[] lines)
    {
        foreach (Component line in lines)
        {
            if (line == null)
                continue;
            line.gameObject.SetActiveRecursively(true);
            TweenEngine.TweenVector(line.gameObject, TweenEngine.MakeArgs(TweenConstants.Amount, line.transform.localScale * LinePopScale,
                                                                        TweenConstants.Duration, PopSeconds, TweenConstants.IsLocal, true));
        }
    }

    private static string Caption(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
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
}
