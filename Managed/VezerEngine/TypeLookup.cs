using System;
using System.Reflection;
using System.Threading;

namespace VezerEngine
{
    // Type look-up inside a named assembly that answers null instead of raising.
    public static class TypeLookup
    {
        // The type of that name in the assembly of that name (loaded by name); null when either
        // is missing or a name is malformed. Only a thread abort goes on.
        public static Type GetType(string typeName, string assemblyName)
        {
            try
            {
                return Assembly.Load(assemblyName).GetType(typeName);
            }
            catch (ThreadAbortException)
            {
                throw;
            }
            catch (Exception)
            {
                return null;
            }
        }
    }
}
