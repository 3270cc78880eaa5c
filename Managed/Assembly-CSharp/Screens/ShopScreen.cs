using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The shop panel: a scrolling column of the items for sale, built one entry a frame, in two tabs
// (tab 0 the usable items of kind 1, tab 1 equipment of kind 0). A tapped entry asks for a
// confirmation; the purchase spends the money, adds the item to the inventory, tells the entry and
// the detail panel and is tracked. Whoever opens the shop may fill `stock` first; an empty stock
// lists the content registry's catalogue (without the items not for sale). Wide screens (width
// over height above 1.2) move the layout aside and keep the detail panel open.
public class ShopScreen : MonoBehaviour
{
    public const float WideAspect = 1.2f;
    public static readonly Vector3 WideLayoutPosition = new Vector3(-175f, 0f, 0f);
    public const float ScrollDeadZone = 0.2f;
    public const int VisibleEntries = 3;
    public const ChatCategory PurchaseChatCategory = ChatCategory.Purchase;
    public const float KeeperAnimationSeconds = 3.0f;
    public static readonly Color ActiveTabColour = new Color(0.6f, 1f, 0.4f, 1f);
    public static readonly Color InactiveTabColour = new Color(0.7f, 0.7f, 0.7f, 0.4f);
    public static readonly Color LockedEntryTint = new Color(0.9f, 0.9f, 0.9f, 1f);
    public static readonly Color OwnStockColour = new Color(0.5f, 0.5f, 0.5f, 1f);

    public UIFlipbook keeperAnimation;
    public GameObject stockMarker;
    public UIWidget modeWidget;
    public GameObject layoutRoot;
    public GameObject entryRoot;
    public UIProgressSlider scrollBar;
    public GameObject entryPrefab;
    public GameObject narrowOnlyObject;
    public UIWidget firstTabWidget;
    public UIWidget secondTabWidget;
    public Vector3 entryOrigin;
    public Vector3 entryStep;

