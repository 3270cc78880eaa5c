// Tappable search spots scattered over the place view. Shortly after the party arrives at a place
// with search spots, the spots left there come back and one to four more of the hidden ones appear.
// A tap shakes the spot, plays its animation and rolls against 6 on the roll panel; a success
// brings a fixed item. Which spots show is stored per save slot and place.
//
// Each spot carries its sprite, its flipbook (its name prefix is the spot's sprite-name stem), the
// message button (ParentFinder) that sends SearchSpot with the spot's index, and one further
// behaviour, switched on when the spot is placed.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class SearchSpots : MonoBehaviour
{
    public const int NeededRoll = 6;

    public string lastPlaceName;
    public string previousPlaceName;
    public List<GameObject> spots = new List<GameObject>();
    // Particle systems that emit only while the interface is idle (a panel may open).
    public List<ParticleSystem> emitters = new List<ParticleSystem>();

    private static System.Action<GameObject> s_HideSpot;
    private static System.Action<ParticleSystem> s_UpdateEmission;
    private static System.Predicate<GameObject> s_IsSpotHidden;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    public static System.Action<GameObject> HideSpot
    {
        get
        {
            if (s_HideSpot == null)
                s_HideSpot = spot =>
                {
                    if (spot != null)
                        spot.SetActiveRecursively(false);
                };
            return s_HideSpot;
        }
    }

    public static System.Action<ParticleSystem> UpdateEmission
    {
        get
        {
            if (s_UpdateEmission == null)
                s_UpdateEmission = emitter => emitter.enableEmission = PanelController.instance != null && PanelController.instance.IsMenuAvailable();
            return s_UpdateEmission;
        }
    }

    public static System.Predicate<GameObject> IsSpotHidden
    {
        get
        {
            if (s_IsSpotHidden == null)
                s_IsSpotHidden = spot => spot != null && !spot.activeSelf;
            return s_IsSpotHidden;
        }
    }

    // The place a new game starts at.
    private static string HomePlaceName()
    {
        Campaign campaign = Hub != null ? Hub.currentCampaign : null;
        return campaign != null && !string.IsNullOrEmpty(campaign.startPlaceName) ? campaign.startPlaceName : ServiceTexts.StartPlaceName;
    }

    // The save key of spot k at the place, in the hub's save slot.
    public static string SpotKey(string placeName, int index)
    {
        int slot = Hub != null ? Hub.saveSlot : -1;
        return GameSaverKeys.SlotKey(slot, ScreenTexts.SpotKeySeparator + placeName + ScreenTexts.SpotIndexSeparator + index.ToString(CultureInfo.InvariantCulture));
    }

    public void Update()
    {
        GameHub hub = Hub;
        if (hub == null)
            return;
        if (hub.restarting)
            spots.ForEach(HideSpot);
        if (hub.currentPlaceName != lastPlaceName)
        {
            previousPlaceName = lastPlaceName;
            lastPlaceName = hub.currentPlaceName;
            Invoke(ScreenTexts.PlaceSpotsMessage, ScreenTexts.PlaceSpotsDelay);
        }
        emitters.ForEach(UpdateEmission);
    }

    public void PlaceSpots()
    {
        spots.ForEach(HideSpot);
        Place place = Hub != null ? Hub.currentPlace : null;
        if (place != null && place.GetFlag(6))
        {
            RestoreSpotStates();
            if (previousPlaceName != HomePlaceName())
                ShowNewSpots();
        }
        SaveSpotStates();
    }

    // One to four of the hidden spots appear, each once, when at least four are hidden.
    private void ShowNewSpots()
    {
        List<GameObject> hidden = spots.FindAll(IsSpotHidden);
        if (hidden.Count < 4)
            return;
        int count = Random.Range(1, 5);
        for (int n = 0; n < count; ++n)
        {
            int i = Random.Range(0, hidden.Count);
            GameObject spot = hidden[i];
            spot.SetActiveRecursively(true);
            Behaviour placed = PlacedBehaviour(spot);
            if (placed != null)
                placed.enabled = true;
            UIFlipbook flipbook = spot.GetComponent<UIFlipbook>();
            UISprite sprite = spot.GetComponent<UISprite>();
            if (flipbook != null)
                flipbook.enabled = false;
            if (sprite != null)
            {
                sprite.SetSpriteName((flipbook != null ? flipbook.GetNamePrefix() : "") + ScreenTexts.SpotStillSuffix);
                sprite.MakePixelPerfect();
            }
            hidden.RemoveAt(i);
        }
    }

    // The spot's behaviour other than its sprite, its flipbook and its message button.
    private static Behaviour PlacedBehaviour(GameObject spot)
    {
        foreach (Component component in spot.GetComponents(typeof(Behaviour)))
            if (!(component is UIWidget) && !(component is UIFlipbook) && !(component is ParentFinder))
                return (Behaviour)component;
        return null;
    }

    public void SaveSpotStates()
    {
        SaveLocation store = SaveLocation.instance;
        if (store == null)
            return;
        for (int k = 0; k < spots.Count; ++k)
            store.SetString(SpotKey(lastPlaceName, k), spots[k] != null && spots[k].activeSelf ? ScreenTexts.SpotOnText : ScreenTexts.SpotOffText);
    }

    public void RestoreSpotStates()
    {
        SaveLocation store = SaveLocation.instance;
        if (store == null)
            return;
        for (int k = 0; k < spots.Count; ++k)
            if (spots[k] != null)
                spots[k].SetActiveRecursively(store.GetString(SpotKey(lastPlaceName, k)) == ScreenTexts.SpotOnText);
    }

    // A tap on spot i; nothing while the menu may not be used.
    public void SearchSpot(int index)
    {
        if (index < 0 || index >= spots.Count || spots[index] == null)
        {
            Debug.LogError("SearchSpots: no spot " + index.ToString(CultureInfo.InvariantCulture));
            return;
        }
        if (PanelController.instance != null && PanelController.instance.IsMenuAvailable())
            StartCoroutine(SearchRoutine(index));
    }

    public IEnumerator SearchRoutine(int index)
    {
        GameObject spot = spots[index];
        StartCoroutine(ShakeRoutine(spot, ScreenTexts.SpotSearchSound));
        ParentFinder tap = spot.GetComponent<ParentFinder>();
        if (tap != null)
            tap.enabled = false;
        StartCoroutine(ResumeAnimationRoutine(spot.GetComponent<UIFlipbook>()));
        Random.seed = (int)Time.timeSinceLevelLoad;
        int roll = Random.Range(1, 21) + Mathf.RoundToInt(20f * (Hub != null ? Hub.totals.searchBonus : 0f));
        yield return StartCoroutine(GameUtil.ShowTitleBanner(roll, NeededRoll, GameUtil.PartyBonusTotal()));
        roll += GameUtil.PartyBonusTotal();
        if (tap != null)
            tap.enabled = true;
        if (spot != null)
            spot.SetActiveRecursively(false);
        if (roll >= NeededRoll)
        {
            AchievementReporter.IncrementProgress(ScreenTexts.SpotAchievementA);
            AchievementReporter.IncrementProgress(ScreenTexts.SpotAchievementB);
            ContentRegistry registry = ContentRegistry.instance;
            if (Hub != null && registry != null)
                Hub.AddItem(registry.GetItem(ScreenTexts.SpotRewardItem));
            ChatFeed.ShowLine(ScreenTexts.SpotFoundChat, 1f);
        }
        else
            ChatFeed.ShowLine(ScreenTexts.SpotEmptyChat, 1f);
        SaveSpotStates();
    }

    // Three pulses of the spot's scale, each with the sound, 0.8 s apart.
    public IEnumerator ShakeRoutine(GameObject target, string sound)
    {
        for (int i = 0; i < 3; ++i)
        {
            if (target != null)
                TweenEngine.TweenVectorShort(target, target.transform.localScale * ScreenTexts.SpotShakeAmount, ScreenTexts.SpotShakeSeconds);
            SoundPlayer.PlaySound(sound);
            yield return new WaitForSeconds(ScreenTexts.SpotShakeGap);
        }
    }

    public IEnumerator ResumeAnimationRoutine(UIFlipbook flipbook)
    {
        yield return new WaitForSeconds(ScreenTexts.SpotAnimationDelay);
        if (flipbook != null)
            flipbook.enabled = true;
    }
}
