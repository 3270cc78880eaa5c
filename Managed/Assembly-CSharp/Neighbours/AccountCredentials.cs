// Stand-in for the account screens' storage (game menus and screens). The account name is a player
// preference; the secret lives only in the device's secure credential storage, which this platform
// does not have yet, so the reader holds nothing unless a test gives it a secret. The secret is
// never written to the preferences or the save file.
using VezerEngine;

public static class AccountCredentials
{
    public const string AccountNameKey = "accountName";
    public const string AccountSecretKey = "accountSecret";

    // The device's secure storage; none on this platform yet.
    public static ICredentialStorage storage;

    // The signed-in account's name, or null when there is no account.
    public static string ReadAccountName()
    {
        return PlayerPrefs.HasKey(AccountNameKey) ? PlayerPrefs.GetString(AccountNameKey) : null;
    }

    // The secret kept under AccountSecretKey, or null.
    public static string ReadSecret()
    {
        return storage != null ? storage.ReadSecret(AccountSecretKey) : null;
    }
}