    public List<Item> stock = new List<Item>();
    public List<Item> shownItems = new List<Item>();
    public List<GameObject> entryObjects = new List<GameObject>();
    public int tab;
    public int selectedIndex;
    public bool wideLayout;
    public bool boughtSomething;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.ShopTable);
    }

    private bool UsesCatalogue
    {
        get { return stock.Count == 0; }
    }

    private List<Item> SourceList()
    {
        if (!UsesCatalogue)
            return stock;
        ContentRegistry registry = ContentRegistry.instance;
        return registry != null ? registry.itemTemplates : new List<Item>();
    }

    private static int PartyLevel()
    {
        return Hub != null ? Hub.GetHighestPartyLevel() : 1;
    }

    private static bool Listed(Item item, int tab)
    {
        return (tab == 0 && item.kind == Item.ConsumableKind) || (tab == 1 && item.kind == 0);
    }

    private void OnEnable()
    {
        if (UsesCatalogue)
        {
            if (stockMarker != null)
                stockMarker.SetActiveRecursively(false);
            if (modeWidget != null)
                modeWidget.SetColor(Color.white);
        }
        else
        {
            UISprite keeper = keeperAnimation != null ? keeperAnimation.GetComponent<UISprite>() : null;
            if (keeper != null)
                keeper.enabled = false;
            if (modeWidget != null)
                modeWidget.SetColor(OwnStockColour);
        }
        boughtSomething = false;
        tab = 0;
        bool anyUsable = false;
        foreach (Item item in SourceList())
            if (item != null && item.kind == Item.ConsumableKind)
                anyUsable = true;
        if (!anyUsable)
            tab = 1;
        ApplyLayout(true);
        Rebuild();
    }

    private void Update()
    {
        float a = GameUtil.ReadAxisInput();
        if (a != 0f && scrollBar != null)
            scrollBar.SetValue(scrollBar.GetValue() + a);
        ApplyLayout(false);
    }

    // Width over height above 1.2, in double precision against the float 1.2.
    public static bool IsWideScreen(int width, int height)
    {
        return height > 0 && (double)width / (double)height > (double)WideAspect;
    }

    public void ApplyLayout(bool force)
    {
        bool wide = IsWideScreen(Screen.width, Screen.height);
        if (wide && (!wideLayout || force))
        {
            wideLayout = true;
            if (layoutRoot != null)
                layoutRoot.transform.localPosition = WideLayoutPosition;
            if (narrowOnlyObject != null)
                narrowOnlyObject.SetActiveRecursively(false);
            ShowDetail(true);
        }
        else if (!wide && (wideLayout || force))
        {
            wideLayout = false;
            if (layoutRoot != null)
                layoutRoot.transform.localPosition = Vector3.zero;
            if (narrowOnlyObject != null)
                narrowOnlyObject.SetActiveRecursively(true);
            ShowDetail(false);
        }
    }

    // The tab buttons' message, with the tab's number as the button's value (handlers reached by
    // name have one form each).
    public void ShowTab(float value)
    {
        int newTab = Mathf.RoundToInt(value);
        if (newTab == tab)
            return;
        tab = newTab;
        Rebuild();
    }

    // The scroll bar's change message: the list moves up by the value's share of the entries
    // beyond the first three.
    public void Scroll(float value)
    {
        if (entryRoot == null)
            return;
        Transform root = entryRoot.transform;
        int n = Mathf.Max(root.childCount - VisibleEntries, 0);
        Vector3 p = root.localPosition;
        root.localPosition = new Vector3(p.x, value * n * -entryStep.y, p.z);
    }

    public void Rebuild()
    {
        StopAllCoroutines();
        StartCoroutine(BuildEntries());
    }

    public IEnumerator BuildEntries()
    {
        if (scrollBar != null)
            scrollBar.SetValue(0f);
        if (firstTabWidget != null)
            firstTabWidget.SetColor(tab == 0 ? ActiveTabColour : InactiveTabColour);
        if (secondTabWidget != null)
            secondTabWidget.SetColor(tab == 1 ? ActiveTabColour : InactiveTabColour);
        if (entryRoot != null)
            foreach (Transform t in entryRoot.GetComponentsInChildren<Transform>())
                if (t != entryRoot.transform)
                    Object.Destroy(t.gameObject);
        shownItems = new List<Item>();
        entryObjects = new List<GameObject>();
        bool catalogue = UsesCatalogue;
        // A copy: the opener may change its stock while the entries are built.
        foreach (Item item in new List<Item>(SourceList()))
        {
            if (item == null || (catalogue && item.notForSale) || !Listed(item, tab))
                continue;
            AddEntry(item);
            yield return null;
        }
    }

    private void AddEntry(Item item)
    {
        shownItems.Add(item);
        int i = shownItems.Count - 1;
        GameObject entry = entryPrefab != null ? Object.Instantiate(entryPrefab) as GameObject : null;
        entryObjects.Add(entry);
        if (entry == null)
        {
            Debug.LogError(ScreenTexts.ShopNoEntryPrefab + name);
            return;
        }
        // The copy of a template kept inactive is shown.
        entry.SetActiveRecursively(true);
        entry.transform.parent = entryRoot != null ? entryRoot.transform : null;
        entry.transform.localPosition = entryOrigin + entryStep * i;
        entry.transform.localScale = Vector3.one;
        ParentFinder index = entry.GetComponent<ParentFinder>();
        if (index != null)
            index.numericValue = i;
        ShopEntry parts = entry.GetComponent<ShopEntry>();
        if (parts == null)
            return;
        if (parts.nameLabel != null)
            parts.nameLabel.SetText(LanguageTables.GetText(GameConstants.ItemNameKeyPrefix + item.name, GameConstants.ItemsTable));
        if (parts.descriptionLabel != null)
        {
            parts.descriptionLabel.SetText(item.GetDescription());
            parts.descriptionLabel.SetText(parts.descriptionLabel.GetText() + (item.HasModifierChoices() ? Text(ScreenTexts.ShopExtrasKey) : ""));
        }
        if (parts.iconSprite != null)
            parts.iconSprite.SetSpriteName(item.iconSpriteName);
        if (parts.priceLabel != null)
            parts.priceLabel.SetText(ScreenTexts.ShopPricePrefix + GameUtil.FormatAmount(item.price));
        if (parts.levelLabel != null)
        {
            if (item.kind == Item.ConsumableKind)
                parts.levelLabel.SetText("");
            else
            {
                bool tooHigh = item.level > PartyLevel();
                parts.levelLabel.SetText((tooHigh ? ScreenTexts.ShopLevelWarningPrefix : "") + GameUtil.FormatLevel(item.level));
                if (tooHigh && parts.tintWidget != null)
                    parts.tintWidget.SetColor(LockedEntryTint);
            }
        }
    }

    // An entry's click, with the entry's index.
    public void SelectEntry(float value)
    {
        int index = Mathf.RoundToInt(value);
        if (Mathf.Abs(GameUtil.ReadAxisInput()) > ScrollDeadZone)
            return;
        GameHub hub = Hub;
        if (hub == null || index < 0 || index >= shownItems.Count)
            return;
        Item item = shownItems[index];
        if (!hub.HasRoomFor(item))
        {
            GameUtil.ShowNotice(LanguageTables.GetText(ServiceTexts.InventoryFullTitleKey, ServiceTexts.NoticeTable),
                                LanguageTables.GetText(ServiceTexts.InventoryFullTextKey, ServiceTexts.NoticeTable));
            return;
        }
        if (hub.money < item.price)
        {
            GameUtil.ShowNoticeShort(Text(ScreenTexts.ShopNoMoneyTitleKey), Text(ScreenTexts.ShopNoMoneyKey));
            return;
        }
        selectedIndex = index;
        string question = Text(ScreenTexts.ShopBuyQuestionKey)
            .Replace(ScreenTexts.FirstPlaceholder, ScreenTexts.ShopNameMark + item.GetDisplayName() + ScreenTexts.ShopMarkEnd)
            .Replace(ScreenTexts.SecondPlaceholder, ScreenTexts.ShopPriceMark + GameUtil.FormatAmount(item.price) + ScreenTexts.ShopMarkEnd);
        if (PartyLevel() < item.level)
            question += ScreenTexts.ShopWarningSeparator + Text(ScreenTexts.ShopLevelWarningKey);
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.ShopBuyTitleKey), question, gameObject, ScreenTexts.ShopBuyMethod, "");
    }

    public void Buy()
    {
        GameHub hub = Hub;
        if (hub == null || selectedIndex < 0 || selectedIndex >= shownItems.Count)
            return;
        Item item = shownItems[selectedIndex];
        if (!hub.SpendMoney(item.price))
            return;
        boughtSomething = true;
        hub.AddItem(item);
        GameObject entry = selectedIndex < entryObjects.Count ? entryObjects[selectedIndex] : null;
        if (entry != null)
            entry.SendMessage(ScreenTexts.ShopBoughtMessage, SendMessageOptions.DontRequireReceiver);
        if (keeperAnimation != null)
            keeperAnimation.enabled = true;
        Invoke(ScreenTexts.ShopResetAnimationMethod, KeeperAnimationSeconds);
        if (wideLayout)
        {
            GameObject detail = DetailObject();
            if (detail != null)
                detail.SendMessage(ScreenTexts.ShopDetailRefreshMessage, SendMessageOptions.DontRequireReceiver);
        }
        EventTracker.TrackEvent(ScreenTexts.ShopPurchaseEvent, item.GetDisplayName());
        EventTracker.TrackEvent(item.kind == Item.ConsumableKind ? ScreenTexts.ShopUsablePriceEvent : ScreenTexts.ShopEquipmentPriceEvent,
                                item.price.ToString(CultureInfo.InvariantCulture));
    }

    public void ResetAnimation()
    {
        if (keeperAnimation == null)
            return;
        keeperAnimation.enabled = false;
        UISprite sprite = keeperAnimation.GetComponent<UISprite>();
        if (sprite != null)
        {
            sprite.SetSpriteName(ScreenTexts.ShopKeeperIdleSprite);
            sprite.MakePixelPerfect();
        }
    }

    private static GameObject DetailObject()
    {
        GameObject detail = SceneObjectRegistry.Lookup(ScreenTexts.ShopDetailObject);
        if (detail == null)
            Debug.LogError(ScreenTexts.ShopNoDetail + ScreenTexts.ShopDetailObject);
        return detail;
    }

    public void ToggleDetail()
    {
        GameObject detail = DetailObject();
        if (detail != null)
            detail.SetActiveRecursively(!detail.activeSelf);
    }

    public void ShowDetail(bool shown)
    {
        GameObject detail = DetailObject();
        if (detail != null)
            detail.SetActiveRecursively(shown);
    }

    public void Close()
    {
        if (boughtSomething)
            ChatFeed.ShowLine(PurchaseChatCategory, 1.0f);
        GameObject detail = DetailObject();
        if (detail != null)
            detail.SetActiveRecursively(false);
        stock.Clear();
        gameObject.SetActiveRecursively(false);
    }
}
