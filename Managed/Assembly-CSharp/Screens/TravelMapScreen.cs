using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

// The world map on which the player picks where the party goes next. Opening lays out a marker per
// place of the campaign the party may see, joins neighbours by dotted paths, marks the place the
// active quest points at and selects the party's place. Tapping a marker selects it: its name,
// progress, description and level, the shortest route there lit and its price on the travel
// button; tapping it again, or the travel button, starts the journey (TravelRoutine) when the party
// can pay. The map scrolls by dragging, inside its bounds.
public class TravelMapScreen : MonoBehaviour
{
    private static readonly Color s_DimPath = new Color(0.1f, 0.1f, 0.1f, 0.3f);
    private static readonly Color s_LitPath = new Color(1f, 1f, 1f, 1f);
    private static readonly Color s_IdleButton = new Color(0.8f, 0.8f, 0.8f);
    private static readonly Color s_IdleButtonText = new Color(0.3f, 0.3f, 0.3f);
    private static readonly Color s_ReadyButton = new Color(0.6f, 1f, 0.5f);
    private static readonly Color s_ReadyButtonText = new Color(0f, 0f, 0f);
    private static readonly Vector3 s_QuestSignScale = new Vector3(24f, 24f, 0f);
    private static readonly Vector3 s_EncounterOffset = new Vector3(0f, -35f, -1f);
    private const float WideAspect = 1.2f;
    private const float CentreOffset = 35f;
    private const float QuestSignTime = 0.6f;
    private const float FullStepTime = 4.5f;
    private const int RollSides = 20;
    private const float ChatArrivalChance = 0.3f;

    public string selectedPlaceName = "";
    public GameObject markerPrefab;
    public UILabel titleLabel;
    public UILabel descriptionLabel;
    public GameObject travelButton;
    public GameObject secondControl;
    public GameObject stopButton;
    public Transform mapContent;
    public Transform firstCorner;
    public Transform secondCorner;
    public Transform positionMarker;
    public Transform selectionMarker;
    public GameObject pathPrefab;
    public List<GameObject> drawnPaths = new List<GameObject>();
    public GameObject travellerPrefab;
    public GameObject encounterPrefab;
    public List<Place> route = new List<Place>();
    public Vector3 scrollMinimum;
    public Vector3 scrollMaximum;
    public bool busy;
    public bool stopRequested;

    private static System.Predicate<Quest> s_InCampaignTable;

    private static System.Predicate<Quest> InCampaignTable
    {
        get { return s_InCampaignTable ?? (s_InCampaignTable = quest => quest != null && quest.useCampaignTable); }
    }

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static ContentRegistry Registry
    {
        get { return ContentRegistry.instance; }
    }

    // Where a new game starts.
    private static string HomePlaceName
    {
        get
        {
            Campaign campaign = Hub != null ? Hub.currentCampaign : null;
            return campaign != null && !string.IsNullOrEmpty(campaign.startPlaceName) ? campaign.startPlaceName : ServiceTexts.StartPlaceName;
        }
    }

    private static void Show(GameObject target, bool on)
    {
        if (target != null && target.active != on)
            target.SetActiveRecursively(on);
    }

    private static GameObject Companion()
    {
        return SceneObjectRegistry.Lookup(ScreenTexts.MapCompanionObject);
    }

    // ---- Opening and closing ----

    private void OnEnable()
    {
        GameHub hub = Hub;
        if (hub == null)
            return;
        if (hub.currentPlaceName == HomePlaceName && hub.activeQuest != null)
        {
            hub.EnterPlace(hub.activeQuest.destinationName);
            gameObject.SetActiveRecursively(false);
            return;
        }
        selectedPlaceName = "";
        route = new List<Place>();
        ApplyScreenSize();
        busy = false;
        Show(stopButton, false);
        Show(Companion(), true);
        BuildMap();
        SelectPlace(hub.currentPlaceName);
        if (hub.currentPlace != null)
            CenterOn(hub.currentPlace.mapPosition);
    }

    private void OnDisable()
    {
        Show(Companion(), false);
    }

    // The wide layout above an aspect of 1.2, the narrow one up to it.
    public static bool IsWideLayout(int width, int height)
    {
        return height > 0 && (float)width / height > WideAspect;
    }

