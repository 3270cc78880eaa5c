using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using System.Text;

namespace VezerEngine
{
    // A request body built from named fields: URL-encoded, or multipart once a part is added as
    // binary data. headers gives the matching content type.
    public sealed class WWWForm
    {
        private List<byte[]> formData;
        private List<string> fieldNames;
        private List<string> fileNames;
        private List<string> types;
        private byte[] boundary;
        private bool containsFiles;

        private const int kBoundaryLength = 40;
        private const string kBoundaryChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

        public WWWForm()
        {
            formData = new List<byte[]>();
            fieldNames = new List<string>();
            fileNames = new List<string>();
            types = new List<string>();
            boundary = NewBoundary();
            containsFiles = false;
        }

        // 40 letters and digits, each equally likely, from the cryptographic generator.
        private static byte[] NewBoundary()
        {
            byte[] result = new byte[kBoundaryLength];
            byte[] draw = new byte[1];
            using (RandomNumberGenerator generator = RandomNumberGenerator.Create())
            {
                for (int i = 0; i < kBoundaryLength; )
                {
                    generator.GetBytes(draw);
                    // 248 = 4 x 62: values above would favour the first characters.
                    if (draw[0] >= 248)
                        continue;
                    result[i++] = (byte)kBoundaryChars[draw[0] % 62];
                }
            }
            return result;
        }

        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            fieldNames.Add(fieldName);
            fileNames.Add(null);
            formData.Add(e.GetBytes(value));
            types.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString());
        }

        public void AddBinaryData(string fieldName, byte[] contents)
        {
            AddBinaryData(fieldName, contents, null, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName)
        {
            AddBinaryData(fieldName, contents, fileName, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            containsFiles = true;
            bool isPng = contents.Length > 8 && contents[0] == 0x89 && contents[1] == 0x50 && contents[2] == 0x4e && contents[3] == 0x47 &&
                         contents[4] == 0x0d && contents[5] == 0x0a && contents[6] == 0x1a && contents[7] == 0x0a;
            if (fileName == null)
                fileName = fieldName + (isPng ? ".png" : ".dat");
            if (mimeType == null)
                mimeType = isPng ? "image/png" : "application/octet-stream";
            fieldNames.Add(fieldName);
            fileNames.Add(fileName);
            formData.Add(contents);
            types.Add(mimeType);
        }

        public Hashtable headers
        {
            get
            {
                Hashtable result = new Hashtable();
                if (containsFiles)
                    result["Content-Type"] = "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary, 0, boundary.Length) + "\"";
                else
                    result["Content-Type"] = "application/x-www-form-urlencoded";
                return result;
            }
        }

        public byte[] data
        {
            get
            {
                if (containsFiles)
                {
                    // A part that holds the boundary would end the part early: draw another.
                    while (AnyPartContainsBoundary())
                        boundary = NewBoundary();
                    return MultipartData();
                }
                return UrlEncodedData();
            }
        }

        private static bool Contains(byte[] haystack, byte[] needle)
        {
            if (haystack == null)
                return false;
            for (int i = 0; i + needle.Length <= haystack.Length; i++)
            {
                int k = 0;
                while (k < needle.Length && haystack[i + k] == needle[k])
                    k++;
                if (k == needle.Length)
                    return true;
            }
            return false;
        }

        private bool AnyPartContainsBoundary()
        {
            for (int i = 0; i < formData.Count; i++)
            {
                if (Contains(formData[i], boundary))
                    return true;
                if (Contains(Encoding.UTF8.GetBytes(fieldNames[i] ?? ""), boundary) || Contains(Encoding.UTF8.GetBytes(types[i] ?? ""), boundary))
                    return true;
                if (fileNames[i] != null && Contains(Encoding.UTF8.GetBytes(fileNames[i]), boundary))
                    return true;
            }
            return false;
        }

        // A name as it may stand in a header: unchanged when 7-bit clean, else an RFC 2047
        // Q-encoded word.
        private static string HeaderWord(string name)
        {
            if (WWWTranscoder.SevenBitClean(name, Encoding.UTF8) && name.IndexOf("=?") == -1)
                return name;
            return "=?" + Encoding.UTF8.HeaderName + "?Q?" + WWWTranscoder.QPEncode(name, Encoding.UTF8) + "?=";
        }

        private byte[] MultipartData()
        {
            byte[] dDash = WWW.DefaultEncoding.GetBytes("--");
            byte[] crlf = WWW.DefaultEncoding.GetBytes("\r\n");
            byte[] contentTypeHeader = WWW.DefaultEncoding.GetBytes("Content-Type: ");
            byte[] dispositionHeader = WWW.DefaultEncoding.GetBytes("Content-disposition: form-data; name=\"");
            byte[] endQuote = WWW.DefaultEncoding.GetBytes("\"");
            byte[] fileNameField = WWW.DefaultEncoding.GetBytes("; filename=\"");
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; i++)
                {
                    stream.Write(crlf, 0, crlf.Length);
                    stream.Write(dDash, 0, dDash.Length);
                    stream.Write(boundary, 0, boundary.Length);
                    stream.Write(crlf, 0, crlf.Length);

                    stream.Write(contentTypeHeader, 0, contentTypeHeader.Length);
                    byte[] type = Encoding.UTF8.GetBytes(types[i]);
                    stream.Write(type, 0, type.Length);
                    stream.Write(crlf, 0, crlf.Length);

                    stream.Write(dispositionHeader, 0, dispositionHeader.Length);
                    byte[] name = Encoding.UTF8.GetBytes(HeaderWord(fieldNames[i]));
                    stream.Write(name, 0, name.Length);
                    stream.Write(endQuote, 0, endQuote.Length);

                    if (fileNames[i] != null)
                    {
                        stream.Write(fileNameField, 0, fileNameField.Length);
                        byte[] file = Encoding.UTF8.GetBytes(HeaderWord(fileNames[i]));
                        stream.Write(file, 0, file.Length);
                        stream.Write(endQuote, 0, endQuote.Length);
                    }

                    stream.Write(crlf, 0, crlf.Length);
                    stream.Write(crlf, 0, crlf.Length);
                    stream.Write(formData[i], 0, formData[i].Length);
                }
                stream.Write(crlf, 0, crlf.Length);
                stream.Write(dDash, 0, dDash.Length);
                stream.Write(boundary, 0, boundary.Length);
                stream.Write(dDash, 0, dDash.Length);
                stream.Write(crlf, 0, crlf.Length);
                return stream.ToArray();
            }
        }

        private byte[] UrlEncodedData()
        {
            byte[] ampersand = WWW.DefaultEncoding.GetBytes("&");
            byte[] equal = WWW.DefaultEncoding.GetBytes("=");
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; i++)
                {
                    byte[] name = WWWTranscoder.URLEncode(Encoding.UTF8.GetBytes(fieldNames[i]));
                    byte[] value = WWWTranscoder.URLEncode(formData[i]);
                    if (i > 0)
                        stream.Write(ampersand, 0, ampersand.Length);
                    stream.Write(name, 0, name.Length);
                    stream.Write(equal, 0, equal.Length);
                    stream.Write(value, 0, value.Length);
                }
                return stream.ToArray();
            }
        }
    }
}
