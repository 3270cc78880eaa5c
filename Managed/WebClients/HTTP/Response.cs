// The answer of one HTTP exchange, read from the connection's stream by the request's worker:
// status line, headers (names matched without regard to case, values in arrival order), and the
// body: chunked (when chunked is the last transfer coding; chunk extensions are skipped), by
// Content-Length, or up to the end of the stream. Interim 1xx answers before the final one are
// read and dropped (101 is final: the connection changes protocol). The body is kept as received
// (a gzip body stays gzip). Each line, the header count, each chunk and the body have their cap
// (ClientSettings); past one, when the stream ends early, at a header line without a colon or at
// Content-Lengths that differ, reading fails with HttpError.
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
        // The status line's protocol ("HTTP/1.1").
        public string version = "";
        public float progress;
        public bool chunked;

        private readonly bool bodyless;
        // The body ran to the end of the stream: the connection is spent.
        internal bool endedWithConnection;
        // The stream ended before the answer's first byte: a kept connection the server had closed.
        internal bool closedBeforeAnswer;
        // A byte of the answer arrived.
        internal bool answerBegan;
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

        // Whether the server keeps the connection open after this answer: HTTP/1.1 unless it says
        // close, HTTP/1.0 only when it says keep-alive; never when the body ran to the end.
        public bool KeepsConnection()
        {
            if (endedWithConnection)
                return false;
            bool close = false, keepAlive = false;
            foreach (string value in GetHeaders("Connection"))
                foreach (string token in value.Split(','))
                {
                    close |= string.Equals(token.Trim(), "close", StringComparison.OrdinalIgnoreCase);
                    keepAlive |= string.Equals(token.Trim(), "keep-alive", StringComparison.OrdinalIgnoreCase);
                }
            if (close)
                return false;
            return version == "HTTP/1.1" || (version == "HTTP/1.0" && keepAlive);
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
            if (colon <= 0)
                throw new HttpError("HTTP: a header line has no name and colon: " + (line.Length > 40 ? line.Substring(0, 40) : line));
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
            closedBeforeAnswer = answerBegan = false;
            int first = stream.ReadByte();
            if (first == -1)
            {
                closedBeforeAnswer = true;
                throw new HttpError("HTTP: the connection was closed before an answer");
            }
            answerBegan = true;
            lock (body)
            {
                body.SetLength(0);
                cachedBytes = null;
            }
            string statusText = ((char)first + ReadLine(stream)).Trim();
            for (int interim = 0; ; ++interim)
            {
                ReadStatusAndHeaders(statusText, stream);
                if (status < 100 || status >= 200 || status == 101)
                    break;
                // An interim answer (100 Continue, 103 Early Hints): the final one follows.
                if (interim >= ClientSettings.maxHeaderCount)
                    throw new HttpError("HTTP: the answer has more than " + ClientSettings.maxHeaderCount + " interim answers");
                statusText = ReadLine(stream);
            }
            string[] codings = TransferCodings();
            chunked = codings.Length > 0 && string.Equals(codings[codings.Length - 1], "chunked", StringComparison.OrdinalIgnoreCase);

            if (bodyless || (status >= 100 && status < 200) || status == 204 || status == 304)
                return;
            if (chunked)
            {
                ReadChunks(stream);
                return;
            }
            // Another last coding: the body ends with the connection, whatever a length says.
            string lengthText = codings.Length > 0 ? "" : ContentLength();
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

        private void ReadStatusAndHeaders(string statusText, Stream stream)
        {
            string[] statusLine = statusText.Split(' ');
            status = -1;
            if (statusLine.Length < 2)
                throw new HttpError("HTTP: the status line has no status code");
            int code;
            if (!int.TryParse(statusLine[1], NumberStyles.None, CultureInfo.InvariantCulture, out code))
                throw new HttpError("HTTP: the status code is not a number: " + statusLine[1]);
            status = code;
            version = statusLine[0];
            message = string.Join(" ", statusLine, 2, statusLine.Length - 2);
            headers.Clear();
            ReadHeaderBlock(stream);
        }

        // The transfer codings of all Transfer-Encoding headers, in order.
        private string[] TransferCodings()
        {
            var codings = new List<string>();
            foreach (string value in GetHeaders("Transfer-Encoding"))
                foreach (string coding in value.Split(','))
                    if (coding.Trim().Length > 0)
                        codings.Add(coding.Trim());
            return codings.ToArray();
        }

        // The one length all Content-Length headers (and their comma-separated lists) give, or "".
        private string ContentLength()
        {
            string length = "";
            foreach (string value in GetHeaders("Content-Length"))
                foreach (string item in value.Split(','))
                {
                    string one = item.Trim();
                    if (length.Length > 0 && one != length)
                        throw new HttpError("HTTP: the answer gives two lengths: " + length + " and " + one);
                    length = one;
                }
            return length;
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
                // The size, then any extensions (";name=value"), which mean nothing to us.
                int extensions = line.IndexOf(';');
                if (extensions >= 0)
                    line = line.Substring(0, extensions).TrimEnd(' ', '\t');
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