    private void ApplyScreenSize()
    {
        bool wide = IsWideLayout(Screen.width, Screen.height);
        GameObject companion = Companion();
        UIWidgetPanel panel = companion != null ? companion.GetComponent<UIWidgetPanel>() : null;
        if (panel != null)
            panel.SetClipRange(wide ? new Vector4(0f, 61f, 640f, 330f) : new Vector4(0f, 61f, 320f, 330f));
        Transform frame = transform.Find(ScreenTexts.MapFrameChild);
        if (frame != null)
            frame.localScale = wide ? new Vector3(660f, 390f, 1f) : new Vector3(340f, 390f, 1f);
        scrollMinimum.x = wide ? -175f : -330f;
        scrollMaximum.x = wide ? 175f : 330f;
    }

    private void Update()
    {
        if (Input.GetKeyDown(KeyCode.Escape) && !busy && !NoticePopup.EscapeIsTaken())
            Close();
        ClampMap();
    }

    // The toolkit's drag message, forwarded from the map's backdrop.
    private void OnPointerDrag(Vector2 delta)
    {
        HandleDrag(delta);
    }

    public void HandleDrag(Vector2 delta)
    {
        if (busy || mapContent == null)
            return;
        mapContent.localPosition += new Vector3(delta.x, delta.y, 0f);
    }

    public void Close()
    {
        StopAllCoroutines();
        gameObject.SetActiveRecursively(false);
    }

    public void StopAtNextPlace()
    {
        Show(stopButton, false);
        stopRequested = true;
    }

    // ---- The map ----

    public Vector3 MapToLocal(Vector2 position)
    {
        Vector3 a = firstCorner.localPosition, b = secondCorner.localPosition;
        return new Vector3(Mathf.Lerp(a.x, b.x, position.x), Mathf.Lerp(a.y, b.y, position.y), -1f);
    }

    public void ClampMap()
    {
        if (mapContent == null)
            return;
        Vector3 at = mapContent.localPosition;
        mapContent.localPosition = new Vector3(Mathf.Clamp(at.x, scrollMinimum.x, scrollMaximum.x), Mathf.Clamp(at.y, scrollMinimum.y, scrollMaximum.y), at.z);
    }

    // Scrolls so that the position sits 35 units below the view's centre.
    public void CenterOn(Vector2 position)
    {
        Vector3 local = MapToLocal(position);
        mapContent.localPosition = new Vector3(-local.x, -local.y + CentreOffset, 0f);
        ClampMap();
    }

    public bool IsPlaceShown(Place place)
    {
        if (place == null || !place.shownOnMap)
            return false;
        return !place.needsUnlocking || Hub != null && Hub.IsPlaceVisited(place.name);
    }

    // Whether the place's marker carries the quest sign: without an active quest, when it offers a
    // campaign quest; with one under way, when it is the quest's destination, and when the task
    // is done, its hand-in place.
    private static bool HasQuestSign(Place place)
    {
        Quest quest = Hub != null ? Hub.activeQuest : null;
        if (quest == null)
            return place.GetAvailableQuests().Exists(InCampaignTable);
        Place target = quest.stage == QuestState.Active ? quest.destination : quest.stage == QuestState.TurnIn ? quest.turnInPlace : null;
        return target != null && target.GetDisplayName() == place.GetDisplayName();
    }

    private Transform MarkersParent()
    {
        Transform parent = mapContent != null ? mapContent.Find(ScreenTexts.MapMarkersChild) : null;
        return parent != null ? parent : mapContent;
    }

    private static void Snap(GameObject target)
    {
        UIWidget widget = target != null ? target.GetComponent<UIWidget>() : null;
        if (widget != null)
            widget.MakePixelPerfect();
    }

    private static UIWidget PathWidget(GameObject path)
    {
        return path.GetComponent<UIWidget>() ?? path.GetComponentInChildren<UIWidget>();
    }

    public void BuildMap()
    {
        Transform markers = MarkersParent();
        var old = new List<GameObject>();
        foreach (Transform child in markers)
            old.Add(child.gameObject);
        foreach (GameObject marker in old)
            Destroy(marker);
        foreach (GameObject path in drawnPaths)
            if (path != null)
                Destroy(path);
        drawnPaths = new List<GameObject>();

        Place current = Hub.currentPlace;
        // The pairs of places already joined, as their names one after the other.
        var pairs = new HashSet<string>();
        List<string> questPlaces = Registry != null ? Registry.GetPlaceList() : new List<string>();
        List<Place> places = Registry != null ? Registry.GetCampaignPlaces() : new List<Place>();
        foreach (Place place in places)
        {
            if (place == null)
                continue;
            bool sign = HasQuestSign(place);
            if (!IsPlaceShown(place) && !sign && !questPlaces.Contains(place.name) && place.name != HomePlaceName)
                continue;
            GameObject marker = AddMarker(markers, place, sign);
            string placeName = place.name;
            foreach (Place neighbour in place.GetNeighbours())
            {
                if (!IsPlaceShown(neighbour))
                    continue;
                string neighbourName = neighbour.name;
                if (pairs.Contains(neighbourName + placeName) || pairs.Contains(placeName + neighbourName))
                    continue;
                AddPath(marker, place, neighbour);
                pairs.Add(neighbourName + placeName);
            }
        }
        if (current != null && positionMarker != null)
            positionMarker.localPosition = MapToLocal(current.mapPosition);
    }

