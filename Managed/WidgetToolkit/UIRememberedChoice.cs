using VezerEngine;

// Keeps the state of one check mark, or which member of a group is checked, in the player
// preferences: restored at start, stored on every click and when the component goes.
public class UIRememberedChoice : MonoBehaviour
{
    public string prefKey = "";

    public string PrefKey { get { return string.IsNullOrEmpty(prefKey) ? UIToolkitTexts.ChoicePrefix + name : prefKey; } }

    private void Start() { RestoreChoice(); }

    // Disabling covers destruction too.
    private void OnDisable() { StoreChoice(); }

    public void RestoreChoice()
    {
        string stored = PlayerPrefs.GetString(PrefKey);
        if (string.IsNullOrEmpty(stored))
            return;
        UICheckMark own = GetComponent<UICheckMark>();
        if (own != null)
        {
            own.Checked = stored == UIToolkitTexts.ChoiceChecked;
            return;
        }
        foreach (UICheckMark member in GetComponentsInChildren<UICheckMark>())
        {
            UIEventHooks.Attach(member.gameObject).clickHandler -= StoreChoice;
            member.Checked = member.name == stored;
            Debug.Log(stored);
            UIEventHooks.Attach(member.gameObject).clickHandler += StoreChoice;
        }
    }

    public void StoreChoice() { StoreChoice(null); }

    public void StoreChoice(GameObject clicked)
    {
        UICheckMark own = GetComponent<UICheckMark>();
        if (own != null)
        {
            Store(own.Checked ? UIToolkitTexts.ChoiceChecked : UIToolkitTexts.ChoiceUnchecked);
            return;
        }
        foreach (UICheckMark member in GetComponentsInChildren<UICheckMark>())
        {
            if (!member.Checked)
                continue;
            Store(member.name);
            return;
        }
    }

    // A full store is logged, not thrown to the click that asked.
    private void Store(string value)
    {
        try
        {
            PlayerPrefs.SetString(PrefKey, value);
        }
        catch (PlayerPrefsException e)
        {
            Debug.LogError(e.Message, this);
        }
    }
}
