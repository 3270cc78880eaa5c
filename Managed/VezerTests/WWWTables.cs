using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // The web request's pure parts: the transcoder, form bodies (golden bytes with the boundary put
    // in), charsets and the response-header parser. Each returns its mismatches, one a line.
    public static class WWWTables
    {
        private static string Ascii(byte[] bytes) { return Encoding.ASCII.GetString(bytes); }
        private static byte[] Bytes(params int[] values)
        {
            byte[] result = new byte[values.Length];
            for (int i = 0; i < values.Length; ++i)
                result[i] = (byte)values[i];
            return result;
        }

        public static string Transcoder()
        {
            var log = new MathCheck();
            string[,] urlEncode = {
                { " ", "+" }, { "a b/c", "a+b%2fc" }, { "~", "~" }, { "%+", "%25%2b" }, { "AZaz09-._", "AZaz09-._" },
                { "é", "%c3%a9" }, { "a&b=c", "a%26b%3dc" }, { "\r\n", "%0d%0a" },
            };
            for (int i = 0; i < urlEncode.GetLength(0); ++i)
                log.Equal("URLEncode " + urlEncode[i, 0], WWWTranscoder.URLEncode(urlEncode[i, 0]), urlEncode[i, 1]);
            log.Equal("URLEncode byte 0xC3", Ascii(WWWTranscoder.URLEncode(Bytes(0xC3))), "%c3");
            log.Equal("URLEncode byte 127", Ascii(WWWTranscoder.URLEncode(Bytes(127))), "%7f");
            log.Equal("QPEncode byte 0xC3", Ascii(WWWTranscoder.QPEncode(Bytes(0xC3))), "=C3");
            log.Equal("QPEncode space", WWWTranscoder.QPEncode(" "), "_");
            log.Equal("QPEncode specials", WWWTranscoder.QPEncode("a=b_c?"), "a=3Db=5Fc=3F");

            string[,] urlDecode = {
                { "+", " " }, { "a%4", "a%4" }, { "a%", "a%" }, { "%zz", "?" }, { "%4A%4a", "JJ" }, { "%c3%a9", "é" }, { "x%2", "x%2" },
            };
            for (int i = 0; i < urlDecode.GetLength(0); ++i)
                log.Equal("URLDecode " + urlDecode[i, 0], WWWTranscoder.URLDecode(urlDecode[i, 0]), urlDecode[i, 1]);
            log.Equal("QPDecode", WWWTranscoder.QPDecode("na=C3=AFve_x"), "naïve x");

            foreach (string s in new[] { "", "plain", "a b+c%d", "@&;:<>=?\"'/\\!#%+$,{}|^[]`", "ünï cödé ✓" })
            {
                log.Equal("URL round trip " + s, WWWTranscoder.URLDecode(WWWTranscoder.URLEncode(s)), s);
                log.Equal("QP round trip " + s, WWWTranscoder.QPDecode(WWWTranscoder.QPEncode(s)), s);
            }

            log.True("seven-bit clean text", WWWTranscoder.SevenBitClean("Hello ~"));
            log.True("empty is clean", WWWTranscoder.SevenBitClean(new byte[0]));
            log.True("tab is not clean", !WWWTranscoder.SevenBitClean("a\tb"));
            log.True("non-ASCII is not clean", !WWWTranscoder.SevenBitClean("é"));

            log.Equal("EscapeURL null", WWW.EscapeURL(null), (string)null);
            log.Equal("EscapeURL empty with no encoding", WWW.EscapeURL("", null), "");
            log.Equal("EscapeURL with no encoding", WWW.EscapeURL("a", null), (string)null);
            log.Equal("EscapeURL", WWW.EscapeURL("a b&c"), "a+b%26c");
            string untouched = "héllo";
            log.True("UnEscapeURL without escapes is the same object", ReferenceEquals(WWW.UnEscapeURL(untouched), untouched));
            log.Equal("UnEscapeURL", WWW.UnEscapeURL("h%C3%A9llo+x"), "héllo x");
            log.Equal("UnEscapeURL turns raw non-ASCII into '?'", WWW.UnEscapeURL("é+"), "? ");
            log.Equal("UnEscapeURL null", WWW.UnEscapeURL(null), (string)null);
            return log.Result();
        }

        private static string Boundary(WWWForm form)
        {
            string type = (string)form.headers["Content-Type"];
            const string prefix = "multipart/form-data; boundary=\"";
            if (!type.StartsWith(prefix) || !type.EndsWith("\""))
                return null;
            return type.Substring(prefix.Length, type.Length - prefix.Length - 1);
        }

        public static string Forms()
        {
            var log = new MathCheck();

            var plain = new WWWForm();
            plain.AddField("my name", "a&b=c");
            plain.AddField("n", 5);
            plain.AddField("latin", "é", Encoding.GetEncoding("iso-8859-1"));
            log.Equal("url-encoded body", Ascii(plain.data), "my+name=a%26b%3dc&n=5&latin=%e9");
            log.Equal("url-encoded type", (string)plain.headers["Content-Type"], "application/x-www-form-urlencoded");
            log.Equal("empty form", new WWWForm().data.Length, 0);

            byte[] png = Bytes(137, 80, 78, 71, 13, 10, 26, 10, 0);
            var multi = new WWWForm();
            multi.AddField("field", "value");
            multi.AddBinaryData("file", png);
            multi.AddBinaryData("blob", Bytes(1, 2, 3));
            multi.AddBinaryData("doc", Bytes(65), "a b.txt", "text/plain");
            multi.AddField("naïve", "x");
            string boundary = Boundary(multi);
            log.True("boundary is 40 letters and digits", boundary != null && boundary.Length == 40 && IsAlphanumeric(boundary));
            string expected =
                "\r\n--B\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; name=\"field\"\r\n\r\nvalue" +
                "\r\n--B\r\nContent-Type: image/png\r\nContent-disposition: form-data; name=\"file\"; filename=\"file.png\"\r\n\r\n" +
                Encoding.GetEncoding("iso-8859-1").GetString(png) +
                "\r\n--B\r\nContent-Type: application/octet-stream\r\nContent-disposition: form-data; name=\"blob\"; filename=\"blob.dat\"\r\n\r\n\u0001\u0002\u0003" +
                "\r\n--B\r\nContent-Type: text/plain\r\nContent-disposition: form-data; name=\"doc\"; filename=\"a b.txt\"\r\n\r\nA" +
                "\r\n--B\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; name=\"=?utf-8?Q?na=C3=AFve?=\"\r\n\r\nx" +
                "\r\n--B--\r\n";
            byte[] body = multi.data;
            log.Equal("multipart body", Encoding.GetEncoding("iso-8859-1").GetString(body), expected.Replace("--B", "--" + boundary));
            log.Equal("two reads are equal", Convert.ToBase64String(multi.data), Convert.ToBase64String(body));

            // A part that holds the boundary makes the form draw another.
            var hostile = new WWWForm();
            hostile.AddBinaryData("probe", Bytes(0));
            string first = Boundary(hostile);
            hostile.AddBinaryData("evil", Encoding.ASCII.GetBytes("\r\n--" + first + "\r\n"));
            byte[] hostileBody = hostile.data;
            string second = Boundary(hostile);
            log.True("a new boundary was drawn", second != null && second != first);
            log.True("the body is framed by the new boundary", Ascii(hostileBody).EndsWith("\r\n--" + second + "--\r\n"));
            return log.Result();
        }

        private static bool IsAlphanumeric(string s)
        {
            foreach (char c in s)
                if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                    return false;
            return true;
        }

        public static string Charsets()
        {
            var log = new MathCheck();
            string[,] cases = {
                { "text/html; charset=ISO-8859-1", "iso-8859-1" },
                { "text/html; charset=\"ISO-8859-1\"", "iso-8859-1" },
                { "text/html; charset=\"ISO-8859-1\"; format=flowed", "iso-8859-1" },
                { "text/html; CHARSET = 'utf-16' ", "utf-16" },
                { "text/plain; charset=us-ascii", "us-ascii" },
                { "text/html", "utf-8" },
                { "text/html; charset", "utf-8" },
                { "text/html; charset=no-such-charset", "utf-8" },
            };
            for (int i = 0; i < cases.GetLength(0); ++i)
                log.Equal(cases[i, 0], WWW.EncodingForContentType(cases[i, 0]).WebName, cases[i, 1]);
            return log.Result();
        }

        public static string Headers()
        {
            var log = new MathCheck();
            Dictionary<string, string> h = WWW.ParseHTTPHeaderString("HTTP/1.1 200 OK\nContent-Type: text/plain  \nx-lower: v\r\nno separator\nX-LOWER: w\r\nEmpty: \n");
            log.Equal("status line", h.ContainsKey("STATUS") ? h["STATUS"] : null, "HTTP/1.1 200 OK");
            log.Equal("value keeps trailing spaces", h["CONTENT-TYPE"], "text/plain  ");
            log.Equal("repeated key keeps the last", h["X-LOWER"], "w");
            log.Equal("empty value", h["EMPTY"], "");
            log.Equal("entries", h.Count, 4);
            Dictionary<string, string> late = WWW.ParseHTTPHeaderString("A: b\nHTTP/1.1 200 OK: x\n");
            log.True("a status line is only recognised first", !late.ContainsKey("STATUS") && late["HTTP/1.1 200 OK"] == "x");
            // Keys are upper-cased the same whatever the culture.
            var saved = System.Threading.Thread.CurrentThread.CurrentCulture;
            System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("tr-TR");
            try
            {
                log.True("invariant upper case", WWW.ParseHTTPHeaderString("content-type: x\n").ContainsKey("CONTENT-TYPE"));
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = saved;
            }
            try
            {
                WWW.ParseHTTPHeaderString(null);
                log.True("null raises", false);
            }
            catch (ArgumentException)
            {
            }
            return log.Result();
        }
    }
}