    private GameObject AddMarker(Transform markers, Place place, bool sign)
    {
        var marker = (GameObject)Instantiate(markerPrefab, Vector3.zero, Quaternion.identity);
        marker.transform.parent = markers;
        marker.transform.localPosition = MapToLocal(place.mapPosition);
        marker.transform.localScale = Vector3.one;
        marker.name = place.GetDisplayName();
        if (!marker.active)
            marker.SetActiveRecursively(true);
        Transform icon = marker.transform.Find(ScreenTexts.MapMarkerIconChild);
        if (icon != null)
        {
            UISprite sprite = icon.GetComponent<UISprite>();
            if (sprite != null)
                sprite.SetSpriteName(place.iconSpriteName);
            Snap(icon.gameObject);
            ParentFinder tap = icon.GetComponent<ParentFinder>();
            if (tap != null)
                tap.stringArgument = place.name;
        }
        Transform questSign = marker.transform.Find(ScreenTexts.MapQuestSignChild);
        if (questSign == null)
            return marker;
        questSign.gameObject.SetActiveRecursively(sign);
        Snap(questSign.gameObject);
        if (sign)
            TweenEngine.LaunchTransformTweenB(questSign.gameObject, TweenEngine.MakeArgs(TweenConstants.Scale, s_QuestSignScale, TweenConstants.Duration, QuestSignTime,
                                                                                      TweenConstants.LoopType, TweenEngine.Loop.PingPong, TweenConstants.Easing,
                                                                                      TweenEngine.Ease.InOutCirc));
        return marker;
    }

    // A dim path from the place's marker towards the neighbour, turned from the marker's right
    // axis onto the way there.
    private void AddPath(GameObject marker, Place from, Place to)
    {
        var path = (GameObject)Instantiate(pathPrefab, transform.position, Quaternion.identity);
        path.transform.parent = mapContent;
        Vector3 start = MapToLocal(from.mapPosition), end = MapToLocal(to.mapPosition);
        path.transform.localPosition = start + new Vector3(0f, 0f, 0.5f);
        path.transform.localScale = new Vector3(24f * Mathf.RoundToInt(32f * Vector2.Distance(to.mapPosition, from.mapPosition)), 24f, 1f);
        path.transform.rotation = Quaternion.FromToRotation(marker.transform.right, end - start);
        if (!path.active)
            path.SetActiveRecursively(true);
        UIWidget widget = PathWidget(path);
        if (widget != null)
            widget.SetColor(s_DimPath);
        MapPathLink link = path.GetComponent<MapPathLink>() ?? path.AddComponent<MapPathLink>();
        link.fromPlace = from;
        link.toPlace = to;
        drawnPaths.Add(path);
    }

    // ---- Selecting and the route ----

    public void SelectPlace(string placeName)
    {
        if (busy)
            return;
        if (placeName == selectedPlaceName)
        {
            Travel();
            return;
        }
        selectedPlaceName = placeName;
        Place place = Registry != null ? Registry.FindByName(placeName) : null;
        if (place == null)
            return;
        if (titleLabel != null)
            titleLabel.SetText(place.GetDisplayName() + ScreenTexts.MapTitleSeparator +
                               (place.GetProgressRatio() * 100f).ToString(ScreenTexts.MapProgressFormat, CultureInfo.InvariantCulture) + ScreenTexts.MapTitleClosing);
        if (descriptionLabel != null)
            descriptionLabel.SetText(place.GetDescription() + ScreenTexts.MapLevelSeparator + GameUtil.FormatLevel(place.GetLevel()) +
                                     ScreenTexts.MapLevelClosing);
        if (selectionMarker != null)
            selectionMarker.localPosition = MapToLocal(place.mapPosition);
        route = FindRoute(Hub.currentPlaceName, placeName);
        LightRoute();
        ShowPrice();
    }

    private void LightRoute()
    {
        foreach (GameObject path in drawnPaths)
        {
            UIWidget widget = path != null ? PathWidget(path) : null;
            if (widget != null)
                widget.SetColor(s_DimPath);
        }
        for (int i = 0; i + 1 < route.Count; ++i)
        {
            GameObject lit = drawnPaths.Find(path => path != null && path.GetComponent<MapPathLink>() != null && path.GetComponent<MapPathLink>().Joins(route[i], route[i + 1]));
            UIWidget widget = lit != null ? PathWidget(lit) : null;
            if (widget != null)
                widget.SetColor(s_LitPath);
        }
    }

