// The game's HTTP/1.1 request. Send runs the exchange on a worker of the runtime's thread pool:
// connect (TLS for https and wss, with the server's chain and name checked), write the request,
// read the answer, keep cookies and entity tags, follow 301, 302 and 307 redirects, keep the
// connection of a 101 answer for the WebSocket client. The caller polls isDone; failures end in
// `exception` with no `response`, and are logged.
//
// Before anything is sent, a method that is no token, a header name that is no token, or a CR, LF
// or NUL in a header value fails the request. A redirect goes to http or https only, never from
// https to http; to another origin it drops the credential headers (Authorization,
// Proxy-Authorization, Cookie and those set with SetCredentialHeader). The Cookie header is made
// afresh for every pass. Idle connections are kept per host, port and TLS for later requests.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Net;
using System.Security.Cryptography;
using System.Text;
using System.Threading;
using VezerEngine;

namespace HTTP
{
    public class Request
    {
        public string method = "GET";
        public string protocol = "HTTP/1.1";
        public byte[] bytes;
        public Uri uri;
        public Response response;
        public Exception exception;
        public Action<Uri> redirectHandler;
        public Dictionary<string, List<string>> headers = new Dictionary<string, List<string>>();
        public Connection upgradedConnection;
        private volatile bool done;
        public int maximumRetryCount = 8;
        public bool useCache;
        public RequestPhase state = RequestPhase.Waiting;
        public bool enableCookies = true;
        public bool sent;

        public static readonly byte[] EOL = { 13, 10 };
        private static readonly object sharedLock = new object();
        private static readonly Dictionary<string, string> etags = new Dictionary<string, string>();
        private static readonly CookieContainer cookies = new CookieContainer();
        private static readonly List<Connection> idleConnections = new List<Connection>();
        private const int MaxIdleConnections = 16;
        private static readonly string[] alwaysCredentialHeaders = { "Authorization", "Proxy-Authorization", "Cookie" };
        private readonly List<string> credentialHeaders = new List<string>(alwaysCredentialHeaders);
        // The total deadline: when it passes, the connection in use is closed under the worker.
        private readonly object deadlineLock = new object();
        private Connection connectionInUse;
        private volatile bool deadlinePassed;
        private bool exchangeOver;
        private int deadline;
        private System.Diagnostics.Stopwatch exchangeClock;

        public bool isDone
        {
            get { return done; }
        }

        public Request(string method, string uri)
        {
            this.method = method;
            this.uri = new Uri(uri);
        }

        public Request(string method, string uri, bool useCache) : this(method, uri)
        {
            this.useCache = useCache;
        }

        public Request(string method, string uri, byte[] bytes) : this(method, uri)
        {
            this.bytes = bytes;
        }

        public Request(string uri, WWWForm form) : this("POST", uri)
        {
            bytes = form.data;
            foreach (DictionaryEntry entry in form.headers)
                SetHeader(entry.Key.ToString(), entry.Value.ToString());
        }

        public List<string> GetHeaders(string name)
        {
            return HeaderTable.Values(headers, name);
        }

        public void AddHeader(string name, string value)
        {
            GetHeaders(name).Add(value);
        }

        public void SetHeader(string name, string value)
        {
            List<string> values = GetHeaders(name);
            values.Clear();
            values.Add(value);
        }

        // A header that carries the caller's credentials: it is not sent on to another origin.
        public void SetCredentialHeader(string name, string value)
        {
            SetHeader(name, value);
            credentialHeaders.Add(name);
        }

        // The first value, or "".
        public string GetHeader(string name)
        {
            List<string> values = GetHeaders(name);
            return values.Count == 0 ? "" : values[0];
        }

        // Removes the header of exactly that name.
        public void PopHeader(string name)
        {
            headers.Remove(name);
        }

        private void RemoveHeaderAnyCase(string name)
        {
            var names = new List<string>(headers.Keys);
            foreach (string key in names)
                if (string.Equals(key, name, StringComparison.OrdinalIgnoreCase))
                    headers.Remove(key);
        }

        public string Text
        {
            set { bytes = new UTF8Encoding(false).GetBytes(value); }
        }

        public float Progress
        {
            get { return response == null ? 0 : response.progress; }
        }

        public void Send()
        {
            if (sent)
                throw new InvalidOperationException("HTTP: a request is sent once");
            sent = true;
            done = false;
            state = RequestPhase.Waiting;
            ThreadPool.QueueUserWorkItem(_ => Exchange());
        }

