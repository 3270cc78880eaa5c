using System.Text;
using VezerEngine;

// The main display's captions: the money, and the progress counter with one mark per finished
// round (empty while the guide runs). The toggle's target shows, its button lit, while a window is
// open or the guide runs; otherwise it hides and the button dims.
public class PanelToggle234 : MonoBehaviour
{
    public const float DimmedButton = 0.6f;

    public UILabel progressLabel;
    public UILabel moneyLabel;
    public UIWidget toggleButtonWidget;
    public GameObject toggleTarget;

    private readonly StringBuilder m_Progress = new StringBuilder();

    public void Update()
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return;
        if (moneyLabel != null)
            moneyLabel.SetText(ScreenTexts.StatusMoneyPrefix + GameUtil.FormatAmount(hub.money));
        if (progressLabel != null)
            progressLabel.SetText(hub.guideFlag ? "" : ProgressCaption(hub.stepCount, hub.progressTier));

        SceneObjectRegistry registry = SceneObjectRegistry.instance;
        bool windowOpen = registry != null && registry.GetOpenWindow() != null;
        if (toggleTarget == null)
            return;
        if ((windowOpen || hub.guideFlag) && !toggleTarget.activeSelf)
        {
            Tint(Color.white);
            toggleTarget.SetActiveRecursively(true);
        }
        if (!windowOpen && !hub.guideFlag && toggleTarget.activeSelf)
        {
            Tint(Color.white * DimmedButton);
            toggleTarget.SetActiveRecursively(false);
        }
    }

    private string ProgressCaption(int steps, int marks)
    {
        m_Progress.Length = 0;
        m_Progress.Append(LanguageTables.GetText(ScreenTexts.ProgressCaptionKey, ScreenTexts.ScreenTable));
        m_Progress.Append(ScreenTexts.CaptionLineBreak);
        m_Progress.Append(steps.ToString(System.Globalization.CultureInfo.InvariantCulture));
        m_Progress.Append(ScreenTexts.CaptionLineBreak);
        for (int i = 0; i < marks; ++i)
            m_Progress.Append(ScreenTexts.RoundSymbol);
        return m_Progress.ToString();
    }

    private void Tint(Color colour)
    {
        if (toggleButtonWidget != null)
            toggleButtonWidget.SetColor(colour);
    }
}
