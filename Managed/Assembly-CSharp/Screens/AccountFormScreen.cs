using System;
using System.Collections;
using System.Globalization;
using System.Security.Cryptography;
using System.Text;
using VezerEngine;

// The account scene's form: an account name and a password, from which the player signs in,
// registers, asks for a password reset, or plays without an account. The password leaves the
// device only as a salted SHA-256 digest, and only over https: the digest is a password
// equivalent, so it is never stored and never logged. A successful sign-in or registration answers
// a session token, which AccountSession keeps for the session. Every account address must be https;
// a registration or reset is not sent on after a redirect, and the sign-in's credentials header
// never follows one to another origin or to http (the HTTP client drops it). Bodies are UTF-8.
// At start the form picks the display language and plays without an account at once.
public class AccountFormScreen : MonoBehaviour
{
    public GameObject backdrop;
    public GameObject formGroup;
    public GameObject waitingGroup;
    public UILabel statusLabel;
    public UITextInput nameInput;
    public UITextInput passwordInput;
    public GameObject cancelControl;

    // The account service's addresses (https only).
    public string signInUrl = ScreenTexts.SignInUrl;
    public string registerUrl = ScreenTexts.RegisterUrl;
    public string resetUrl = ScreenTexts.ResetUrl;

    // The digest of the last password entered, for the request on its way; memory only.
    private string m_Digest = "";