        public void Start()
        {
            if (!sent)
                Send();
            MainThreadPump.Instance.StartCoroutine(Wait());
        }

        public IEnumerator Wait()
        {
            while (!isDone)
                yield return null;
        }

        public static string Md5Hex(string text)
        {
            using (MD5 md5 = MD5.Create())
            {
                var hex = new StringBuilder();
                foreach (byte b in md5.ComputeHash(Encoding.ASCII.GetBytes(text)))
                    hex.Append(b.ToString("x2"));
                return hex.ToString();
            }
        }

        private void Fail(Exception failure, string prefix)
        {
            Debug.LogError("HTTP: " + method + " " + ShownUri(uri) + ": " + failure.Message);
            exception = prefix == null ? failure : new IOException(prefix + failure.Message, failure);
            response = null;
        }

        // The address as logs show it: without its query.
        public static string ShownUri(Uri address)
        {
            return address == null ? "" : address.GetLeftPart(UriPartial.Path);
        }

        private void Exchange()
        {
            deadline = ClientSettings.deadlineMilliseconds;
            exchangeClock = System.Diagnostics.Stopwatch.StartNew();
            var watch = new Timer(_ => PassDeadline(), null, deadline, Timeout.Infinite);
            try
            {
                RunPasses();
                if (useCache && response != null && exception == null && response.GetHeader("ETag").Length > 0)
                    lock (sharedLock)
                        etags[uri.AbsoluteUri] = response.GetHeader("ETag");
            }
            catch (Exception e)
            {
                Fail(e, null);
            }
            lock (deadlineLock)
                exchangeOver = true;
            watch.Dispose();
            state = RequestPhase.Done;
            done = true;
        }

        private void PassDeadline()
        {
            lock (deadlineLock)
            {
                if (exchangeOver)
                    return;
                deadlinePassed = true;
                if (connectionInUse != null)
                    connectionInUse.Close();
            }
        }

        // The connection the deadline closes; false when the deadline has passed already.
        private bool UseConnection(Connection connection)
        {
            lock (deadlineLock)
            {
                connectionInUse = connection;
                return !deadlinePassed;
            }
        }

        private void FailPastDeadline()
        {
            Fail(new IOException("HTTP: the request timed out after " + deadline + " ms in all"), null);
        }

        private void RunPasses()
        {
            string badHeader = CheckHeaders();
            if (badHeader != null)
            {
                Fail(new HttpError(badHeader), null);
                return;
            }
            int redirects = 0;
            for (int pass = 1; pass < maximumRetryCount; ++pass)
            {
                PreparePass();
                Connection connection;
                bool reused;
                try
                {
                    connection = TakeConnection(out reused);
                }
                catch (Exception e)
                {
                    // The opening may end by the time it was given, which is what the deadline left.
                    if (deadlinePassed || exchangeClock.ElapsedMilliseconds >= deadline)
                        FailPastDeadline();
                    else
                        Fail(e, null);
                    return;
                }
                if (!UseConnection(connection))
                {
                    connection.Close();
                    FailPastDeadline();
                    return;
                }
                var answer = new Response(this);
                try
                {
                    WriteRequest(connection.stream);
                    state = RequestPhase.Reading;
                    answer.ReadFromStream(connection.stream);
                }
                catch (Exception e)
                {
                    connection.Close();
                    if (deadlinePassed)
                    {
                        FailPastDeadline();
                        return;
                    }
                    // A kept connection the server had closed before our request: sent once more on
                    // a new one, but only when sending twice does no harm. Never after a timeout
                    // (the server may be working on it).
                    if (reused && IsIdempotent(method) && FoundClosed(e, answer))
                    {
                        --pass;
                        continue;
                    }
                    if (IsTimeout(e))
                        Fail(new IOException("HTTP: the server did not answer: timed out after " + ClientSettings.timeoutMilliseconds + " ms", e), null);
                    else
                        Fail(e, e is HttpError ? "HTTP: reading the answer failed: " : "HTTP: the exchange failed: ");
                    return;
                }
                UseConnection(null);
                response = answer;
                StoreCookies();

                if (answer.status == 101)
                {
                    upgradedConnection = connection;
                    return;
                }
                ReleaseConnection(connection, answer);
                if (answer.status != 301 && answer.status != 302 && answer.status != 307)
                    return;
                Uri next;
                string refusal = RedirectTarget(answer.GetHeader("Location"), out next);
                if (refusal != null)
                {
                    Fail(new HttpError(refusal), null);
                    return;
                }
                if (++redirects > ClientSettings.maxRedirects)
                {
                    Fail(new HttpError("HTTP: more than " + ClientSettings.maxRedirects + " redirects; a redirect loop is not followed"), null);
                    return;
                }
                if (!SameOrigin(uri, next))
                    foreach (string name in credentialHeaders)
                        RemoveHeaderAnyCase(name);
                uri = next;
                if (redirectHandler != null)
                {
                    redirectHandler(next);
                    return;
                }
            }
        }

