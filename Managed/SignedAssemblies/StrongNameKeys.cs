using System;
using System.IO;
using System.Security.Cryptography;
using Mono.Security;

// Strong-name keys without the runtime's signing tool.
//   StrongNameKeys.exe write <key pair file>             a new 1024-bit RSA key pair, as a CSP
//                                                        blob (what mcs -keyfile takes)
//   StrongNameKeys.exe public <key pair file> [<file>]   prints the public key in hex, in the form
//                                                        an assembly name reports it (the form
//                                                        VEZER_TRUSTED_ASSEMBLY_KEYS takes); with
//                                                        <file>, writes its bytes there instead
// Exit code 0 on success, 1 with a message on standard error otherwise.
public static class StrongNameKeys
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "write")
            {
                using (var rsa = new RSACryptoServiceProvider(1024))
                    File.WriteAllBytes(args[1], rsa.ExportCspBlob(true));
                return 0;
            }
            if ((args.Length == 2 || args.Length == 3) && args[0] == "public")
            {
                byte[] publicKey = new StrongName(File.ReadAllBytes(args[1])).PublicKey;
                if (args.Length == 3)
                    File.WriteAllBytes(args[2], publicKey);
                else
                    Console.WriteLine(BitConverter.ToString(publicKey).Replace("-", "").ToLowerInvariant());
                return 0;
            }
            Console.Error.WriteLine("usage: StrongNameKeys.exe write <key pair file> | public <key pair file> [<file>]");
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("StrongNameKeys: " + e.Message);
        }
        return 1;
    }
}
