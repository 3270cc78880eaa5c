using VezerEngine;

// A drop-down list of the widget toolkit's language files: filled at start with their names and
// the toolkit's current language; a selection switches the toolkit's language.
public class LanguagePicker : MonoBehaviour
{
    public UIDropDownList list;

    internal const string SelectionHandler = "OnLanguageSelected";

    void Start()
    {
        list = GetComponent<UIDropDownList>();
        if (list == null)
        {
            Debug.LogError("LanguagePicker on " + name + ": no UIDropDownList on the same object");
            return;
        }
        list.choiceReceiver = gameObject;
        list.choiceMessage = SelectionHandler;
        UILocalizationTable table = UILocalizationTable.GetInstance();
        if (table == null)
            return;
        list.options.Clear();
        if (table.languages != null)
            foreach (TextAsset asset in table.languages)
                if (asset != null)
                    list.options.Add(asset.name);
        list.SetSelection(table.GetLanguage());
    }

    void OnLanguageSelected(string selected)
    {
        UILocalizationTable table = UILocalizationTable.GetInstance();
        if (table != null)
            table.SetLanguage(selected);
    }
}