        public static bool IsIdempotent(string method)
        {
            switch (method.ToUpperInvariant())
            {
                case "GET":
                case "HEAD":
                case "PUT":
                case "DELETE":
                case "OPTIONS":
                case "TRACE":
                    return true;
                default:
                    return false;
            }
        }

        // A read or write waited past the connection's timeout.
        private static bool IsTimeout(Exception failure)
        {
            for (Exception e = failure; e != null; e = e.InnerException)
            {
                var socket = e as System.Net.Sockets.SocketException;
                if (socket != null)
                    return socket.SocketErrorCode == System.Net.Sockets.SocketError.TimedOut ||
                           socket.SocketErrorCode == System.Net.Sockets.SocketError.WouldBlock;
            }
            return false;
        }

        // The exchange failed because the connection was closed before any answer: its end came
        // first, or the peer reset it (on the write or the first read).
        private static bool FoundClosed(Exception failure, Response answer)
        {
            if (answer.closedBeforeAnswer)
                return true;
            if (answer.answerBegan)
                return false;
            for (Exception e = failure; e != null; e = e.InnerException)
            {
                var socket = e as System.Net.Sockets.SocketException;
                if (socket != null)
                    return socket.SocketErrorCode == System.Net.Sockets.SocketError.ConnectionReset ||
                           socket.SocketErrorCode == System.Net.Sockets.SocketError.ConnectionAborted ||
                           socket.SocketErrorCode == System.Net.Sockets.SocketError.Shutdown;
            }
            return false;
        }

        // Null, or why the request may not go out.
        private string CheckHeaders()
        {
            if (!IsToken(method))
                return "HTTP: the method \"" + method + "\" is not a token";
            foreach (var entry in headers)
            {
                if (!IsToken(entry.Key))
                    return "HTTP: the header name \"" + Escaped(entry.Key) + "\" is not a token";
                foreach (string value in entry.Value)
                    if (value == null || value.IndexOfAny(new[] { '\r', '\n', '\0' }) >= 0)
                        return "HTTP: the value of the header " + entry.Key + " holds a line break or a NUL";
            }
            return null;
        }

        private static string Escaped(string text)
        {
            return text.Replace("\r", "\\r").Replace("\n", "\\n").Replace("\0", "\\0");
        }

        private static bool IsToken(string text)
        {
            if (string.IsNullOrEmpty(text))
                return false;
            foreach (char c in text)
                if (c <= 32 || c >= 127 || "()<>@,;:\\\"/[]?={}".IndexOf(c) >= 0)
                    return false;
            return true;
        }

        private void PreparePass()
        {
            if (useCache)
            {
                string tag;
                lock (sharedLock)
                    etags.TryGetValue(uri.AbsoluteUri, out tag);
                if (tag != null)
                    SetHeader("If-None-Match", tag);
            }
            int port = Port(uri);
            SetHeader("Host", port == 80 || port == 443 ? uri.Host : uri.Host + ":" + port);
            RemoveHeaderAnyCase("Cookie");
            if (enableCookies)
            {
                string cookie;
                lock (sharedLock)
                    cookie = cookies.GetCookieHeader(CookieUri(uri));
                if (!string.IsNullOrEmpty(cookie))
                    SetHeader("Cookie", cookie);
            }
        }

        private void StoreCookies()
        {
            if (!enableCookies)
                return;
            foreach (string value in response.GetHeaders("Set-Cookie"))
            {
                try
                {
                    lock (sharedLock)
                        cookies.SetCookies(CookieUri(uri), value);
                }
                catch (Exception e)
                {
                    Debug.LogWarning("HTTP: a cookie of " + ShownUri(uri) + " was refused: " + e.Message);
                }
            }
        }

