// The device's secure credential storage, which this platform does not have yet: with none set,
// AccountCredentials holds no secret.
public interface ICredentialStorage
{
    // The secret kept under the key, or null.
    string ReadSecret(string key);
}
