using System.Collections.Generic;
using VezerEngine;

// The signed-in account: its name, a player preference, and the session token the account
// service answered, kept under AccountSecretKey in the credential storage. This host has no
// secure credential storage, so the storage is the running game's memory and a sign-in lasts the
// session. Nothing secret goes to the preferences or the log.
public static class AccountSession
{
    public const string AccountNameKey = "accountName";
    public const string AccountSecretKey = "accountSecret";

    private static readonly Dictionary<string, string> s_CredentialStorage = new Dictionary<string, string>();

    // The account's name, or null when there is none.
    public static string ReadAccountName()
    {
        return PlayerPrefs.HasKey(AccountNameKey) ? PlayerPrefs.GetString(AccountNameKey) : null;
    }

    // The session token, or null when no sign-in succeeded in this session.
    public static string ReadSecret()
    {
        string secret;
        return s_CredentialStorage.TryGetValue(AccountSecretKey, out secret) ? secret : null;
    }

    // A signed-in account: its name and the token the service answered.
    public static void Begin(string name, string token)
    {
        PlayerPrefs.SetString(AccountNameKey, name);
        s_CredentialStorage[AccountSecretKey] = token;
    }

    // Forgets the token; the name stays unless forgetName.
    public static void End(bool forgetName)
    {
        s_CredentialStorage.Remove(AccountSecretKey);
        if (forgetName)
            PlayerPrefs.DeleteKey(AccountNameKey);
    }
}
