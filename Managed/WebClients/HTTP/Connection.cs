// One open connection of the HTTP client: its TCP client and the stream requests go out on and
// answers come in on (the TCP stream, or TLS over it, with buffered reads). TLS always checks the
// server's chain, which must end in a system root or one of ClientSettings' trusted roots, and its
// name for the host.
using System;
using System.IO;
using System.Net.Security;
using System.Net.Sockets;
using System.Security.Authentication;
using System.Security.Cryptography.X509Certificates;
using System.Threading;

namespace HTTP
{
    public class Connection
    {
        public string host;
        public TcpClient client;
        public Stream stream;
        public int port;
        public bool secure;

        public Connection(string host, int port)
        {
            this.host = host;
            this.port = port;
        }

        // Connects (resolving the name); with TLS authenticates the server for the host name.
        public static Connection Open(string host, int port, bool secure)
        {
            return Open(host, port, secure, ClientSettings.timeoutMilliseconds);
        }

        // The same, the connect and the TLS handshake together taking at most openMilliseconds (a
        // request's deadline may leave less than the timeout).
        public static Connection Open(string host, int port, bool secure, int openMilliseconds)
        {
            var opening = System.Diagnostics.Stopwatch.StartNew();
            var connection = new Connection(host, port);
            connection.secure = secure;
            connection.client = new TcpClient();
            try
            {
                IAsyncResult connecting = connection.client.BeginConnect(host, port, null, null);
                if (!connecting.AsyncWaitHandle.WaitOne(Math.Max(0, openMilliseconds)))
                    throw new IOException("connecting to " + host + ":" + port + " timed out after " + openMilliseconds + " ms");
                connection.client.EndConnect(connecting);
                connection.client.NoDelay = true;
                connection.client.ReceiveTimeout = ClientSettings.timeoutMilliseconds;
                connection.client.SendTimeout = ClientSettings.timeoutMilliseconds;
                Stream network = connection.client.GetStream();
                if (secure)
                    network = Authenticate(connection, network, Math.Max(0, openMilliseconds - (int)opening.ElapsedMilliseconds));
                connection.stream = new ReadBufferStream(network);
                return connection;
            }
            catch
            {
                connection.client.Close();
                throw;
            }
        }

        // The TLS handshake over the connected stream, ended by closing the socket when it has not
        // finished within the time given: a server that accepts and then stays silent, or trickles
        // its handshake, cannot hold the request longer than that.
        private static Stream Authenticate(Connection connection, Stream network, int withinMilliseconds)
        {
            string host = connection.host;
            var tls = new SslStream(network, false, (sender, certificate, chain, errors) => ValidateServerCertificate(host, certificate, chain, errors));
            var gate = new object();
            bool over = false;
            bool expired = false;
            using (new Timer(_ => { lock (gate) { if (over) return; expired = true; connection.client.Close(); } }, null, withinMilliseconds, Timeout.Infinite))
            {
                Exception failure = null;
                try
                {
                    tls.AuthenticateAsClient(host, null, SslProtocols.Tls12, false);
                }
                catch (Exception e)
                {
                    failure = e;
                }
                lock (gate)
                    over = true;
                if (expired)
                    throw new IOException("the TLS handshake with " + host + ":" + connection.port + " did not finish within " + withinMilliseconds + " ms", failure);
                if (failure != null)
                    throw failure;
            }
            return tls;
        }