    private void ShowPrice()
    {
        if (travelButton == null)
            return;
        UILabel label = travelButton.GetComponentInChildren<UILabel>();
        UIWidget background = travelButton.GetComponent<UIWidget>();
        string text = LanguageTables.GetText(ScreenTexts.MapTravelKey, ScreenTexts.InterfaceTable);
        int cost = GetTravelCost();
        if (route.Count > 0 && cost > 0)
            text += ScreenTexts.MapPriceSeparator + GameUtil.FormatAmount(cost);
        if (label != null)
        {
            label.SetText(text);
            label.SetColor(route.Count == 0 ? s_IdleButtonText : s_ReadyButtonText);
        }
        if (background != null && background != label)
            background.SetColor(route.Count == 0 ? s_IdleButton : s_ReadyButton);
    }

    // The fewest steps from one place to another, the first found in neighbour order winning; the
    // start place first, empty when the two are one place or no way leads there. Places the map
    // does not show may lie on the way.
    public List<Place> FindRoute(string fromName, string toName)
    {
        ContentRegistry registry = Registry;
        Place from = registry != null ? registry.FindByName(fromName) : null;
        Place to = registry != null ? registry.FindByName(toName) : null;
        if (from == null || to == null || from.name == to.name)
            return new List<Place>();
        var waiting = new Queue<List<Place>>();
        waiting.Enqueue(new List<Place> { from });
        while (waiting.Count > 0)
        {
            List<Place> partial = waiting.Dequeue();
            foreach (string neighbourName in partial[partial.Count - 1].neighbourNames)
            {
                Place neighbour = registry.FindByName(neighbourName);
                if (neighbour == null || partial.Contains(neighbour))
                    continue;
                var longer = new List<Place>(partial) { neighbour };
                if (neighbour == to)
                    return longer;
                waiting.Enqueue(longer);
            }
        }
        return new List<Place>();
    }

    // The journey's price: every step's fee less the first step's when the party's place does not
    // charge it, reduced by the hub's bonus factor, never below 0.
    public int GetTravelCost()
    {
        if (route.Count == 0)
            return 0;
        var steps = new List<Place>(route);
        steps.RemoveAt(0);
        Place current = Hub.currentPlace;
        int sum = current != null && current.firstStepCharged ? 0 : -steps[0].GetReward();
        foreach (Place step in steps)
            sum += step.GetReward();
        return Mathf.Max(Mathf.RoundToInt(sum * (1f - Hub.totals.rewardBonus)), 0);
    }

    public void Travel()
    {
        if (Hub.money >= GetTravelCost())
            StartCoroutine(TravelRoutine());
        else
            GameUtil.ShowNoticeShort(LanguageTables.GetText(ScreenTexts.MapNoMoneyTitleKey, ScreenTexts.InterfaceTable),
                                     LanguageTables.GetText(ScreenTexts.MapNoMoneyKey, ScreenTexts.InterfaceTable));
    }

    // ---- The journey ----

    // The encounter threshold of a step to a place of that level for a party of that level.
    public static int EncounterGap(int placeLevel, int partyLevel)
    {
        return Mathf.ClampInt(placeLevel - partyLevel + 5, 2, 10);
    }

    // Whether a roll total (the roll and the party's bonus; 0 when no roll was made) meets foes.
    public static bool IsEncounter(int total, int gap)
    {
        return total != 0 && total < gap;
    }

    // Whether a step to the place rolls for an encounter while the quest (or none) is active.
    public static bool RollsOnTheWay(Place place, Quest quest)
    {
        if (quest != null && quest.stage == QuestState.Active)
        {
            if (quest.kind == QuestKind.FightA || quest.kind == QuestKind.FightB)
                return false;
            if (quest.kind == QuestKind.ClearPlace && quest.destinationName == place.name)
                return false;
        }
        return !place.safe && place.enemyNames.Count > 0;
    }

