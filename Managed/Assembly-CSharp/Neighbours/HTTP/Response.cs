// Stand-in for the game's HTTP client (web and platform service clients).
namespace HTTP
{
    // A peer's answer: its status and its body as text.
    public class Response
    {
        public int status = 200;
        public string Text = "";
    }
}
