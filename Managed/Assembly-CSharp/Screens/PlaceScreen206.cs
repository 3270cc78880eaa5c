// The panel of an event place: its steps as markers laid out on the place's picture, a marker over
// the step in progress, a tap on a step starting it once its prerequisites are met, and the way
// out once the place is completed (its goal reached).
//
// A step's marker sprite tells its state: special and the place completed, waiting for the
// completed place (a requirement text), special treasure found (outcome 5), played, not played.
using System.Globalization;
using VezerEngine;

public class PlaceScreen206 : MonoBehaviour
{
    private static readonly Vector3 s_CurrentMarkerOffset = new Vector3(0f, 22f, 0f);

    public UILabel placeTitleLabel;
    public Transform mapCornerA;
    public Transform mapCornerB;
    public Transform eventRoot;
    public Transform currentMarker;
    public GameObject completedObject;
    public UISprite placeSprite;
    public GameObject eventPrefab;

    private EventPlace place;
    private bool acceptsInput;

    private static bool Played(CampaignEntry entry)
    {
        return entry != null && entry.status > 0;
    }

    // Every prerequisite step has been played (a step without any has them all). An index that
    // names no step is logged and does not hold the step back.
    private bool PrerequisitesDone(CampaignEntry entry)
    {
        if (entry.prerequisites == null)
            return true;
        foreach (int index in entry.prerequisites)
        {
            if (index < 0 || index >= place.entries.Count)
            {
                Debug.LogError("PlaceScreen206: " + place.name + " names no step " + index.ToString(CultureInfo.InvariantCulture) + " as a prerequisite");
                continue;
            }
            if (!Played(place.entries[index]))
                return false;
        }
        return true;
    }

    public static string MarkerSprite(CampaignEntry entry, bool completed)
    {
        if (entry.screenFlag && completed)
            return ScreenTexts.EventSpecialSprite;
        if (!string.IsNullOrEmpty(entry.screenText))
            return ScreenTexts.EventWaitingSprite;
        if (entry.status == 5)
            return ScreenTexts.EventFinishedSprite;
        if (entry.status > 0)
            return ScreenTexts.EventPlayedSprite;
        return ScreenTexts.EventOpenSprite;
    }

    private Vector3 MapPosition(CampaignEntry entry)
    {
        Vector3 a = mapCornerA != null ? mapCornerA.localPosition : Vector3.zero;
        Vector3 b = mapCornerB != null ? mapCornerB.localPosition : Vector3.zero;
        return new Vector3(Mathf.Lerp(a.x, b.x, entry.mapX), Mathf.Lerp(a.y, b.y, entry.mapY), -1f);
    }

    public void OnEnable()
    {
        acceptsInput = true;
        GameHub hub = GameHub.instance;
        place = hub != null && hub.currentPlace != null ? hub.currentPlace.GetComponent<EventPlace>() : null;
        if (place == null)
        {
            Debug.LogError("PlaceScreen206: the current place is no event place");
            return;
        }
        if (placeTitleLabel != null)
            placeTitleLabel.SetText(place.GetDisplayName());
        if (placeSprite != null)
            placeSprite.SetSpriteName(place.pictureName);
        if (eventRoot != null)
            foreach (Transform old in eventRoot.GetComponentsInChildren<Transform>())
                if (old != eventRoot)
                    Destroy(old.gameObject);
        for (int i = 0; i < place.entries.Count; ++i)
            AddMarker(place.entries[i], i);
        if (completedObject != null)
            completedObject.SetActiveRecursively(place.sceneShown);
        PlaceCurrentMarker();
    }

    private void AddMarker(CampaignEntry entry, int index)
    {
        if (entry == null || eventPrefab == null || eventRoot == null)
            return;
        var marker = Instantiate(eventPrefab, Vector3.zero, Quaternion.identity) as GameObject;
        if (marker == null)
        {
            Debug.LogError("PlaceScreen206: the event prefab " + eventPrefab.name + " makes no game object");
            return;
        }
        marker.SetActiveRecursively(true);
        marker.transform.parent = eventRoot;
        marker.transform.localPosition = MapPosition(entry);
        marker.transform.localScale = Vector3.one;
        Transform removable = marker.transform.Find(ScreenTexts.EventRemovedChild);
        if (removable != null)
            Destroy(removable.gameObject);
        Transform spriteChild = marker.transform.Find(ScreenTexts.EventMarkerChild);
        if (spriteChild == null)
        {
            Debug.LogError("PlaceScreen206: the event prefab has no " + ScreenTexts.EventMarkerChild);
            return;
        }
        UISprite sprite = spriteChild.GetComponent<UISprite>();
        if (sprite != null)
        {
            sprite.SetSpriteName(MarkerSprite(entry, place.sceneShown));
            sprite.MakePixelPerfect();
            spriteChild.localScale *= ScreenTexts.EventMarkerScale;
            Color colour = sprite.GetColor();
            if (!Played(entry) && !PrerequisitesDone(entry))
                colour.a = 0.5f;
            else
                colour = Color.white;
            sprite.SetColor(colour);
        }
        ParentFinder button = spriteChild.GetComponent<ParentFinder>();
        if (button != null)
        {
            button.targetName = name;
            button.methodName = ScreenTexts.SelectEventMessage;
            button.numericValue = index;
        }
    }

    private void PlaceCurrentMarker()
    {
        CampaignEntry current = place != null ? place.GetEntry() : null;
        if (current != null && currentMarker != null)
            currentMarker.localPosition = s_CurrentMarkerOffset + MapPosition(current);
    }

    // A tap on step i's marker.
    public void SelectEvent(int index)
    {
        if (!acceptsInput || place == null || index == place.currentIndex || index < 0 || index >= place.entries.Count)
            return;
        CampaignEntry entry = place.entries[index];
        if (!string.IsNullOrEmpty(entry.screenText) && !place.sceneShown)
        {
            GameUtil.ShowNotice(ScreenTexts.EventWaitingTitle, ScreenTexts.EventWaitingText);
            return;
        }
        if (entry.status == 0 && !PrerequisitesDone(entry))
            return;
        place.StartEvent(index);
        acceptsInput = false;
        PlaceCurrentMarker();
        Invoke(ScreenTexts.EventCloseMessage, ScreenTexts.EventCloseDelay);
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }

    public void Leave()
    {
        if (!acceptsInput || place == null)
            return;
        place.Complete();
        gameObject.SetActiveRecursively(false);
    }
}