    // Walks the party along the route one place at a time: each step pays the place's fee (an
    // unpaid step travels on), scrolls the map, moves a traveller figure between the places, may
    // roll for an encounter, enters the place, counts the step and saves. It ends early at an
    // encounter, when the active quest reports the arrival, or after a stop request.
    public IEnumerator TravelRoutine()
    {
        if (route.Count == 0)
            yield break;
        GameHub hub = Hub;
        float stepTime = FullStepTime - FullStepTime * hub.totals.travelSpeedBonus;
        busy = true;
        stopRequested = false;
        bool firstVisit = false;
        Show(travelButton, false);
        Show(secondControl, false);
        var steps = new List<Place>(route);
        steps.RemoveAt(0);
        if (steps.Count > 1)
            Show(stopButton, true);
        for (int index = 0; index < steps.Count; ++index)
        {
            Place next = steps[index];
            Place leaving = hub.currentPlace;
            Vector2 from = leaving != null ? leaving.mapPosition : next.mapPosition;
            bool last = index == steps.Count - 1;
            if (last)
                Show(stopButton, false);
            selectionMarker.localPosition = MapToLocal(next.mapPosition);
            positionMarker.localPosition = MapToLocal(from);
            hub.SpendMoney(Mathf.RoundToInt(next.reward * (1f - hub.totals.rewardBonus)));
            CenterOn((next.mapPosition + from) * 0.5f);
            int gap = EncounterGap(next.GetLevel(), hub.GetPartyLevel());
            int roll = 0;
            Quest quest = hub.activeQuest;
            if (RollsOnTheWay(next, quest))
            {
                Random.seed = (int)Time.realtimeSinceStartup;
                roll = Random.Range(1, RollSides + 1);
                int bonus = GameUtil.PartyBonusTotal();
                StartCoroutine(GameUtil.ShowTitleBanner(roll, gap, bonus));
                roll += bonus;
            }
            bool encounter = IsEncounter(roll, gap);

            var traveller = (GameObject)Instantiate(travellerPrefab, positionMarker.position, Quaternion.identity);
            traveller.transform.parent = mapContent;
            if (!traveller.active)
                traveller.SetActiveRecursively(true);
            if (next.onWater || leaving != null && leaving.onWater)
            {
                UISprite sprite = traveller.GetComponent<UISprite>();
                if (sprite != null)
                    sprite.SetSpriteName(ScreenTexts.MapWaterSprite);
                UIFlipbook flipbook = traveller.GetComponent<UIFlipbook>();
                if (flipbook != null)
                    flipbook.SetNamePrefix(ScreenTexts.MapWaterPrefix);
            }
            Snap(traveller);
            traveller.transform.localRotation = Quaternion.Euler(0f, next.mapPosition.x < from.x ? 0f : 180f, 0f);
            TweenEngine.LaunchTransformTween(traveller, TweenEngine.MakeArgs(TweenConstants.Position, selectionMarker.position, TweenConstants.Duration, stepTime,
                                                                            TweenConstants.Easing, TweenEngine.Ease.Linear));
            float walk = encounter ? stepTime / 2f : stepTime;
            Destroy(traveller, walk);
            SoundPlayer.PlaySoundFor(ScreenTexts.MapWalkSound, walk);
            yield return new WaitForSeconds(stepTime / 2f);

            if (encounter)
            {
                var sign = (GameObject)Instantiate(encounterPrefab, mapContent.position, Quaternion.identity);
                sign.transform.parent = mapContent;
                sign.transform.localPosition = MapToLocal((next.mapPosition + from) * 0.5f) + s_EncounterOffset;
                if (!sign.active)
                    sign.SetActiveRecursively(true);
                Snap(sign);
                Destroy(sign, stepTime / 2f);
                SoundPlayer.PlaySound(ScreenTexts.MapEncounterSound);
            }
            firstVisit = !hub.IsPlaceVisited(next.name);
            hub.EnterPlace(next.name);
            yield return new WaitForSeconds(stepTime / 2f);

            hub.AddSteps(1);
            GameSaver.SaveCurrentPlace();
            Resources.UnloadUnusedAssets();
            if (encounter)
            {
                GameUtil.ShowNotice(LanguageTables.GetText(ScreenTexts.MapEncounterTitleKey, ScreenTexts.InterfaceTable),
                                    LanguageTables.GetText(ScreenTexts.MapEncounterKey, ScreenTexts.InterfaceTable));
                StartEncounterAt(next.name);
                Close();
                yield break;
            }
            if (quest != null && !next.safe && (last && quest.TryComplete(next.name) || quest.TryStartEncounter(next.name)))
            {
                Close();
                yield break;
            }
            if (stopRequested)
            {
                Close();
                yield break;
            }
        }
        if (firstVisit)
            ChatFeed.ShowLine(ChatCategory.FirstVisit, 1f);
        ChatFeed.ShowLine(ChatCategory.Visit, ChatArrivalChance);
        busy = false;
        Close();
    }

    private static void StartEncounterAt(string placeName)
    {
        if (FightController.instance != null)
            FightController.instance.StartEncounter(placeName);
    }
}
