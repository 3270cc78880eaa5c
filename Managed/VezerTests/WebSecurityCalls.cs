using System;
using System.IO;
using System.Reflection;
using System.Security;
using VezerEngine;

namespace VezerTests
{
    // Loading assemblies from bytes against pinned keys, over the build's signed test assemblies
    // in the given folder (TestData/SignedAssemblies). Each call returns its mismatches, one a
    // line. The runtime is shared by the whole test binary: RefusedImagesStayOutOfTheDomain runs
    // before TrustedImageLoadsAndIsListed.
    public static class WebSecurityCalls
    {
        private const string kFixtureType = "VezerTests.Signed.SignedFixture";

        private static byte[] Read(string folder, string file) { return File.ReadAllBytes(Path.Combine(folder, file)); }

        private static bool InDomain(string assemblyName)
        {
            foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
            {
                if (assembly.GetName().Name == assemblyName)
                    return true;
            }
            return false;
        }

        private static bool Listed(string assemblyName)
        {
            foreach (Assembly assembly in WebSecurity.verifiedAssemblies)
            {
                if (assembly.GetName().Name == assemblyName)
                    return true;
            }
            return false;
        }

        private static byte[] Copy(byte[] image, int length)
        {
            var copy = new byte[length];
            Array.Copy(image, copy, length);
            return copy;
        }

        // Images signed by another key, unsigned, changed after signing or truncated are refused
        // without raising, and none of them reaches the domain; nor does the trusted image against
        // the build's pinned keys.
        public static string RefusedImagesStayOutOfTheDomain(string folder)
        {
            var log = new MathCheck();
            byte[][] keys = { Read(folder, "trusted.pub") };
            byte[] trusted = Read(folder, "SignedFixtureTrusted.dll");

            foreach (string name in new[] { "SignedFixtureOtherKey", "SignedFixtureUnsigned" })
            {
                byte[] image = Read(folder, name + ".dll");
                log.Equal(name + " refused", WebSecurity.LoadAndVerifyAssembly(image, keys) == null, true);
                log.Equal(name + " not in the domain", InDomain(name), false);
            }

            // The test key is made by this build, so the build's own pins (none by default) never hold it.
            log.Equal("trusted image refused by the build's keys", WebSecurity.LoadAndVerifyAssembly(trusted) == null, true);

            // One byte changed in the code and metadata, and one in the signature itself.
            foreach (int at in new[] { trusted.Length / 2, SignatureOffset(trusted) })
            {
                byte[] tampered = (byte[])trusted.Clone();
                tampered[at] ^= 0x20;
                log.Equal("changed at " + at + " refused", WebSecurity.LoadAndVerifyAssembly(tampered, keys) == null, true);
            }

            foreach (int length in new[] { 0, 1, 2, 64, 128, 300, 512, trusted.Length / 2, trusted.Length - 1 })
            {
                try
                {
                    log.Equal("truncated to " + length + " refused", WebSecurity.LoadAndVerifyAssembly(Copy(trusted, length), keys) == null, true);
                }
                catch (Exception e)
                {
                    log.True("truncated to " + length + " raised " + e.GetType().Name, false);
                }
            }

            log.Equal("trusted not in the domain yet", InDomain("SignedFixtureTrusted"), false);
            log.Equal("nothing listed", WebSecurity.verifiedAssemblies.Length, 0);
            log.Raises<ArgumentNullException>("null image", () => WebSecurity.LoadAndVerifyAssembly(null, keys));
            return log.Result();
        }

