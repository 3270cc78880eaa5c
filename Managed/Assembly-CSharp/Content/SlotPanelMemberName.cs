using VezerEngine;

// The character panel's caption of the member looked at: its name and class, over every page (the
// sheet names the member itself, the inventory does not), kept current as the panel steps
// through the party.
public class SlotPanelMemberName : MonoBehaviour
{
    public UILabel label;

    public void Update()
    {
        if (label == null)
            return;
        SlotPanel panel = SlotPanel.instance;
        Character member = panel != null ? panel.GetSelectedCharacter() : null;
        if (member == null)
        {
            label.SetText("");
            return;
        }
        CharacterClass type = member.characterClass;
        label.SetText(CharacterSheetScreen.NameText(member.GetDisplayName() + ScreenTexts.SheetNameSeparator +
                                                    (type != null ? type.GetDisplayName() : "")));
    }
}
