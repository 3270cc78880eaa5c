using System;
using System.Text;
using VuvovidIzuze;
using VuvovidIzuze.Implementations;

namespace VezerTests
{
    // The Steam binding in a process without its native library, as a player meets it: no service,
    // and a start-up that fails at its first native call and leaves nothing behind.
    public static class SteamAbsentCalls
    {
        public static string WithoutNativeLibrary()
        {
            var mismatches = new StringBuilder();
            Action<string, bool> expect = (name, condition) =>
            {
                if (!condition)
                    mismatches.Append(name).Append('\n');
            };
            expect("no instance", Services.GetClientServiceInstance() == null && !Services.IsClientServiceRunning());
            for (int attempt = 1; attempt <= 2; attempt++)
            {
                Exception thrown = null;
                try
                {
                    Services.ClientServiceStartup();
                }
                catch (Exception exception)
                {
                    thrown = exception;
                }
                expect("start-up " + attempt + " fails at the first native call: " + thrown,
                       thrown is EntryPointNotFoundException && thrown.Message.Contains("Services_GetSteamLoadStatus"));
                expect("start-up " + attempt + " leaves no instance", !Services.IsClientServiceRunning());
            }
            string registry = "nothing";
            try
            {
                registry = SteamService.CallbackRegistry == null ? "null" : "a registry";
            }
            catch (InvalidOperationException exception)
            {
                registry = exception.Message;
            }
            expect("no registry without a service: " + registry, registry == ErrorText.Format(ErrorCodes.ServiceNotStarted));
            return mismatches.ToString();
        }
    }
}
