namespace VezerEngine
{
    // The platform the player runs on; this player is always IPhonePlayer.
    public enum RuntimePlatform
    {
        IPhonePlayer = 8,
    }
}
