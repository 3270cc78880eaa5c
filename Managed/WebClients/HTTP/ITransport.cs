namespace HTTP
{
    // What answers a request in the game's tests in place of a peer: Begin as it is sent, Poll
    // each time its isDone is read on the main thread.
    internal interface ITransport
    {
        void Begin(Request request);
        void Poll(Request request);
    }
}