    private static readonly Encoding s_Utf8 = new UTF8Encoding(false);
    private static readonly LanguageCode[] s_WarmLanguages = { (LanguageCode)1, (LanguageCode)2, (LanguageCode)6 };

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.ScreenTable);
    }

    // --- Filters and digest ---

    // Letters and decimal digits (Lu, Ll, Lt, Lm, Lo, Nd) and . _ - @, in order.
    public static string FilterAccountName(string text)
    {
        if (text == null)
            return "";
        var kept = new StringBuilder(text.Length);
        foreach (char c in text)
        {
            switch (char.GetUnicodeCategory(c))
            {
                case UnicodeCategory.UppercaseLetter:
                case UnicodeCategory.LowercaseLetter:
                case UnicodeCategory.TitlecaseLetter:
                case UnicodeCategory.ModifierLetter:
                case UnicodeCategory.OtherLetter:
                case UnicodeCategory.DecimalDigitNumber:
                    kept.Append(c);
                    break;
                default:
                    if (c == '.' || c == '_' || c == '-' || c == '@')
                        kept.Append(c);
                    break;
            }
        }
        return kept.ToString();
    }

    // Drops every character of code 32 or below.
    public static string FilterPassword(string text)
    {
        if (text == null)
            return "";
        var kept = new StringBuilder(text.Length);
        foreach (char c in text)
            if (c > ' ')
                kept.Append(c);
        return kept.ToString();
    }

    // The 64 hexadecimal digits of SHA-256(UTF-8 of text + salt), then the salt.
    public static string Digest(string text)
    {
        byte[] hash;
        using (SHA256 sha = SHA256.Create())
            hash = sha.ComputeHash(s_Utf8.GetBytes((text ?? "") + ScreenTexts.DigestSalt));
        var digits = new StringBuilder(hash.Length * 2 + ScreenTexts.DigestSalt.Length);
        foreach (byte b in hash)
            digits.Append(b.ToString(ScreenTexts.DigestByteFormat, CultureInfo.InvariantCulture));
        return digits.Append(ScreenTexts.DigestSalt).ToString();
    }

    // True for an absolute https address with a host.
    public static bool IsSecureAddress(string address)
    {
        Uri uri;
        return !string.IsNullOrEmpty(address) && Uri.TryCreate(address, UriKind.Absolute, out uri) && uri.Scheme == Uri.UriSchemeHttps && uri.Host.Length > 0;
    }

    private static string TypedText(UITextInput input)
    {
        return input != null ? input.GetText() ?? "" : "";
    }

    // Filters an input's typed text in place (a placeholder stays as it is).
    private static void FilterInput(UITextInput input, Func<string, string> filter)
    {
        if (input == null)
            return;
        string typed = TypedText(input);
        string kept = filter(typed);
        if (kept != typed)
            input.SetText(kept);
    }

    private void FilterInputs()
    {
        FilterInput(nameInput, FilterAccountName);
        FilterInput(passwordInput, FilterPassword);
    }

    // --- Engine messages ---

    public void Start()
    {
        Screen.showCursor = true;
        if (passwordInput != null)
            passwordInput.isPassword = true;
        SelectStoredLanguage();
        if (backdrop != null)
            backdrop.SetActive(false);
        PlayWithoutAccount();
    }

    private static void SelectStoredLanguage()
    {
        SaveLocation store = SaveLocation.instance;
        string stored = store != null ? store.GetString(GameSaverKeys.LanguageKey) : "";
        LanguageCode choice = ServiceTexts.DefaultLanguage;
        for (int i = 0; i < ServiceTexts.LanguageTexts.Length; ++i)
            if (stored == ServiceTexts.LanguageTexts[i])
                choice = ServiceTexts.LanguageChoices[i];
        LanguageTables.SetLanguage(choice);
        LanguageCode remembered = LanguageTables.GetCurrentLanguage();
        foreach (LanguageCode warm in s_WarmLanguages)
            LanguageTables.SetLanguage(warm);
        LanguageTables.SetLanguage(remembered);
    }

    public void Update()
    {
        if (Input.GetKeyDown(KeyCode.Tab))
        {
            FilterInputs();
            bool onName = nameInput != null && nameInput.IsSelected();
            Select(onName ? passwordInput : nameInput);
        }
        if (Input.GetKeyDown(KeyCode.Return))
        {
            if (nameInput != null && nameInput.IsSelected())
                Select(passwordInput);
            else
            {
                FilterInputs();
                SignIn();
            }
        }
    }

    private static void Select(UITextInput input)
    {
        if (input != null)
            input.SetSelected(true);
    }

    private static void LoadStartScene()
    {
        LevelLoader.Load(ScreenTexts.StartSceneName);
    }

    // --- Handlers ---

    public void ShowForm()
    {
        Show(backdrop, true);
        Show(formGroup, true);
        Show(waitingGroup, false);
    }

    public void ShowWaiting()
    {
        if (statusLabel != null)
            statusLabel.SetText(Text(ScreenTexts.AccountWaitingKey));
        Show(backdrop, true);
        Show(formGroup, false);
        Show(waitingGroup, true);
    }

    private static void Show(GameObject target, bool shown)
    {
        if (target != null)
            target.SetActiveRecursively(shown);
    }

    // Keeps the typed name and, in memory only, the digest of the typed password.
    private void TakeCredentials()
    {
        PlayerPrefs.SetString(AccountSession.AccountNameKey, FilterAccountName(TypedText(nameInput)));
        PlayerPrefs.DeleteKey(ScreenTexts.PasswordDigestKey);
        m_Digest = Digest(FilterPassword(TypedText(passwordInput)));
        PlayerPrefs.DeleteKey(ScreenTexts.NoAccountKey);
    }

    public void SignIn()
    {
        if (TypedText(nameInput).Length == 0 || TypedText(passwordInput).Length == 0)
            return;
        TakeCredentials();
        StartCoroutine(SignInRoutine());
    }

    public void AskPlayWithoutAccount()
    {
        GameUtil.ShowConfirmPopup(Text(ScreenTexts.NoAccountTitleKey), Text(ScreenTexts.NoAccountTextKey), gameObject,
                                  ScreenTexts.PlayWithoutAccountMethod, "");
    }

    public void PlayWithoutAccount()
    {
        AccountSession.End(true);
        PlayerPrefs.DeleteKey(ScreenTexts.PasswordDigestKey);
        m_Digest = "";
        PlayerPrefs.SetString(ScreenTexts.NoAccountKey, ScreenTexts.NoAccountValue);
        LoadStartScene();
    }

    public void AskPasswordReset()
    {
        string name = FilterAccountName(TypedText(nameInput));
        if (name.Length == 0)
            GameUtil.ShowNotice(Text(ScreenTexts.ResetTitleKey), Text(ScreenTexts.NameNeededKey));
        else
            GameUtil.ShowConfirmPopup(Text(ScreenTexts.ResetTitleKey), Text(ScreenTexts.ResetQuestionKey) + ScreenTexts.AccountSeparator + name,
                                      gameObject, ScreenTexts.RequestPasswordResetMethod, "");
    }

    public void RequestPasswordReset()
    {
        StartCoroutine(PasswordResetRoutine());
    }

    public void CancelRequest()
    {
        StopAllCoroutines();
        m_Digest = "";
        ShowForm();
    }

    public void AskRegister()
    {
        string name = FilterAccountName(TypedText(nameInput));
        if (name.Length > 0 && TypedText(passwordInput).Length > 0)
            GameUtil.ShowConfirmPopup(Text(ScreenTexts.RegisterTitleKey), Text(ScreenTexts.RegisterQuestionKey) + ScreenTexts.AccountSeparator + name,
                                      gameObject, ScreenTexts.RegisterMethod, "");
        else
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RegisterTitleKey), Text(ScreenTexts.FieldsNeededKey));
            ShowForm();
        }
    }

    public void Register()
    {
        ShowWaiting();
        TakeCredentials();
        StartCoroutine(RegisterRoutine());
    }

    // --- Exchanges ---

    // A request to the account service, or null (logged, and the form back) when the address is
    // not https. A request with a body goes only where it was addressed: a redirect ends it.
    private HTTP.Request NewRequest(string method, string address, JsonMap body, string title)
    {
        if (!IsSecureAddress(address))
        {
            Debug.LogError(ScreenTexts.InsecureAccountAddressError);
            GameUtil.ShowNotice(Text(title), Text(ScreenTexts.AccountUnreachableKey));
            ShowForm();
            return null;
        }
        var request = new HTTP.Request(method, address);
        if (body != null)
        {
            request.SetHeader(ScreenTexts.AccountContentTypeHeader, ScreenTexts.AccountContentType);
            request.bytes = s_Utf8.GetBytes(body.ToString());
            request.redirectHandler = next => { };
        }
        return request;
    }

    private static IEnumerator Exchange(HTTP.Request request)
    {
        request.Send();
        while (!request.isDone)
            yield return null;
    }

    // The answer's map when the exchange brought one; else null and why in failure.
    private static JsonMap Answer(HTTP.Request request, out string failure)
    {
        failure = null;
        if (request.exception != null || request.response == null)
        {
            failure = request.exception != null ? request.exception.Message : "";
            return null;
        }
        if (request.response.status >= 300 && request.response.status < 400)
        {
            failure = ScreenTexts.AccountRedirectText;
            return null;
        }
        return JsonMap.Parse(request.response.Text) ?? new JsonMap();
    }

    private static string Field(JsonMap answer, string key)
    {
        JSONValue value = answer.GetValue(key);
        return value != null && value.text != null ? value.text : "";
    }

    private static bool Succeeded(JsonMap answer)
    {
        return answer.GetString(ScreenTexts.AccountStatusField) == ScreenTexts.AccountSuccessStatus;
    }

    // Keeps the session the answer's token opens; false without a token.
    private static bool KeepSession(JsonMap answer)
    {
        string token = Field(answer, ScreenTexts.AccountTokenField);
        if (token.Length == 0)
            return false;
        AccountSession.Begin(AccountSession.ReadAccountName() ?? "", token);
        return true;
    }

    private JsonMap Credentials()
    {
        var credentials = new JsonMap();
        credentials[ScreenTexts.AccountNameField] = AccountSession.ReadAccountName() ?? "";
        credentials[ScreenTexts.AccountDigestField] = m_Digest;
        return credentials;
    }

    private IEnumerator SignInRoutine()
    {
        if (!PlayerPrefs.HasKey(AccountSession.AccountNameKey))
        {
            ShowForm();
            yield break;
        }
        ShowWaiting();
        var envelope = new JsonMap();
        envelope[ScreenTexts.AccountEnvelopeField] = Credentials();
        m_Digest = "";
        HTTP.Request request = NewRequest(ScreenTexts.SignInMethod, signInUrl, null, ScreenTexts.SignInTitleKey);
        if (request == null)
            yield break;
        request.SetCredentialHeader(ScreenTexts.AccountCredentialsHeader, envelope.ToString());
        yield return StartCoroutine(Exchange(request));
        string failure;
        JsonMap answer = Answer(request, out failure);
        if (answer == null)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.SignInTitleKey), failure);
            ShowForm();
            yield break;
        }
        if (!Succeeded(answer) || !KeepSession(answer))
        {
            GameUtil.ShowNotice(Text(ScreenTexts.SignInTitleKey), Field(answer, ScreenTexts.AccountMessageField));
            ShowForm();
            yield break;
        }
        Show(cancelControl, false);
        if (statusLabel != null)
            statusLabel.SetText(Text(ScreenTexts.AccountSyncingKey));
        SaveLocation store = SaveLocation.instance;
        if (store != null)
            yield return StartCoroutine(store.ChoosingSync(false));
        LoadStartScene();
    }

    private IEnumerator RegisterRoutine()
    {
        JsonMap body = Credentials();
        body[ScreenTexts.AccountActionField] = ScreenTexts.AccountEnvelopeField;
        m_Digest = "";
        HTTP.Request request = NewRequest(ScreenTexts.AccountPostMethod, registerUrl, body, ScreenTexts.RegisterTitleKey);
        if (request == null)
            yield break;
        yield return StartCoroutine(Exchange(request));
        string failure;
        JsonMap answer = Answer(request, out failure);
        if (answer == null)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RegisterTitleKey), failure);
            ShowForm();
        }
        else if (Succeeded(answer))
        {
            KeepSession(answer);
            LoadStartScene();
        }
        else
        {
            GameUtil.ShowNotice(Text(ScreenTexts.RegisterTitleKey), Field(answer, ScreenTexts.AccountStatusField));
            ShowForm();
        }
    }

    private IEnumerator PasswordResetRoutine()
    {
        var body = new JsonMap();
        body[ScreenTexts.AccountNameField] = FilterAccountName(TypedText(nameInput));
        HTTP.Request request = NewRequest(ScreenTexts.AccountPostMethod, resetUrl, body, ScreenTexts.ResetTitleKey);
        if (request == null)
            yield break;
        GameObject notice = GameUtil.ShowNoticeNoButton(Text(ScreenTexts.ResetTitleKey), Text(ScreenTexts.AccountWaitingKey));
        yield return StartCoroutine(Exchange(request));
        if (notice != null)
            Destroy(notice);
        string failure;
        JsonMap answer = Answer(request, out failure);
        if (answer == null)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.AccountErrorTitleKey), failure);
            ShowForm();
        }
        else if (Succeeded(answer))
            GameUtil.ShowNotice(Text(ScreenTexts.ResetTitleKey), Text(ScreenTexts.ResetSentKey));
        else
        {
            GameUtil.ShowNotice(Text(ScreenTexts.AccountErrorTitleKey), Field(answer, ScreenTexts.AccountStatusField));
            ShowForm();
        }
    }
}
