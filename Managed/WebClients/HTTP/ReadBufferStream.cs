// A connection's stream with reads buffered: the response reader takes single bytes cheaply, and
// what it has not taken (the first frames after a protocol switch) stays for the next reader.
// Writes go straight through, so one thread may read while another writes.
using System;
using System.IO;

namespace HTTP
{
    public class ReadBufferStream : Stream
    {
        private readonly Stream inner;
        private readonly byte[] buffer = new byte[8192];
        private int start;
        private int end;

        public ReadBufferStream(Stream inner)
        {
            this.inner = inner;
        }

        public Stream Inner
        {
            get { return inner; }
        }

        // Bytes read from the connection that no reader has taken yet.
        public int Buffered
        {
            get { return end - start; }
        }

        public override int ReadByte()
        {
            if (start == end && !Fill())
                return -1;
            return buffer[start++];
        }

        public override int Read(byte[] destination, int offset, int count)
        {
            if (count == 0)
                return 0;
            if (start == end)
            {
                // Large reads skip the buffer.
                if (count >= buffer.Length)
                    return inner.Read(destination, offset, count);
                if (!Fill())
                    return 0;
            }
            int n = Math.Min(count, end - start);
            Buffer.BlockCopy(buffer, start, destination, offset, n);
            start += n;
            return n;
        }

        private bool Fill()
        {
            start = 0;
            end = inner.Read(buffer, 0, buffer.Length);
            if (end <= 0)
            {
                end = 0;
                return false;
            }
            return true;
        }

        public override void Write(byte[] source, int offset, int count)
        {
            inner.Write(source, offset, count);
        }

        public override void Flush()
        {
            inner.Flush();
        }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
                inner.Dispose();
            base.Dispose(disposing);
        }

        public override bool CanRead { get { return inner.CanRead; } }
        public override bool CanWrite { get { return inner.CanWrite; } }
        public override bool CanSeek { get { return false; } }
        public override long Length { get { throw new NotSupportedException(); } }
        public override long Position
        {
            get { throw new NotSupportedException(); }
            set { throw new NotSupportedException(); }
        }
        public override long Seek(long offset, SeekOrigin origin) { throw new NotSupportedException(); }
        public override void SetLength(long value) { throw new NotSupportedException(); }
    }
}
