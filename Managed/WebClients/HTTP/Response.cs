// The answer of one HTTP exchange, read from the connection's stream by the request's worker:
// status line, headers (names matched without regard to case, values in arrival order), and the
// body: chunked, by Content-Length, or up to the end of the stream. The body is kept as received
// (a gzip body stays gzip). Each line, the header count, each chunk and the body have their cap
// (ClientSettings); past one, or when the stream ends early, reading fails with HttpError.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace HTTP
{
    public class Response
    {
        public string message = "OK";
        public MemoryStream body = new MemoryStream();
        public byte[] cachedBytes;
        public Dictionary<string, List<string>> headers = new Dictionary<string, List<string>>();
        public int status = 200;
        public float progress;
        public bool chunked;

        private readonly bool bodyless;
        // The body ran to the end of the stream: the connection is spent.
        internal bool endedWithConnection;
        private const int BufferSize = 1024;
        private const string EndOfStreamMessage = "HTTP: the connection ended inside a line";

        public Response(Request request)
        {
            bodyless = request != null && request.method != null && request.method.ToUpperInvariant() == "HEAD";
        }

        public string Text
        {
            get { return new UTF8Encoding(false).GetString(Bytes); }
        }

        // The body; every read answers the same bytes.
        public byte[] Bytes
        {
            get
            {
                lock (body)
                {
                    if (cachedBytes == null || cachedBytes.Length != body.Length)
                        cachedBytes = body.ToArray();
                    return cachedBytes;
                }
            }
            set
            {
                lock (body)
                {
                    body.SetLength(0);
                    body.Write(value, 0, value.Length);
                    cachedBytes = null;
                }
            }
        }

        public VezerEngine.AssetBundle AssetBundle
        {
            get { return VezerEngine.AssetBundle.CreateFromMemory(Bytes).assetBundle; }
        }

        public List<string> GetHeaders(string name)
        {
            return HeaderTable.Values(headers, name.Trim());
        }

        public void AddHeader(string name, string value)
        {
            GetHeaders(name).Add(value.Trim());
        }

        public void SetHeader(string name, string value)
        {
            List<string> values = GetHeaders(name);
            values.Clear();
            values.Add(value.Trim());
        }

        // The last value, or "".
        public string GetHeader(string name)
        {
            List<string> values = GetHeaders(name);
            return values.Count == 0 ? "" : values[values.Count - 1];
        }

        public List<string> GetHeaderNames()
        {
            return new List<string>(headers.Keys);
        }

        public string ReadLine(Stream stream)
        {
            var line = new List<byte>();
            while (true)
            {
                int b = stream.ReadByte();
                if (b == -1)
                    throw new HttpError(EndOfStreamMessage);
                if (b == 10)
                    break;
                if (line.Count >= ClientSettings.maxLineBytes)
                    throw new HttpError("HTTP: a line of the answer is longer than " + ClientSettings.maxLineBytes + " bytes");
                line.Add((byte)b);
            }
            return Encoding.ASCII.GetString(line.ToArray()).Trim();
        }

        public string[] ReadKeyValue(Stream stream)
        {
            string line = ReadLine(stream);
            if (line.Length == 0)
                return null;
            int colon = line.IndexOf(':');
            if (colon < 0)
                return null;
            return new[] { line.Substring(0, colon).Trim(), line.Substring(colon + 1).Trim() };
        }

        public void WriteBody(byte[] buffer, int count)
        {
            lock (body)
            {
                if (body.Length + count > ClientSettings.maxBodyBytes)
                    throw new HttpError("HTTP: the body of the answer is larger than " + ClientSettings.maxBodyBytes + " bytes");
                body.Write(buffer, 0, count);
            }
        }

        public void ReadFromStream(Stream stream)
        {
            progress = 0;
            chunked = false;
            if (stream == null)
                throw new HttpError("HTTP: there is no stream to read the answer from");
            string[] statusLine = ReadLine(stream).Split(' ');
            lock (body)
            {
                body.SetLength(0);
                cachedBytes = null;
            }
            status = -1;
            if (statusLine.Length < 2)
                throw new HttpError("HTTP: the status line has no status code");
            int code;
            if (!int.TryParse(statusLine[1], NumberStyles.None, CultureInfo.InvariantCulture, out code))
                throw new HttpError("HTTP: the status code is not a number: " + statusLine[1]);
            status = code;
            message = string.Join(" ", statusLine, 2, statusLine.Length - 2);
            headers.Clear();
            ReadHeaderBlock(stream);
            chunked = string.Equals(GetHeader("Transfer-Encoding"), "chunked", StringComparison.OrdinalIgnoreCase);

            if (bodyless || (status >= 100 && status < 200) || status == 204 || status == 304)
                return;
            if (chunked)
            {
                ReadChunks(stream);
                return;
            }
            string lengthText = GetHeader("Content-Length");
            if (lengthText.Length > 0)
            {
                long length;
                if (!long.TryParse(lengthText, NumberStyles.None, CultureInfo.InvariantCulture, out length))
                    throw new HttpError("HTTP: the Content-Length is not a number: " + lengthText);
                if (length > ClientSettings.maxBodyBytes)
                    throw new HttpError("HTTP: the body of the answer is larger than " + ClientSettings.maxBodyBytes + " bytes");
                ReadBody(stream, length, true);
                return;
            }
            // Neither chunked nor counted: the body ends with the connection.
            endedWithConnection = true;
            ReadBody(stream, -1, false);
        }

        private void ReadHeaderBlock(Stream stream)
        {
            int count = 0;
            string[] pair;
            while ((pair = ReadKeyValue(stream)) != null)
            {
                if (++count > ClientSettings.maxHeaderCount)
                    throw new HttpError("HTTP: the answer has more than " + ClientSettings.maxHeaderCount + " headers");
                AddHeader(pair[0], pair[1]);
            }
        }

        private void ReadChunks(Stream stream)
        {
            while (true)
            {
                string line = ReadLine(stream);
                long size;
                if (!long.TryParse(line, NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out size) || size < 0)
                    throw new HttpError("HTTP: a chunk size is not a hexadecimal number: " + line);
                if (size == 0)
                    break;
                if (size > ClientSettings.maxChunkBytes)
                    throw new HttpError("HTTP: a chunk of the answer is larger than " + ClientSettings.maxChunkBytes + " bytes");
                progress = 0;
                ReadBody(stream, size, true);
                progress = 1;
                if (stream.ReadByte() == -1 || stream.ReadByte() == -1)
                    throw new HttpError("HTTP: the connection ended after a chunk");
            }
            ReadHeaderBlock(stream);
        }

        // `length` bytes (or, at -1, up to the end of the stream) appended to the body.
        private void ReadBody(Stream stream, long length, bool counted)
        {
            var buffer = new byte[BufferSize];
            long remaining = length;
            while (!counted || remaining > 0)
            {
                int want = counted ? (int)Math.Min(BufferSize, remaining) : BufferSize;
                int read = stream.Read(buffer, 0, want);
                if (read <= 0)
                {
                    if (counted)
                        throw new HttpError("HTTP: the connection ended " + remaining + " bytes before the end of the body");
                    break;
                }
                WriteBody(buffer, read);
                if (counted)
                {
                    remaining -= read;
                    progress = Math.Max(0f, Math.Min(1f, 1f - (float)remaining / length));
                }
            }
            progress = 1;
        }
    }
}
