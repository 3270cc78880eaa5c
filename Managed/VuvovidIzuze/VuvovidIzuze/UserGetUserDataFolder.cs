namespace VuvovidIzuze
{
// The record form of User.GetUserDataFolder.
public struct UserGetUserDataFolder
{
    public bool Success;
    public string Folder;
}
}
