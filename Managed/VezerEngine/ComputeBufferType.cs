using System;

namespace VezerEngine
{
    // How a compute buffer is used; Append and Counter buffers keep a hidden element counter.
    [Flags]
    public enum ComputeBufferType
    {
        Default = 0,
        Raw = 1,
        Append = 2,
        Counter = 4,
        DrawIndirect = 256,
    }
}
