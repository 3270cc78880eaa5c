// Stand-in for the game's HTTP client (web and platform service clients).
namespace HTTP
{
    // Carries a request to its peer. Begin starts the exchange and returns at once; Poll is asked
    // on the main thread each time the request's state is read, so a transport that completes on
    // its own thread may leave it empty.
    public interface ITransport
    {
        void Begin(Request request);
        void Poll(Request request);
    }
}