        // The container knows http and https only: a WebSocket address counts as its web twin.
        private static Uri CookieUri(Uri address)
        {
            if (address.Scheme == "ws" || address.Scheme == "wss")
            {
                var builder = new UriBuilder(address);
                builder.Scheme = address.Scheme == "ws" ? "http" : "https";
                builder.Port = Port(address);
                return builder.Uri;
            }
            return address;
        }

        public static bool IsSecure(Uri address)
        {
            string scheme = address.Scheme.ToLowerInvariant();
            return scheme == "https" || scheme == "wss";
        }

        public static int Port(Uri address)
        {
            if (address.Port > 0)
                return address.Port;
            return IsSecure(address) ? 443 : 80;
        }

        private static bool SameOrigin(Uri a, Uri b)
        {
            return string.Equals(a.Scheme, b.Scheme, StringComparison.OrdinalIgnoreCase) &&
                   string.Equals(a.Host, b.Host, StringComparison.OrdinalIgnoreCase) && Port(a) == Port(b);
        }

        // Null with the target, or why the redirect is refused.
        private string RedirectTarget(string location, out Uri next)
        {
            next = null;
            if (location.Length == 0)
                return "HTTP: a redirect without a Location";
            if (!Uri.TryCreate(uri, location, out next))
                return "HTTP: the redirect's Location is not an address: " + location;
            string scheme = next.Scheme.ToLowerInvariant();
            if (scheme != "http" && scheme != "https")
                return "HTTP: a redirect to a " + scheme + " address is not followed";
            if (IsSecure(uri) && scheme == "http")
                return "HTTP: a redirect from https to http is not followed";
            return null;
        }

        private Connection TakeConnection(out bool reused)
        {
            string host = uri.Host;
            int port = Port(uri);
            bool secure = IsSecure(uri);
            lock (idleConnections)
            {
                for (int i = idleConnections.Count - 1; i >= 0; --i)
                {
                    Connection idle = idleConnections[i];
                    if (idle.host != host || idle.port != port || idle.secure != secure)
                        continue;
                    idleConnections.RemoveAt(i);
                    if (idle.IsReusable())
                    {
                        // The settings of this request, not of the one that opened it.
                        idle.client.ReceiveTimeout = ClientSettings.timeoutMilliseconds;
                        idle.client.SendTimeout = ClientSettings.timeoutMilliseconds;
                        reused = true;
                        return idle;
                    }
                    idle.Close();
                }
            }
            reused = false;
            return Connection.Open(host, port, secure, (int)Math.Min(ClientSettings.timeoutMilliseconds, deadline - exchangeClock.ElapsedMilliseconds));
        }

        // Keeps the connection for another request only when the answer was read whole by its own
        // framing and the server keeps it open: nothing of this exchange can arrive later.
        private static void ReleaseConnection(Connection connection, Response answer)
        {
            if (!answer.KeepsConnection())
            {
                connection.Close();
                return;
            }
            lock (idleConnections)
            {
                if (idleConnections.Count >= MaxIdleConnections)
                {
                    idleConnections[0].Close();
                    idleConnections.RemoveAt(0);
                }
                idleConnections.Add(connection);
            }
        }

        private void WriteRequest(Stream stream)
        {
            var text = new StringBuilder();
            text.Append(method.ToUpperInvariant()).Append(' ').Append(uri.PathAndQuery).Append(' ').Append(protocol).Append("\r\n");
            bool withBody = bytes != null && bytes.Length > 0;
            if (withBody)
                SetHeader("Content-Length", bytes.Length.ToString(System.Globalization.CultureInfo.InvariantCulture));
            else
                RemoveHeaderAnyCase("Content-Length");
            foreach (var entry in headers)
                foreach (string value in entry.Value)
                    text.Append(entry.Key).Append(": ").Append(value).Append("\r\n");
            text.Append("\r\n");
            byte[] head = Encoding.ASCII.GetBytes(text.ToString());
            var all = new byte[head.Length + (withBody ? bytes.Length : 0)];
            Buffer.BlockCopy(head, 0, all, 0, head.Length);
            if (withBody)
                Buffer.BlockCopy(bytes, 0, all, head.Length, bytes.Length);
            stream.Write(all, 0, all.Length);
            stream.Flush();
        }

        // Public operations that do nothing.
        public void Abort()
        {
        }

        public void Dispose()
        {
        }
    }
}
