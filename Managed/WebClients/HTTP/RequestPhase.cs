namespace HTTP
{
    // How far an exchange has come.
    public enum RequestPhase
    {
        Waiting = 0,
        Reading = 1,
        Done = 2,
    }
}