        private static bool ValidateServerCertificate(string host, X509Certificate certificate, X509Chain chain, SslPolicyErrors errors)
        {
            if (errors == SslPolicyErrors.None)
                return true;
            // A wrong name or no certificate is never accepted; only a chain to an extra root.
            if (errors != SslPolicyErrors.RemoteCertificateChainErrors || certificate == null || !NamesHost(certificate, host))
                return false;
            X509Certificate2Collection roots = ClientSettings.TrustedRoots();
            if (roots.Count == 0)
                return false;
            using (var own = new X509Chain())
            {
                own.ChainPolicy.RevocationMode = X509RevocationMode.NoCheck;
                own.ChainPolicy.VerificationFlags = X509VerificationFlags.AllowUnknownCertificateAuthority;
                own.ChainPolicy.ExtraStore.AddRange(roots);
                if (chain != null)
                    foreach (X509ChainElement element in chain.ChainElements)
                        own.ChainPolicy.ExtraStore.Add(element.Certificate);
                if (!own.Build(new X509Certificate2(certificate)))
                    return false;
                foreach (X509ChainStatus status in own.ChainStatus)
                    if (status.Status != X509ChainStatusFlags.UntrustedRoot && status.Status != X509ChainStatusFlags.NoError)
                        return false;
                X509Certificate2 top = own.ChainElements[own.ChainElements.Count - 1].Certificate;
                foreach (X509Certificate2 root in roots)
                    if (root.Thumbprint == top.Thumbprint)
                        return true;
                return false;
            }
        }

        // Whether the certificate is made out to the host: its subject alternative names (DNS names,
        // one leading wildcard label; IP addresses exactly), or without them its common name.
        public static bool NamesHost(X509Certificate certificate, string host)
        {
            var parsed = new Mono.Security.X509.X509Certificate(certificate.GetRawCertData());
            Mono.Security.X509.X509Extension extension = parsed.Extensions["2.5.29.17"];
            if (extension == null)
            {
                foreach (string part in parsed.SubjectName.Split(','))
                {
                    string item = part.Trim();
                    if (item.StartsWith("CN=", StringComparison.OrdinalIgnoreCase) && DnsNameMatches(item.Substring(3), host))
                        return true;
                }
                return false;
            }
            var names = new Mono.Security.X509.Extensions.SubjectAltNameExtension(extension);
            System.Net.IPAddress address;
            if (System.Net.IPAddress.TryParse(host, out address))
            {
                foreach (string ip in names.IPAddresses)
                {
                    System.Net.IPAddress named;
                    if (System.Net.IPAddress.TryParse(ip, out named) && named.Equals(address))
                        return true;
                }
                return false;
            }
            foreach (string name in names.DNSNames)
                if (DnsNameMatches(name, host))
                    return true;
            return false;
        }

        private static bool DnsNameMatches(string pattern, string host)
        {
            if (string.Equals(pattern, host, StringComparison.OrdinalIgnoreCase))
                return true;
            if (!pattern.StartsWith("*.", StringComparison.Ordinal))
                return false;
            int dot = host.IndexOf('.');
            return dot > 0 && string.Equals(pattern.Substring(1), host.Substring(dot), StringComparison.OrdinalIgnoreCase);
        }

        // Writes a zero-length block (a failure is only logged) and answers whether the peer has not
        // closed: a socket that polls readable with nothing to read is closed.
        public bool IsConnected()
        {
            try
            {
                stream.Write(new byte[0], 0, 0);
            }
            catch (Exception e)
            {
                VezerEngine.Debug.LogWarning("HTTP: checking a connection failed: " + e.Message);
            }
            try
            {
                Socket socket = client.Client;
                if (socket == null || !socket.Connected)
                    return false;
                var buffered = stream as ReadBufferStream;
                if (buffered != null && buffered.Buffered > 0)
                    return true;
                return !(socket.Poll(1000, SelectMode.SelectRead) && socket.Available == 0);
            }
            catch (Exception)
            {
                return false;
            }
        }

        // An idle connection another request may take: open, and nothing arrived since its last
        // answer (neither bytes nor the peer's close).
        public bool IsReusable()
        {
            try
            {
                Socket socket = client.Client;
                var buffered = stream as ReadBufferStream;
                return socket != null && socket.Connected && (buffered == null || buffered.Buffered == 0) && !socket.Poll(0, SelectMode.SelectRead);
            }
            catch (Exception)
            {
                return false;
            }
        }

        public void Close()
        {
            try
            {
                if (stream != null)
                    stream.Dispose();
            }
            catch (Exception)
            {
            }
            client.Close();
        }
    }
}
