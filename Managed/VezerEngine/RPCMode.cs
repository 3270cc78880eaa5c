namespace VezerEngine
{
    // Who receives a remote procedure call; Buffered keeps it on the server for players who connect later.
    public enum RPCMode
    {
        Server = 0,
        Others = 1,
        All = 2,
        OthersBuffered = 5,
        AllBuffered = 6,
    }
}
