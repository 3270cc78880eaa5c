using System;

namespace VezerEngine
{
    // Thrown to end the rest of an OnGUI call without an error.
    public sealed class GUIExitException : Exception
    {
    }
}
