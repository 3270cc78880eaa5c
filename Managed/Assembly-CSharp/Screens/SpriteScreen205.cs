using VezerEngine;

// A four-way choice: the chosen sprite lights up and the marker sits just above it. The three
// fixed choice names pick A, B and C; any other name picks D.
public class SpriteScreen205 : MonoBehaviour
{
    public UISprite[] choiceSprites = new UISprite[4];
    public Component choiceMarker;

    public void OnEnable()
    {
        foreach (UISprite sprite in choiceSprites)
            if (sprite != null)
                sprite.SetSpriteName(ScreenTexts.ChoiceNormalSprite);
        if (choiceMarker != null)
            choiceMarker.gameObject.SetActiveRecursively(false);
    }

    public static int ChoiceIndex(string name)
    {
        int index = System.Array.IndexOf(ScreenTexts.ChoiceNames, name);
        return index >= 0 ? index : ScreenTexts.ChoiceNames.Length;
    }

    public void ShowChoice(string name)
    {
        if (choiceMarker != null)
            choiceMarker.gameObject.SetActiveRecursively(true);
        int index = ChoiceIndex(name);
        UISprite sprite = choiceSprites != null && index < choiceSprites.Length ? choiceSprites[index] : null;
        if (sprite == null)
            return;
        sprite.SetSpriteName(ScreenTexts.ChoiceSelectedSprite);
        if (choiceMarker != null)
            choiceMarker.transform.position = sprite.transform.position + new Vector3(0f, 0.1f, 0f);
    }
}
