namespace VezerEngine
{
    // Device classes a script asks the user to authorise; bits.
    public enum UserAuthorization
    {
        WebCam = 1,
        Microphone = 2,
    }
}
