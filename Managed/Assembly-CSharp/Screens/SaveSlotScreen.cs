using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

// The three save slots: each used slot shows its step count with its unit, one symbol per
// completed round and the place it was saved at; an empty slot says so. A tap on a used slot loads
// it (in new-game mode it asks first whether to start a new game there), a tap on an empty slot
// starts a new game in it. A slot whose round is finished offers the next round.
public class SaveSlotScreen : MonoBehaviour
{
    public const float MarkerDrop = 0.09f;
    public const float EmptySlotAlpha = 0.3f;

    public GameObject currentSlotMarker;
    public List<UILabel> summaryLabels = new List<UILabel>();
    public List<UILabel> placeLabels = new List<UILabel>();
    public List<GameObject> roundFinishedObjects = new List<GameObject>();
    public bool newGameMode;
    public int pendingSlot = -1;
    public bool popupOpen;

    private static SaveLocation Store
    {
        get { return SaveLocation.instance; }
    }

    private static string Key(int slot, string text)
    {
        return GameSaverKeys.SlotKey(slot, text);
    }

    private static bool IsUsed(int slot)
    {
        return Store != null && Store.HasKey(GameSaverKeys.SlotUsed(slot));
    }

    private static bool IsRoundFinished(int slot)
    {
        return Store != null && Store.HasKey(Key(slot, GameSaverKeys.RoundFinishedKey));
    }

    private static T At<T>(List<T> list, int index) where T : class
    {
        return list != null && index < list.Count ? list[index] : null;
    }

    // "<count> <unit>", the unit in the player's language: singular for a count of 1 or less.
    public static string StepCountText(int steps)
    {
        return steps.ToString(CultureInfo.InvariantCulture) + ScreenTexts.StepUnitSeparator +
               LanguageTables.GetText(steps <= 1 ? ScreenTexts.StepUnitKey : ScreenTexts.StepsUnitKey, ScreenTexts.ScreenTable);
    }

    // The step count, the separator and one round symbol per completed round.
    public static string SummaryText(int steps, int rounds)
    {
        var text = new StringBuilder();
        text.Append(StepCountText(steps));
        text.Append(ScreenTexts.SlotSeparator);
        for (int i = 0; i < rounds; ++i)
            text.Append(ScreenTexts.RoundSymbol);
        return text.ToString();
    }

    public void OnEnable()
    {
        popupOpen = false;
        SaveLocation store = Store;
        if (store == null)
            return;
        for (int n = 0; n < GameSaverKeys.SlotCount; ++n)
        {
            UILabel summary = At(summaryLabels, n);
            UILabel place = At(placeLabels, n);
            GameObject finished = At(roundFinishedObjects, n);
            if (IsUsed(n))
            {
                if (summary != null)
                {
                    summary.SetText(SummaryText(store.GetInt(Key(n, GameSaverKeys.StepsKey)), store.GetInt(Key(n, GameSaverKeys.TierKey))));
                    summary.SetColor(Color.black);
                }
                if (place != null)
                    place.SetText(PlaceName(store.GetString(Key(n, GameSaverKeys.PlaceKey))));
                if (finished != null)
                    finished.SetActiveRecursively(IsRoundFinished(n));
            }
            else
            {
                if (summary != null)
                {
                    summary.SetText(LanguageTables.GetText(ScreenTexts.EmptySlotKey, ScreenTexts.ScreenTable));
                    summary.SetColor(Color.black * EmptySlotAlpha);
                }
                if (place != null)
                    place.SetText("");
                if (finished != null)
                    finished.SetActiveRecursively(false);
            }
            if (!newGameMode && currentSlotMarker != null && summary != null &&
                n == store.GetIntOrInit(GameSaverKeys.LastSlotKey, ScreenTexts.LastSlotInitialText))
            {
                Vector3 at = currentSlotMarker.transform.position;
                currentSlotMarker.transform.position = new Vector3(at.x, summary.transform.position.y - MarkerDrop, at.z);
                currentSlotMarker.SetActiveRecursively(!IsRoundFinished(n));
            }
        }
    }

    private static string PlaceName(string saved)
    {
        ContentRegistry registry = ContentRegistry.instance;
        Place place = registry != null ? registry.FindPlaceInAnyCampaign(saved) : null;
        return place != null ? place.GetDisplayName() : "";
    }

    public void SelectSlot(int slot)
    {
        GameHub hub = GameHub.instance;
        if (popupOpen || hub == null)
            return;
        hub.saveSlot = slot;
        if (!IsUsed(slot))
        {
            hub.StartNewGame();
            Close();
        }
        else if (!newGameMode)
        {
            GameSaver.LoadGame();
            Close();
        }
        else
        {
            popupOpen = true;
            GameUtil.ShowConfirmPopup(LanguageTables.GetText(ScreenTexts.OverwriteSlotTitleKey, ScreenTexts.ScreenTable),
                                      LanguageTables.GetText(ScreenTexts.OverwriteSlotTextKey, ScreenTexts.ScreenTable), gameObject,
                                      ScreenTexts.StartNewGameInSlotMethod, ScreenTexts.CancelPopupMethod);
        }
    }

    public void StartNewGameInSlot()
    {
        popupOpen = false;
        if (GameHub.instance != null)
            GameHub.instance.StartNewGame();
        Close();
    }

    public void AskNextRound(int slot)
    {
        if (popupOpen)
            return;
        pendingSlot = slot;
        popupOpen = true;
        GameUtil.ShowConfirmPopup(LanguageTables.GetText(ScreenTexts.NextRoundTitleKey, ScreenTexts.ScreenTable),
                                  LanguageTables.GetText(ScreenTexts.NextRoundTextKey, ScreenTexts.ScreenTable), gameObject,
                                  ScreenTexts.StartNextRoundMethod, ScreenTexts.CancelPopupMethod);
    }

    public void CancelPopup()
    {
        pendingSlot = -1;
        popupOpen = false;
    }

    public void StartNextRound()
    {
        int p = pendingSlot;
        SaveLocation store = Store;
        if (p < 0 || store == null)
            return;
        if (IsRoundFinished(p))
        {
            store.DeleteKey(Key(p, GameSaverKeys.RoundFinishedKey));
            int rounds = store.GetInt(Key(p, GameSaverKeys.TierKey)) + 1;
            store.SetString(Key(p, GameSaverKeys.TierKey), GameSaverKeys.Number(rounds));
            store.DeleteKey(Key(p, GameSaverKeys.CompletedQuestsKey));
            store.DeleteKey(Key(p, GameSaverKeys.QuestKey));
            store.SetString(Key(p, GameSaverKeys.CampaignRunningKey), GameSaverKeys.FlagValue);
            ContentRegistry registry = ContentRegistry.instance;
            Campaign first = registry != null && registry.campaigns.Count > 0 ? registry.campaigns[0] : null;
            if (first != null)
                store.SetString(Key(p, GameSaverKeys.PlaceKey), first.startPlaceName);
            GameObject finished = At(roundFinishedObjects, p);
            if (finished != null)
                finished.SetActiveRecursively(false);
            EventTracker.TrackEvent(ScreenTexts.NextRoundEvent, GameSaverKeys.Number(rounds));
        }
        popupOpen = false;
        pendingSlot = -1;
        SelectSlot(p);
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
