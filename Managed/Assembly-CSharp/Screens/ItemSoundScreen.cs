// The reward notice of a place: an amount and an item, shown with a jingle; closing it goes back to
// the place's music.
using VezerEngine;

public class ItemSoundScreen : MonoBehaviour
{
    public UILabel amountLabel;
    public UILabel itemNameLabel;
    public UILabel itemTextLabel;
    public UISprite itemIcon;

    private static void Show(Component part, bool on)
    {
        if (part != null)
            part.gameObject.SetActiveRecursively(on);
    }

    public void OnEnable()
    {
        Show(amountLabel, false);
        Show(itemNameLabel, false);
        Show(itemTextLabel, false);
        Show(itemIcon, false);
        SoundPlayer.PlayMusic(ScreenTexts.RewardMusic, false);
    }

    // Shows the amount when above 0 and the item when there is one.
    public void ShowReward(int amount, Item item)
    {
        if (amount > 0 && amountLabel != null)
        {
            Show(amountLabel, true);
            amountLabel.SetText(ScreenTexts.RewardAmountPrefix + GameUtil.FormatAmount(amount));
        }
        if (item == null)
            return;
        Show(itemNameLabel, true);
        Show(itemTextLabel, true);
        Show(itemIcon, true);
        if (itemNameLabel != null)
            itemNameLabel.SetText(item.GetDisplayName());
        if (itemTextLabel != null)
            itemTextLabel.SetText(item.GetDescription());
        if (itemIcon != null)
        {
            itemIcon.SetSpriteName(item.iconSpriteName);
            itemIcon.MakePixelPerfect();
        }
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
        SoundPlayer.PlayPlaceMusic(true);
    }
}
