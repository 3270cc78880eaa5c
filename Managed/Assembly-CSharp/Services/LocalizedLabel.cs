// Sets its label once from the language tables, then removes itself.
using VezerEngine;

public class LocalizedLabel : MonoBehaviour
{
    public string textKey;
    public string tableName = ServiceTexts.NoticeTable;

    public void Start()
    {
        UILabel label = GetComponent<UILabel>();
        if (label != null)
            label.SetText(LanguageTables.GetText(textKey, tableName));
        Destroy(this);
    }
}
