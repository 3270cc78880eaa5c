using VezerEngine;

// Shows the entry of its key in the toolkit's current language: as the text of the label or the
// sprite name of the sprite on its object. Without a key, a label's first text is the key, else
// the object's name. It checks again whenever it is enabled, so an object that was inactive at a
// language change catches up when it is shown.
[AddedAtRunTime]
public class UILocalizedText : MonoBehaviour
{
    public string key;
    private string lastLanguage = "";

    public void OnLanguageChange(UILocalizationTable table)
    {
        if (table == null)
            return;
        string language = table.GetLanguage();
        if (string.CompareOrdinal(lastLanguage, language) == 0)
            return;
        UIWidget widget = GetComponent<UIWidget>();
        var label = widget as UILabel;
        if (string.IsNullOrEmpty(lastLanguage) && string.IsNullOrEmpty(key) && label != null)
            key = label.GetText();
        string value = table.Get(string.IsNullOrEmpty(key) ? name : key);
        if (label != null)
            label.SetText(value);
        else
        {
            var sprite = widget as UISprite;
            if (sprite != null)
                sprite.SetSpriteName(value);
        }
        lastLanguage = table.GetLanguage();
    }

    public void LocalizeNow()
    {
        UILocalizationTable table = UILocalizationTable.GetInstance();
        if (table != null)
            OnLanguageChange(table);
    }

    private void OnEnable() { LocalizeNow(); }

    private void Start() { LocalizeNow(); }
}
