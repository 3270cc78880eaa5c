using VezerEngine;

// One row of the shop's list: the parts the shop fills in, and the answer to the bought message
// (a short scale pulse of the row).
public class ShopEntry : MonoBehaviour
{
    public static readonly Vector3 BoughtPulse = new Vector3(0.1f, 0.1f, 0f);
    public const float BoughtPulseSeconds = 0.4f;

    public UILabel nameLabel;
    public UILabel descriptionLabel;
    public UISprite iconSprite;
    public UILabel priceLabel;
    public UILabel levelLabel;
    public UIWidget tintWidget;

    public void OnBought()
    {
        TweenEngine.TweenVectorShort(gameObject, BoughtPulse, BoughtPulseSeconds);
    }
}