        // The trusted image loads, runs and is listed, also behind a pinned key that is no key.
        public static string TrustedImageLoadsAndIsListed(string folder)
        {
            var log = new MathCheck();
            byte[][] keys = { new byte[] { 1, 2, 3 }, Read(folder, "other.pub"), Read(folder, "trusted.pub") };
            byte[] image = Read(folder, "SignedFixtureTrusted.dll");
            Assembly assembly = WebSecurity.LoadAndVerifyAssembly(image, keys);
            log.Equal("trusted loaded", assembly != null, true);
            if (assembly == null)
                return log.Result();
            object answer = assembly.GetType(kFixtureType).GetMethod("Answer").Invoke(null, null);
            log.Equal("runs", answer, (object)"SignedFixtureTrusted");
            log.Equal("in the domain", InDomain("SignedFixtureTrusted"), true);
            log.Equal("listed", Listed("SignedFixtureTrusted"), true);
            log.Equal("refused ones not listed", Listed("SignedFixtureOtherKey") || Listed("SignedFixtureUnsigned"), false);
            log.Equal("declares the trusted key", Convert.ToBase64String(assembly.GetName().GetPublicKey()),
                      Convert.ToBase64String(Read(folder, "trusted.pub")));
            return log.Result();
        }

        // The other members: token texts, the quiet type look-up, the missing helper.
        public static string Helpers()
        {
            var log = new MathCheck();
            byte[] twelve = { 0x00, 0x01, 0x0a, 0x7f, 0x80, 0xab, 0xcd, 0xff, 0x11, 0x22, 0x33, 0x44 };
            log.Equal("8 bytes", WebSecurity.TokenToHex(Copy(twelve, 8)), "00010a7f80abcdff");
            log.Equal("12 bytes: the first 8", WebSecurity.TokenToHex(twelve), "00010a7f80abcdff");
            log.Equal("7 bytes", WebSecurity.TokenToHex(Copy(twelve, 7)), "");
            log.Equal("null", WebSecurity.TokenToHex(null), "");

            log.Equal("core type", TypeLookup.GetType("System.String", "mscorlib"), typeof(string));
            log.Equal("missing assembly", TypeLookup.GetType("System.String", "NoSuchAssembly"), null);
            log.Equal("malformed assembly name", TypeLookup.GetType("System.String", "a, Version=x=y"), null);
            log.Equal("missing type", TypeLookup.GetType("System.NoSuchType", "mscorlib"), null);
            log.Equal("null names", TypeLookup.GetType(null, null), null);

            log.Raises<SecurityException>("missing helper", () => WebSecurity.GetCrossDomainHelperMethod("Parse"),
                                          "Could not find the cross-domain type.");
            log.Equal("socket connections allowed",
                      WebSecurity.AllowSocketConnection("127.0.0.1", 843) && WebSecurity.AllowSocketConnection("127.0.0.1", 843, 3000), true);
            return log.Result();
        }

        // The strong-name signature's file offset: the CLI header's strong-name directory (RVA at
        // CLI header + 32) mapped through the section table.
        private static int SignatureOffset(byte[] image)
        {
            int pe = BitConverter.ToInt32(image, 0x3c);
            int sections = BitConverter.ToUInt16(image, pe + 6);
            int optionalSize = BitConverter.ToUInt16(image, pe + 20);
            int optional = pe + 24;
            bool pe32Plus = BitConverter.ToUInt16(image, optional) == 0x20b;
            int cliDirectory = optional + (pe32Plus ? 112 : 96) + 14 * 8;
            int sectionTable = optional + optionalSize;
            Func<int, int> toOffset = rva =>
            {
                for (int s = 0; s < sections; ++s)
                {
                    int entry = sectionTable + 40 * s;
                    int virtualAddress = BitConverter.ToInt32(image, entry + 12);
                    int rawSize = BitConverter.ToInt32(image, entry + 16);
                    int rawPointer = BitConverter.ToInt32(image, entry + 20);
                    if (rva >= virtualAddress && rva < virtualAddress + rawSize)
                        return rva - virtualAddress + rawPointer;
                }
                return -1;
            };
            int cliHeader = toOffset(BitConverter.ToInt32(image, cliDirectory));
            return toOffset(BitConverter.ToInt32(image, cliHeader + 32)) + 10;
        }
    }
}
