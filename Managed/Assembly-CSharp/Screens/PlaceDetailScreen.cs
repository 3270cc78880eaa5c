// The panel of the place where the party stands: it pops in, shows a button for each facility the
// place offers and the party can use, and lays the shown buttons out in up to two rows centred
// under a fixed origin. A party of fewer than two shows only the members-needed notice. While the
// panel is open the panel controller's detail-view flag is set.
using System.Collections.Generic;
using VezerEngine;

public class PlaceDetailScreen : MonoBehaviour
{
    public GameObject facilityAButton;
    public GameObject facilityAPlaceholder;
    public GameObject facilityBButton;
    public GameObject facilityBPlaceholder;
    public GameObject facilityCFirstButton;
    public GameObject facilityCFirstPlaceholder;
    public GameObject facilityCSecondButton;
    public GameObject facilityCSecondPlaceholder;
    public GameObject questButton;
    public GameObject questBadge;
    public GameObject facilityDButton;
    public GameObject facilityDPlaceholder;
    public GameObject facilityEButton;
    public GameObject facilityEPlaceholder;
    public GameObject facilityHButton;
    public GameObject facilityHPlaceholder;
    public GameObject facilityFButton;
    public GameObject facilityFPlaceholder;
    public GameObject facilityIButton;
    public GameObject facilityIPlaceholder;
    public GameObject facilityGButton;
    public GameObject facilityGPlaceholder;
    public GameObject membersNeededNotice;
    // The frame's lower part, shown only while the buttons take a second row (optional).
    public GameObject secondRowBackdrop;

    private static GameHub Hub
    {
        get { return GameHub.instance; }
    }

    private static void SetActive(GameObject target, bool on)
    {
        if (target != null)
            target.SetActiveRecursively(on);
    }

    private static void SetDetailView(bool open)
    {
        if (PanelController.instance != null)
            PanelController.instance.detailView = open;
    }

    private static bool PlaceFlag(int index)
    {
        Place place = Hub != null ? Hub.currentPlace : null;
        return place != null && place.GetFlag(index);
    }

    public void OnEnable()
    {
        SetDetailView(true);
        transform.localScale = Vector3.one;
        TweenEngine.TweenVectorShort(gameObject, transform.localScale * ScreenTexts.PlacePanelPulse, ScreenTexts.PlacePanelPulseSeconds);
        GameHub hub = Hub;
        if (hub == null)
        {
            Debug.LogError("PlaceDetailScreen: no hub to show the place of");
            return;
        }
        if (hub.party.Count <= 1)
        {
            SetActive(secondRowBackdrop, false);
            SetActive(membersNeededNotice, true);
            foreach (GameObject button in new[] { facilityAButton, facilityBButton, facilityCFirstButton, facilityCSecondButton, questButton,
                                                  facilityDButton, facilityEButton, facilityHButton, facilityIButton, facilityFButton, facilityGButton })
                SetActive(button, false);
            return;
        }
        List<GameObject> shown = ShownButtons(hub);
        Arrange(shown);
        SetActive(secondRowBackdrop, UsesSecondRow(shown.Count));
    }

    // Whether n shown buttons reach the grid's second row: more than a row of four, or five in
    // two rows of three and two.
    public static bool UsesSecondRow(int count)
    {
        return count >= 5;
    }

    public void OnDisable()
    {
        SetDetailView(false);
    }

    public void Update()
    {
        GameHub hub = Hub;
        if (hub != null && hub.party.Count > 1 && membersNeededNotice != null && membersNeededNotice.activeSelf)
            membersNeededNotice.SetActiveRecursively(false);
    }

    // Shows or hides one facility; a shown button joins the layout.
    private static void Offer(List<GameObject> shown, GameObject button, GameObject placeholder, bool show)
    {
        SetActive(button, show);
        if (!show)
            return;
        SetActive(placeholder, false);
        if (button != null)
            shown.Add(button);
    }

    private List<GameObject> ShownButtons(GameHub hub)
    {
        var shown = new List<GameObject>();
        bool canAct = hub.CountLivingPartyMembers() > 0;
        Offer(shown, facilityAButton, facilityAPlaceholder, canAct && PlaceFlag(3));
        Offer(shown, facilityBButton, facilityBPlaceholder, canAct && PlaceFlag(5));
        if (canAct && PlaceFlag(4))
        {
            bool second = PlaceFlag(0);
            Offer(shown, second ? facilityCSecondButton : facilityCFirstButton, second ? facilityCSecondPlaceholder : facilityCFirstPlaceholder, true);
            SetActive(second ? facilityCFirstButton : facilityCSecondButton, false);
        }
        else
        {
            SetActive(facilityCFirstButton, false);
            SetActive(facilityCSecondButton, false);
        }
        Place place = hub.currentPlace;
        Quest quest = hub.activeQuest;
        bool questOffered = (place != null && place.GetProgressRatio() < 1f) || quest != null || hub.HasSlotKey();
        if (questOffered && canAct)
        {
            SetActive(questButton, true);
            SetActive(questBadge, quest != null ? quest.HasNews() : hub.HasSlotKey());
            if (questButton != null)
                shown.Add(questButton);
        }
        else
            SetActive(questButton, false);
        Offer(shown, facilityDButton, facilityDPlaceholder, canAct && PlaceFlag(1));
        Offer(shown, facilityEButton, facilityEPlaceholder, canAct && PlaceFlag(2));
        Offer(shown, facilityGButton, facilityGPlaceholder, canAct && PlaceFlag(9));
        Offer(shown, facilityHButton, facilityHPlaceholder, canAct);
        Offer(shown, facilityFButton, facilityFPlaceholder, canAct && PlaceFlag(8));
        Offer(shown, facilityIButton, facilityIPlaceholder, true);
        return shown;
    }

    // The local position of button i of n: four columns (three for five buttons) from the origin,
    // a second row that never wraps, and the rows centred.
    public static Vector3 GridPosition(int index, int count)
    {
        int columns = count == 5 ? 3 : 4;
        int column = 0;
        int row = 0;
        for (int i = 0; i < index; ++i)
        {
            ++column;
            if (row == 0 && column % columns == 0)
            {
                column = 0;
                row = 1;
            }
        }
        float x = (count == 5 ? ScreenTexts.PlaceGridOriginFiveX : ScreenTexts.PlaceGridOriginX) + column * ScreenTexts.PlaceGridPitch;
        if (columns == 4 && index >= 4)
            x += 280 - 35 * count;
        else if (count == 5 && index >= 3)
            x += 210 - 35 * 5;
        else if (count < 4)
            x += 140 - 35 * count;
        return new Vector3(x, ScreenTexts.PlaceGridOriginY - row * ScreenTexts.PlaceGridPitch, 0f);
    }

    private static void Arrange(List<GameObject> shown)
    {
        for (int i = 0; i < shown.Count; ++i)
            shown[i].transform.localPosition = GridPosition(i, shown.Count);
    }
}
