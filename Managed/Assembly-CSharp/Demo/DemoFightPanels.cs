using VezerEngine;

// The fight's panels the demos build from code under the interface root (the command panel, the
// pick prompt, the skill and item lists, the results panel), and the results panel read back.
public static class DemoFightPanels
{
    // The panel's lines as "<experience> <bonus>% <money> <first item>".
    public static string ResultsLine(ItemPreviewScreen results)
    {
        string experience = results.resultLineA.text.Split('\n')[0];
        string bonus = results.resultLineB.text;
        bonus = bonus.StartsWith(ScreenTexts.ResultsSecondPrefix) ? bonus.Substring(ScreenTexts.ResultsSecondPrefix.Length) : bonus;
        int end = bonus.IndexOf(ScreenTexts.ResultsSecondSeparator, System.StringComparison.Ordinal);
        bonus = end >= 0 ? bonus.Substring(0, end) : bonus;
        string money = results.amountLabel.text.Replace(ScreenTexts.ResultsAmountPrefix, "");
        string[] item = results.itemCountLabel.text.Split('\n');
        return experience + " " + bonus + "% " + money + " " + (item.Length > 1 ? item[1] : "");
    }

    // A panel under the interface root's registry, made inactive so that it opens only when shown.
    private static T Panel<T>(string objectName) where T : MonoBehaviour
    {
        SceneObjectRegistry registry = SceneObjectRegistry.instance;
        if (registry == null)
            registry = new GameObject("Interface").AddComponent<SceneObjectRegistry>();
        var holder = new GameObject(objectName);
        holder.SetActive(false);
        holder.transform.parent = registry.transform;
        registry.objects[objectName] = holder;
        return holder.AddComponent<T>();
    }

    // A list's entry container and its entry: a message button with a label.
    private static GameObject ListEntries(MonoBehaviour list, out GameObject prefab)
    {
        var container = new GameObject("Entries");
        container.transform.parent = list.transform;
        prefab = new GameObject(list.name + " Entry");
        prefab.SetActive(false);
        prefab.transform.parent = list.transform.parent;
        prefab.AddComponent<ParentFinder>();
        new GameObject("Label").transform.parent = prefab.transform;
        prefab.transform.Find("Label").gameObject.AddComponent<UILabel>();
        return container;
    }

    private static UILabel PanelLabel(MonoBehaviour panel, string labelName)
    {
        var holder = new GameObject(labelName);
        holder.transform.parent = panel.transform;
        return holder.AddComponent<UILabel>();
    }

    // The fight's real panels: the command panel, the pick prompt, the two lists and the results.
    public static void SetUp()
    {
        Panel<CombatScreen>(GameConstants.ActionPanelObject);
        Panel<TargetPrompt>(GameConstants.PromptPanelObject);
        SkillListScreen skills = Panel<SkillListScreen>(GameConstants.SkillPanelObject);
        skills.entryContainer = ListEntries(skills, out skills.entryPrefab);
        skills.entryPrefab.GetComponent<ParentFinder>().targetName = skills.name;
        skills.entryPrefab.GetComponent<ParentFinder>().methodName = "PickSkill";
        ListScreen224 items = Panel<ListScreen224>(GameConstants.ItemPanelObject);
        items.entryContainer = ListEntries(items, out items.entryPrefab);
        ItemPreviewScreen results = Panel<ItemPreviewScreen>(ServiceTexts.ResultsWindowObject);
        results.resultLineA = PanelLabel(results, "Experience");
        results.resultLineB = PanelLabel(results, "Bonus");
        results.amountLabel = PanelLabel(results, "Money");
        results.bonusLabel = PanelLabel(results, "Money Bonus");
        results.itemCountLabel = PanelLabel(results, "Item");
        results.itemDescriptionLabel = PanelLabel(results, "Item Description");
    }
}
