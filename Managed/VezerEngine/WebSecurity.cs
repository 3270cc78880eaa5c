using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Security;
using System.Security.Cryptography;
using Mono.Security;

namespace VezerEngine
{
    // Loading managed assemblies from bytes at run time. An image is loaded only when its
    // strong-name signature verifies against one of the public keys the build pins
    // (TrustedAssemblyKeys; none unless the build names some, so by default nothing loads). The
    // key an image declares for itself is never trusted: the signature is checked on the bytes
    // before the runtime sees them, so a refused image is never loaded into the domain. Every
    // accepted assembly is remembered; entries are only appended. Any thread.
    public static class WebSecurity
    {
        private const string kCrossDomainHelperType = "VezerEngine.Web.CrossDomainHelper";
        private const string kCrossDomainHelperAssembly = "CrossDomainHelper, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
        private const string kNoCrossDomainHelperMessage = "Could not find the cross-domain type.";
        private const string kNoCrossDomainMethodMessage = "No method ";
        private const string kTokenFormat = "{0:x2}{1:x2}{2:x2}{3:x2}{4:x2}{5:x2}{6:x2}{7:x2}";

        private static readonly List<Assembly> s_VerifiedAssemblies;

        static WebSecurity()
        {
            s_VerifiedAssemblies = new List<Assembly>();
        }

        // The assembly of the image, or null when the image is not signed by a pinned key (also
        // when it is unsigned, tampered with, truncated or no image at all). An image that verifies
        // but that the runtime cannot load raises the loader's exception.
        public static Assembly LoadAndVerifyAssembly(byte[] assemblyData)
        {
            return LoadAndVerifyAssembly(assemblyData, TrustedAssemblyKeys.PublicKeys);
        }

        // The same against the given strong-name public keys instead of the build's.
        internal static Assembly LoadAndVerifyAssembly(byte[] assemblyData, IList<byte[]> trustedKeys)
        {
            if (assemblyData == null)
                throw new ArgumentNullException("assemblyData");
            // The bytes verified are the bytes loaded: the caller may change its array meanwhile.
            byte[] image = (byte[])assemblyData.Clone();
            if (!IsSignedByAny(image, trustedKeys))
                return null;
            Assembly assembly = Assembly.Load(image);
            lock (s_VerifiedAssemblies)
                s_VerifiedAssemblies.Add(assembly);
            return assembly;
        }

        // The accepted assemblies in the order they were accepted (a copy).
        internal static Assembly[] verifiedAssemblies
        {
            get
            {
                lock (s_VerifiedAssemblies)
                    return s_VerifiedAssemblies.ToArray();
            }
        }

        private static bool IsSignedByAny(byte[] image, IList<byte[]> trustedKeys)
        {
            if (trustedKeys == null)
                return false;
            foreach (byte[] key in trustedKeys)
            {
                if (key != null && key.Length > 0 && IsSignedBy(image, key))
                    return true;
            }
            return false;
        }

        // The verifier raises on images it cannot read (no signature, truncated headers): those
        // are not signed by the key.
        private static bool IsSignedBy(byte[] image, byte[] publicKey)
        {
            try
            {
                using (var rsa = new RSACryptoServiceProvider())
                {
                    rsa.ImportCspBlob(publicKey);
                    var strongName = new StrongName(rsa);
                    using (var stream = new MemoryStream(image, false))
                        return strongName.Verify(stream);
                }
            }
            catch (Exception)
            {
                return false;
            }
        }

        // The public method of that name of the cross-domain helper type; raises when the type or
        // the method is missing.
        public static MethodInfo GetCrossDomainHelperMethod(string methodName)
        {
            Type helper = TypeLookup.GetType(kCrossDomainHelperType, kCrossDomainHelperAssembly);
            if (helper == null)
                throw new SecurityException(kNoCrossDomainHelperMessage);
            MethodInfo method = helper.GetMethod(methodName);
            if (method == null)
                throw new SecurityException(kNoCrossDomainMethodMessage + methodName);
            return method;
        }

        // The first eight bytes as sixteen lower-case hex digits; empty for fewer than eight.
        public static string TokenToHex(byte[] token)
        {
            if (token == null || token.Length < 8)
                return "";
            return VezerString.FormatString(kTokenFormat, token[0], token[1], token[2], token[3], token[4], token[5], token[6], token[7]);
        }

        // There is no socket policy on this platform: every host and port is allowed.
        public static bool AllowSocketConnection(string host, int port)
        {
            return true;
        }

        public static bool AllowSocketConnection(string host, int port, int timeoutMilliseconds)
        {
            return true;
        }
    }
}
