using System;
using System.IO;
using System.Text;

namespace VezerEngine
{
    // Escaped forms of bytes: percent escapes with '+' for space (URLs and form bodies) and
    // quoted-printable escapes with '_' for space (MIME header words), and back.
    public static class WWWTranscoder
    {
        private static readonly byte[] ucHexChars = WWW.DefaultEncoding.GetBytes("0123456789ABCDEF");
        private static readonly byte[] lcHexChars = WWW.DefaultEncoding.GetBytes("0123456789abcdef");

        private const byte urlEscapeChar = (byte)'%';
        private const byte urlSpace = (byte)'+';
        // Always escaped in URLs: the reserved and unsafe characters, '%' and '+' among them.
        private static readonly byte[] urlForbidden = WWW.DefaultEncoding.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");

        private const byte qpEscapeChar = (byte)'=';
        private const byte qpSpace = (byte)'_';
        // Always escaped in quoted-printable words: '=', '_' and '?' keep an encoded word whole.
        private static readonly byte[] qpForbidden = WWW.DefaultEncoding.GetBytes("&;=?\"'%+_");

        private static byte Hex2Byte(byte[] b, int offset)
        {
            byte result = 0;
            for (int i = offset; i < offset + 2; i++)
            {
                result *= 16;
                int d = b[i];
                if (d >= '0' && d <= '9')
                    d -= '0';
                else if (d >= 'A' && d <= 'F')
                    d -= 'A' - 10;
                else if (d >= 'a' && d <= 'f')
                    d -= 'a' - 10;
                else
                    return (byte)'?';
                result += (byte)d;
            }
            return result;
        }

        private static bool ByteArrayContains(byte[] array, byte b)
        {
            for (int i = 0; i < array.Length; i++)
                if (array[i] == b)
                    return true;
            return false;
        }

        private static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool uppercase)
        {
            using (MemoryStream memStream = new MemoryStream(input.Length * 2))
            {
                byte[] digits = uppercase ? ucHexChars : lcHexChars;
                for (int i = 0; i < input.Length; i++)
                {
                    byte b = input[i];
                    if (b == 32)
                        memStream.WriteByte(space);
                    else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
                    {
                        memStream.WriteByte(escapeChar);
                        memStream.WriteByte(digits[b >> 4]);
                        memStream.WriteByte(digits[b & 15]);
                    }
                    else
                        memStream.WriteByte(b);
                }
                return memStream.ToArray();
            }
        }

        private static byte[] Decode(byte[] input, byte escapeChar, byte space)
        {
            using (MemoryStream memStream = new MemoryStream(input.Length))
            {
                for (int i = 0; i < input.Length; i++)
                {
                    if (input[i] == space)
                        memStream.WriteByte(32);
                    else if (input[i] == escapeChar && i + 2 < input.Length)
                    {
                        i++;
                        memStream.WriteByte(Hex2Byte(input, i));
                        i++;
                    }
                    else
                        memStream.WriteByte(input[i]);
                }
                return memStream.ToArray();
            }
        }

        public static string URLEncode(string toEncode) { return URLEncode(toEncode, Encoding.UTF8); }
        public static string URLEncode(string toEncode, Encoding e)
        {
            return WWW.DefaultEncoding.GetString(Encode(e.GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false));
        }
        public static byte[] URLEncode(byte[] toEncode) { return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false); }

        public static string QPEncode(string toEncode) { return QPEncode(toEncode, Encoding.UTF8); }
        public static string QPEncode(string toEncode, Encoding e)
        {
            return WWW.DefaultEncoding.GetString(Encode(e.GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true));
        }
        public static byte[] QPEncode(byte[] toEncode) { return Encode(toEncode, qpEscapeChar, qpSpace, qpForbidden, true); }

        public static string URLDecode(string toEncode) { return URLDecode(toEncode, Encoding.UTF8); }
        public static string URLDecode(string toEncode, Encoding e)
        {
            return e.GetString(Decode(WWW.DefaultEncoding.GetBytes(toEncode), urlEscapeChar, urlSpace));
        }
        public static byte[] URLDecode(byte[] toEncode) { return Decode(toEncode, urlEscapeChar, urlSpace); }

        public static string QPDecode(string toEncode) { return QPDecode(toEncode, Encoding.UTF8); }
        public static string QPDecode(string toEncode, Encoding e)
        {
            return e.GetString(Decode(WWW.DefaultEncoding.GetBytes(toEncode), qpEscapeChar, qpSpace));
        }
        public static byte[] QPDecode(byte[] toEncode) { return Decode(toEncode, qpEscapeChar, qpSpace); }

        public static bool SevenBitClean(string s) { return SevenBitClean(s, Encoding.UTF8); }
        public static bool SevenBitClean(string s, Encoding e) { return SevenBitClean(e.GetBytes(s)); }
        public static bool SevenBitClean(byte[] input)
        {
            for (int i = 0; i < input.Length; i++)
                if (input[i] < 32 || input[i] > 126)
                    return false;
            return true;
        }
    }
}
