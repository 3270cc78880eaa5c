// The goodies: the hub's goodies grouped by kind, a page of slots for the kind shown, paging
// through the kinds, an information panel with a preview of the goodie tapped, and buying or
// switching it on for money. A purchase counts for the achievements, is tracked and saved.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class GoodieScreen : MonoBehaviour
{
    // The kind numbers paging runs through.
    public const int KindRange = 20;
    public const float FillDelay = 0.05f;
    public const float InfoFadeStart = 4f;
    public const float InfoFadeSeconds = 0.5f;
    public const float InfoPopSeconds = 0.6f;
    public const float InfoPopScale = 0.15f;
    public const float MoveSeconds = 1f;
    public const float DeactivateDelay = 1f;
    public const float PreviewDepth = 0.3f;
    // The kind whose purchase counts for the achievements and speaks its own chat line.
    public const int SpeakingKind = 4;
    public const TweenEngine.Ease CloseEase = TweenEngine.Ease.InExpo;
    public static readonly Vector3 OffScreen = new Vector3(0f, -5f, 0f);
    public static readonly Color OwnedColour = new Color(0.6f, 1f, 0.5f, 1f);
    public static readonly Color SelectedColour = new Color(0.9f, 0.8f, 0.3f, 1f);
    public static readonly Color PromptColour = new Color(0.3f, 0.3f, 0.3f, 0.3f);
    public static readonly Color IdleButtonColour = new Color(0.9f, 0.9f, 0.9f, 0.9f);

    public UILabel priceLabel;
    public UIWidget buyButtonWidget;
    public GameObject infoPanel;
    public UILabel kindTitleLabel;
    public UILabel infoLabel;
    public List<GoodieSlot> slots = new List<GoodieSlot>();

    public Dictionary<int, List<Goodie>> goodiesByKind = new Dictionary<int, List<Goodie>>();
    public GameObject previewObject;
    public GameObject linkedSceneObject;
    public int currentKind;
    public int selectedIndex = -1;
    public Vector3 homePosition;
    public float infoTimer;

    private static GameHub Hub { get { return GameHub.instance; } }

    public void Awake()
    {
        homePosition = transform.position;
    }

    public void Start()
    {
        goodiesByKind = new Dictionary<int, List<Goodie>>();
        if (Hub == null || Hub.goodies == null)
            return;
        foreach (Goodie goodie in Hub.goodies)
        {
            if (goodie == null)
                continue;
            int kind = (int)goodie.goodieType;
            if (!goodiesByKind.ContainsKey(kind))
                goodiesByKind[kind] = new List<Goodie>();
            goodiesByKind[kind].Add(goodie);
        }
    }

    public void OnEnable()
    {
        transform.position = homePosition;
        TweenEngine.QuickMoveFrom(gameObject, OffScreen, MoveSeconds);
        if (Hub != null && Hub.guideFlag)
        {
            GameObject guide = SceneObjectRegistry.Lookup(ScreenTexts.GoodieGuideObject);
            if (guide != null)
                guide.SendMessage(ScreenTexts.GoodieGuideMessage, SendMessageOptions.DontRequireReceiver);
        }
        StartCoroutine(ShowKindRoutine(0));
        HideInfo();
    }

    // --- Kinds ---

    private List<Goodie> KindList(int kind)
    {
        List<Goodie> list;
        return goodiesByKind.TryGetValue(kind, out list) ? list : new List<Goodie>();
    }

    // The first kind at or after `kind` (stepping by `step`, wrapping over the kind range) that has
    // goodies; the kind itself when there are none at all.
    public int ExistingKind(int kind, int step)
    {
        if (goodiesByKind.Count == 0)
            return kind;
        for (int tries = 0; tries < KindRange && !goodiesByKind.ContainsKey(kind); ++tries)
            kind = Mathf.RoundToInt(Mathf.Repeat(kind + step, KindRange));
        return kind;
    }

    public void ShowNextKind() { ShowKindAfter(1); }

    public void ShowPreviousKind() { ShowKindAfter(-1); }

    private void ShowKindAfter(int step)
    {
        // Without goodies there is no kind to page to.
        if (goodiesByKind.Count == 0)
            return;
        currentKind = ExistingKind(Mathf.RoundToInt(Mathf.Repeat(currentKind + step, KindRange)), step);
        StartCoroutine(ShowKindRoutine(currentKind));
    }

    private static bool Owned(Goodie goodie)
    {
        return goodie.noticed;
    }

    // Active, or owned for good: its slot shows it as taken and cannot be tapped.
    private static bool Taken(Goodie goodie)
    {
        return goodie.active || (Owned(goodie) && goodie.GetAmount() < 0);
    }

    private static void SetTappable(GoodieSlot slot, bool tappable, Color background)
    {
        if (slot.slotButton != null)
            slot.slotButton.enabled = tappable;
        if (slot.slotBackground != null)
            slot.slotBackground.SetColor(background);
    }

    private static void ShowMarker(GoodieSlot slot, bool shown)
    {
        if (slot.slotMarker != null && slot.slotMarker.activeSelf != shown)
            slot.slotMarker.SetActiveRecursively(shown);
    }

    private GoodieSlot Slot(int index)
    {
        return index >= 0 && index < slots.Count ? slots[index] : null;
    }

    public IEnumerator ShowKindRoutine(int kind)
    {
        yield return new WaitForSeconds(FillDelay);
        GoodieSlot selected = Slot(selectedIndex);
        if (selected != null)
            SetTappable(selected, true, Color.white);
        DropPreview();
        selectedIndex = -1;
        // The screen opens on kind 0, which the content need not have: the first kind that exists.
        currentKind = ExistingKind(kind, 1);
        List<Goodie> goodies = KindList(currentKind);
        for (int i = 0; i < slots.Count; ++i)
        {
            GoodieSlot slot = slots[i];
            if (slot == null)
                continue;
            if (i >= goodies.Count || goodies[i] == null)
            {
                slot.gameObject.SetActiveRecursively(false);
                continue;
            }
            Goodie goodie = goodies[i];
            slot.gameObject.SetActiveRecursively(true);
            if (slot.slotIcon != null)
            {
                slot.slotIcon.SetSpriteName(goodie.iconSpriteName);
                slot.slotIcon.MakePixelPerfect();
                slot.slotIcon.transform.localPosition = goodie.slotOffset + new Vector3(0f, 0f, -1f);
            }
            if (Taken(goodie))
            {
                SetTappable(slot, false, OwnedColour);
                ShowMarker(slot, goodie.GetAmount() > 0);
            }
            else
            {
                SetTappable(slot, true, Color.white);
                ShowMarker(slot, false);
            }
        }
        if (kindTitleLabel != null)
            kindTitleLabel.SetText(goodies.Count > 0 && goodies[0] != null ? goodies[0].GetGoodieTypeName() : "");
        if (infoPanel != null && infoPanel.activeSelf)
            infoTimer = InfoFadeStart;
        SetPriceLine(Text(ScreenTexts.GoodiePromptKey), PromptColour, IdleButtonColour);
    }

    private void SetPriceLine(string text, Color colour, Color buttonColour)
    {
        if (priceLabel != null)
        {
            priceLabel.SetText(text);
            priceLabel.SetColor(colour);
        }
        if (buyButtonWidget != null)
            buyButtonWidget.SetColor(buttonColour);
    }

    // --- The goodie tapped ---

    private Goodie Selected
    {
        get
        {
            List<Goodie> goodies = KindList(currentKind);
            return selectedIndex >= 0 && selectedIndex < goodies.Count ? goodies[selectedIndex] : null;
        }
    }

    // The preview goes and the kind's scene object (its map marker) animates again.
    private void DropPreview()
    {
        if (previewObject != null)
            Destroy(previewObject);
        previewObject = null;
        EnableLinked(true);
    }

    private void EnableLinked(bool enabled)
    {
        UIFlipbook linked = linkedSceneObject != null ? linkedSceneObject.GetComponent<UIFlipbook>() : null;
        if (linked != null)
            linked.enabled = enabled;
    }

    // A slot's tap (its index).
    public void SelectGoodie(float index)
    {
        Goodie before = Selected;
        GoodieSlot beforeSlot = Slot(selectedIndex);
        if (before != null && beforeSlot != null && !Taken(before))
            SetTappable(beforeSlot, true, Color.white);
        DropPreview();
        selectedIndex = Mathf.RoundToInt(index);
        Goodie goodie = Selected;
        if (goodie == null)
        {
            selectedIndex = -1;
            return;
        }
        if (infoLabel != null)
            infoLabel.SetText(ScreenTexts.GoodieNamePrefix + goodie.GetDisplayName() + ScreenTexts.GoodieNameSeparator + goodie.GetDescription() +
                              ScreenTexts.GoodieLineBreak + StatusLine(goodie));
        if (infoPanel != null)
        {
            infoPanel.SetActiveRecursively(true);
            TweenEngine.TweenVectorShort(infoPanel, infoPanel.transform.localScale * InfoPopScale, InfoPopSeconds);
            infoTimer = 0f;
            TintInfo(Color.white);
        }
        GoodieSlot slot = Slot(selectedIndex);
        if (slot != null && !Taken(goodie))
            SetTappable(slot, false, SelectedColour);
        if (goodie.active)
        {
            SetPriceLine(Text(ScreenTexts.GoodieActiveCaptionKey), PromptColour, IdleButtonColour);
            return;
        }
        if (Owned(goodie) && goodie.GetAmount() < 0)
            SetPriceLine(Text(ScreenTexts.GoodieOwnedCaptionKey), Color.black, OwnedColour);
        else
            SetPriceLine(Text(ScreenTexts.GoodiePriceCaptionKey) + ScreenTexts.GoodiePriceSeparator + GameUtil.FormatAmount(goodie.price), Color.black, OwnedColour);
        ShowPreview(goodie);
        linkedSceneObject = null;
        if (Goodie.GetKindValue(goodie.goodieType) && Hub != null && Hub.goodieMarkers != null)
        {
            string kindName = goodie.goodieType.ToString();
            linkedSceneObject = Hub.goodieMarkers.Find(marker => marker != null && marker.name == kindName && marker.activeSelf);
            EnableLinked(false);
        }
    }

    // The second line of the information: how long it still runs, or for how long it is bought.
    public static string StatusLine(Goodie goodie)
    {
        int amount = goodie.GetAmount();
        if (amount < 1)
            return Text(ScreenTexts.GoodieNoAmountKey);
        if (goodie.active)
            return (goodie.expiresAt - Goodie.clock()).TotalMinutes.ToString(ScreenTexts.GoodieMinutesFormat, CultureInfo.InvariantCulture) +
                   ScreenTexts.GoodieLineBreak + Text(ScreenTexts.GoodieActiveKey);
        return Text(ScreenTexts.GoodieAmountKey).Replace(ScreenTexts.GoodieAmountToken, amount.ToString(CultureInfo.InvariantCulture));
    }

    private void TintInfo(Color colour)
    {
        if (infoPanel == null)
            return;
        foreach (UIWidget widget in infoPanel.GetComponentsInChildren<UIWidget>())
            widget.SetColor(colour);
    }

    private void ShowPreview(Goodie goodie)
    {
        GameObject prefab = SoundPlayer.instance != null ? SoundPlayer.instance.goodiePreviewPrefab : null;
        GameObject anchor = SceneObjectRegistry.Lookup(ScreenTexts.GoodiePreviewAnchor);
        if (prefab == null || anchor == null)
        {
            if (prefab == null)
                Debug.LogError("GoodieScreen: the sound player holds no goodie preview prefab");
            return;
        }
        previewObject = (GameObject)Instantiate(prefab, anchor.transform.position, Quaternion.identity);
        previewObject.SetActive(true);
        previewObject.transform.parent = anchor.transform;
        previewObject.transform.localScale = Vector3.one;
        previewObject.transform.localPosition = goodie.previewOffset + new Vector3(0f, 0f, -1f) * PreviewDepth;
        Transform icon = previewObject.transform.Find(ScreenTexts.GoodiePreviewIconChild);
        UISprite sprite = icon != null ? icon.GetComponent<UISprite>() : null;
        if (sprite != null)
        {
            sprite.SetSpriteName(goodie.iconSpriteName);
            sprite.MakePixelPerfect();
        }
        Transform frame = previewObject.transform.Find(ScreenTexts.GoodiePreviewFrameChild);
        UIWidget widget = frame != null ? frame.GetComponent<UIWidget>() : null;
        if (widget != null)
            widget.MakePixelPerfect();
    }

    // --- Buying ---

    // The buy button's handler.
    public void ActivateSelected()
    {
        Goodie goodie = Selected;
        GameHub hub = Hub;
        if (goodie == null || goodie.active || hub == null)
            return;
        int kind = (int)goodie.goodieType;
        // Read before any money moves: a name that is no chat category only leaves the line out.
        ChatCategory line = default(ChatCategory);
        bool speaks = kind == SpeakingKind && RecruitScreen.TryCategory(goodie.name, out line);
        if (kind == SpeakingKind && !speaks)
            Debug.LogWarning("GoodieScreen: " + goodie.name + " names no chat category");
        bool free = Owned(goodie) && goodie.GetAmount() <= 0;
        if (!free && !hub.SpendMoney(goodie.price))
        {
            GameUtil.ShowNoticeShort(Text(ScreenTexts.GoodieNoMoneyTitleKey), Text(ScreenTexts.GoodieNoMoneyKey));
            return;
        }
        if (Goodie.GetKindValue(goodie.goodieType))
            foreach (Goodie other in KindList(currentKind))
                if (other != null && other.active)
                    other.active = false;
        if (previewObject != null)
            Destroy(previewObject);
        previewObject = null;
        if (kind == SpeakingKind && !Owned(goodie))
        {
            AchievementReporter.IncrementProgress(ScreenTexts.GoodieAchievementA);
            AchievementReporter.IncrementProgress(ScreenTexts.GoodieAchievementB);
            // Counted when this purchase leaves no goodie unowned.
            if (hub.goodies == null || !hub.goodies.Exists(other => other != null && other != goodie && !Owned(other)))
                AchievementReporter.IncrementProgress(ScreenTexts.GoodieAchievementAll);
        }
        if (speaks)
            ChatFeed.ShowLine(line, 1f);
        goodie.Activate();
        goodie.noticed = true;
        GoodieSlot slot = Slot(selectedIndex);
        if (slot != null)
            SetTappable(slot, false, OwnedColour);
        if (PanelController.instance != null)
            PanelController.instance.UpdateIndicator(false);
        EnableLinked(true);
        StartCoroutine(ShowKindRoutine(currentKind));
        hub.SendMessage(ScreenTexts.GoodieHubMessageA, SendMessageOptions.DontRequireReceiver);
        hub.SendMessage(ScreenTexts.GoodieHubMessageB, SendMessageOptions.DontRequireReceiver);
        EventTracker.TrackEvent(ScreenTexts.GoodieBoughtEvent, goodie.GetDisplayName());
        EventTracker.TrackEvent(ScreenTexts.GoodiePriceEvent, goodie.price.ToString(CultureInfo.InvariantCulture));
        GameSaver.SaveGoodies();
    }

    // --- The information panel ---

    public void DismissInfo()
    {
        infoTimer = InfoFadeStart;
    }

    public void HideInfo()
    {
        if (infoPanel != null)
            infoPanel.SetActiveRecursively(false);
    }

    public void Update()
    {
        if (infoPanel != null && infoPanel.activeSelf)
        {
            infoTimer += Time.deltaTime;
            if (infoTimer > InfoFadeStart && infoTimer <= InfoFadeStart + InfoFadeSeconds)
                TintInfo(new Color(1f, 1f, 1f, Mathf.Lerp(1f, 0f, (infoTimer - InfoFadeStart) / InfoFadeSeconds)));
            if (infoTimer > InfoFadeStart + InfoFadeSeconds && infoPanel.activeSelf)
                HideInfo();
        }
        // A goodie that ran out loses its marker.
        List<Goodie> goodies = KindList(currentKind);
        for (int i = 0; i < slots.Count && i < goodies.Count; ++i)
            if (slots[i] != null && goodies[i] != null && !goodies[i].active && slots[i].slotMarker != null && slots[i].slotMarker.activeSelf)
                slots[i].slotMarker.SetActiveRecursively(false);
    }

    // --- Closing ---

    public void Close()
    {
        HideInfo();
        DropPreview();
        TweenEngine.LaunchTransformTween(gameObject, TweenEngine.MakeArgs(TweenConstants.Position, OffScreen, TweenConstants.Duration, (double)MoveSeconds,
                                                                          TweenConstants.Easing, CloseEase));
        GameHub hub = Hub;
        if (hub != null && hub.returnFlag)
        {
            if (SaveLocation.instance != null)
                hub.saveSlot = SaveLocation.instance.GetInt(GameSaverKeys.LastSlotKey);
            GameSaver.LoadGame();
        }
        else if (PanelController.instance != null)
        {
            PanelController.instance.ShowMenuPanel();
        }
        Invoke(ScreenTexts.GoodieDeactivateMethod, DeactivateDelay);
    }

    public void Deactivate()
    {
        gameObject.SetActiveRecursively(false);
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }
}
