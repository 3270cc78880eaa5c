// What the HTTP and WebSocket client accepts from a peer, and the roots it trusts beyond the
// system's. Past a cap the exchange fails (or the socket closes with 1009); no cap is ever off.
using System.Security.Cryptography.X509Certificates;

namespace HTTP
{
    public static class ClientSettings
    {
        // Bytes of one status, header or chunk-size line.
        public static int maxLineBytes = 16 * 1024;
        public static int maxHeaderCount = 256;
        // Bytes of one body, whole (all chunks together), and of one chunk.
        public static long maxBodyBytes = 64L * 1024 * 1024;
        public static long maxChunkBytes = 16L * 1024 * 1024;
        // Bytes of one WebSocket frame's payload and of one (gathered) message.
        public static long maxFrameBytes = 16L * 1024 * 1024;
        public static long maxMessageBytes = 64L * 1024 * 1024;
        // Redirects followed for one request.
        public static int maxRedirects = 6;
        // Milliseconds a connect, a read or a write may wait before the exchange fails.
        public static int timeoutMilliseconds = 30000;
        // Milliseconds one request may take in all (its redirects, retries, reads and writes),
        // however its bytes trickle in; past them the request fails.
        public static int deadlineMilliseconds = 120000;

        private static readonly X509Certificate2Collection trustedRoots = new X509Certificate2Collection();

        // Certificates of authorities trusted beside the system's: a server's chain must still end
        // in one of them (or a system root) and name the host.
        public static void AddTrustedRoot(X509Certificate2 root)
        {
            lock (trustedRoots)
                trustedRoots.Add(root);
        }

        public static void AddTrustedRootFile(string path)
        {
            AddTrustedRoot(new X509Certificate2(path));
        }

        public static X509Certificate2Collection TrustedRoots()
        {
            lock (trustedRoots)
                return new X509Certificate2Collection(trustedRoots);
        }
    }
}
