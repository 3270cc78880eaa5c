using System;

namespace VezerEngine
{
    // Marks a script method that other peers may call through its network view.
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : Attribute
    {
    }
}
