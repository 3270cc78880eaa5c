// Stand-in for the game's HTTP client (web and platform service clients). A request goes out
// through the one installed transport; with none installed, Send fails at once.
using System;
using System.Collections.Generic;
using System.Text;

namespace HTTP
{
    // One exchange: a method, a URL, headers and a body; sent through the one installed transport.
    // With none installed, Send fails at once. The main thread polls isDone each frame.
    public class Request
    {
        // The transport every request uses; null until the client installs one.
        public static ITransport transport;

        public readonly string method;
        public readonly string uri;
        private readonly Dictionary<string, string> m_Headers = new Dictionary<string, string>(StringComparer.OrdinalIgnoreCase);
        private readonly List<string> m_HeaderOrder = new List<string>();
        private ITransport m_Transport;
        private volatile bool m_Done;

        public byte[] bytes;
        public Response response;
        public Exception exception;

        public Request(string method, string uri)
        {
            this.method = method;
            this.uri = uri;
        }

        // Replaces any earlier value of the same header.
        public void SetHeader(string name, string value)
        {
            if (!m_Headers.ContainsKey(name))
                m_HeaderOrder.Add(name);
            m_Headers[name] = value;
        }

        public string GetHeader(string name)
        {
            string value;
            return m_Headers.TryGetValue(name, out value) ? value : null;
        }

        public IList<string> HeaderNames
        {
            get { return m_HeaderOrder.AsReadOnly(); }
        }

        // The body as the UTF-8 bytes of a text.
        public string Text
        {
            set { bytes = value == null ? null : new UTF8Encoding(false).GetBytes(value); }
        }

        public bool isDone
        {
            get
            {
                if (!m_Done && m_Transport != null)
                    m_Transport.Poll(this);
                return m_Done;
            }
        }

        public void Send()
        {
            m_Transport = transport;
            if (m_Transport == null)
            {
                Fail(new InvalidOperationException("No HTTP transport is installed"));
                return;
            }
            m_Transport.Begin(this);
        }

        // Ends the exchange with the peer's answer.
        public void Complete(Response answer)
        {
            response = answer;
            m_Done = true;
        }

        // Ends the exchange without an answer.
        public void Fail(Exception failure)
        {
            exception = failure;
            m_Done = true;
        }
    }
}
