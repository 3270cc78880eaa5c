using System.Collections;
using System.Globalization;
using VezerEngine;

// The gift-code panel. A code of at least three characters that starts with the code prefix is
// sent, signed by HashUtil (whose secret suffix is a setting, never in the code), to the code
// service as a form post, over https only; a redirect is not followed. Only an answer of 2xx whose
// text is a plain decimal (ASCII digits, surrounding white space allowed) from 0 to the cap is
// credited to the hub; anything else shows the invalid-code notice. Neither the code nor its
// signature is logged. That a code is redeemed once is the service's to keep.
public class TextInputPanel : MonoBehaviour
{
    public const int MinimumCodeLength = 3;
    public const int CreditCap = 100000;

    public GameObject codeEntryGroup;
    public GameObject codeWaitGroup;
    public UITextInput codeInput;
    // The code service (https only).
    public string serviceUrl = ScreenTexts.CodeServiceUrl;

    private string enteredCode = "";

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
    }

    public void OnEnable()
    {
        enteredCode = "";
        if (codeInput != null)
            codeInput.SetText("");
        Show(codeEntryGroup, true);
        Show(codeWaitGroup, false);
    }

    // The field's text in upper case, written back and kept.
    public void OnCodeChanged()
    {
        if (codeInput == null)
            return;
        string typed = codeInput.GetText() ?? "";
        string upper = typed.ToUpper(CultureInfo.CurrentCulture);
        if (upper != typed)
            codeInput.SetText(upper);
        enteredCode = codeInput.GetText() ?? "";
    }

    public void SubmitCode()
    {
        if (enteredCode.Length < MinimumCodeLength)
            return;
        Show(codeEntryGroup, false);
        Show(codeWaitGroup, true);
        StartCoroutine(RedeemRoutine());
    }

    // The button's handler; the same as SubmitCode.
    public void OnSubmitPressed()
    {
        SubmitCode();
    }

    public void Deactivate()
    {
        gameObject.SetActive(false);
    }

    // The amount an answer credits, or -1 when it credits nothing.
    public static int CreditedAmount(int status, string answer)
    {
        if (status < 200 || status >= 300 || answer == null)
            return -1;
        string digits = answer.Trim(' ', '\t', '\r', '\n');
        if (digits.Length == 0 || digits.Length > CreditCap.ToString(CultureInfo.InvariantCulture).Length)
            return -1;
        int amount = 0;
        foreach (char c in digits)
        {
            if (c < '0' || c > '9')
                return -1;
            amount = amount * 10 + (c - '0');
        }
        return amount <= CreditCap ? amount : -1;
    }

    private IEnumerator RedeemRoutine()
    {
        string code = enteredCode;
        string signed = code.StartsWith(ScreenTexts.CodePrefix, System.StringComparison.Ordinal) ? HashUtil.SignText(code) : null;
        if (signed == null || !AccountFormScreen.IsSecureAddress(serviceUrl))
        {
            if (signed != null)
                Debug.LogError(ScreenTexts.InsecureCodeServiceError);
            ShowInvalid();
            yield break;
        }
        var form = new WWWForm();
        form.AddField(ScreenTexts.CodeFormField, signed);
        var request = new HTTP.Request(serviceUrl, form);
        request.redirectHandler = next => { };
        request.Send();
        while (!request.isDone)
            yield return null;
        int amount = request.exception == null && request.response != null ? CreditedAmount(request.response.status, request.response.Text) : -1;
        if (amount < 0)
        {
            ShowInvalid();
            yield break;
        }
        GameHub hub = GameHub.instance;
        if (hub != null)
            hub.AddMoney(amount);
        string shown = ScreenTexts.CodeAmountPrefix + GameUtil.FormatAmount(amount) + ScreenTexts.CodeAmountSuffix;
        GameUtil.ShowNotice(Text(ScreenTexts.CodeSuccessTitleKey), Text(ScreenTexts.CodeSuccessKey).Replace(ScreenTexts.CodeAmountToken, shown));
        SaveLocation store = SaveLocation.instance;
        if (store != null)
            store.Save();
        Deactivate();
    }

    private void ShowInvalid()
    {
        GameUtil.ShowNotice(Text(ScreenTexts.CodeInvalidTitleKey), Text(ScreenTexts.CodeInvalidKey));
        Deactivate();
    }

    private static void Show(GameObject target, bool shown)
    {
        if (target != null)
            target.SetActive(shown);
    }
}
