using VezerEngine;

// A text input that restores its text from the player preferences at start and stores it on
// submit and when it shuts down; a password is never stored.
public class UIStoredTextInput : UITextInput
{
    public string prefsKey = "";

    protected override void StartUp()
    {
        Init();
        if (!string.IsNullOrEmpty(prefsKey) && PlayerPrefs.HasKey(prefsKey))
            SetText(PlayerPrefs.GetString(prefsKey));
    }

    public void SaveText()
    {
        if (string.IsNullOrEmpty(prefsKey) || isPassword || (label != null && label.GetPassword()))
            return;
        try
        {
            PlayerPrefs.SetString(prefsKey, GetText());
        }
        catch (PlayerPrefsException e)
        {
            Debug.LogError(e.Message, this);
        }
    }

    private void OnInputSubmit() { SaveText(); }

    private void OnDisable() { SaveText(); }
}
