using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // ComputeShader and ComputeBuffer as scripts use them; answers are values or
    // "exception type|message", joined by "|".
    public static class ComputeCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // Kernel look-ups, parameters (a null array writes nothing) and a dispatch.
        public static string Kernels(ComputeShader shader)
        {
            var text = new StringBuilder();
            text.Append(shader.FindKernel("CSMain")).Append(' ').Append(shader.FindKernel("Missing")).Append('|');
            // "tint" spans the whole buffer, "scale" its last four bytes.
            shader.SetInts("tint", 1, 2, 3, 4);
            shader.SetFloat("scale", 2.5f);
            shader.SetFloats("scale", null);
            shader.SetVector("missing", new Vector4(1, 2, 3, 4));
            text.Append(Try(() => { shader.SetTexture(0, "_Source", null); return "set"; })).Append('|');
            shader.Dispatch(0, 1, 1, 1);
            return text.ToString();
        }

        // A 10-element buffer of stride 16 takes 100 ints (160 bytes) and 3 ints (none).
        public static string Buffers()
        {
            var text = new StringBuilder();
            var buffer = new ComputeBuffer(10, 16);
            text.Append(buffer.count).Append(' ').Append(buffer.stride).Append('|');
            buffer.SetData(new int[100]);
            buffer.SetData(new int[3]);
            buffer.SetData(null);
            buffer.GetData(new int[100]);
            buffer.Dispose();
            buffer.Dispose();
            text.Append(Try(() => buffer.count.ToString())).Append('|');
            text.Append(Try(() => { buffer.SetData(new int[100]); return "set"; }));
            return text.ToString();
        }

        // SetBuffer with a live, a released and a null buffer.
        public static string Binding(ComputeShader shader, Material material)
        {
            var text = new StringBuilder();
            var buffer = new ComputeBuffer(4, 4, ComputeBufferType.Counter);
            shader.SetBuffer(0, "Result", buffer);
            material.SetBuffer("_Data", buffer);
            Shader.SetGlobalBuffer("_GlobalData", buffer);
            ComputeBuffer.CopyCount(buffer, buffer, 0);
            ComputeBuffer.CopyCount(null, buffer, 0);
            buffer.Release();
            text.Append(Try(() => { shader.SetBuffer(0, "Result", buffer); return "set"; })).Append('|');
            text.Append(Try(() => { shader.SetBuffer(0, "Result", null); return "set"; })).Append('|');
            material.SetBuffer("_Released", buffer);
            return text.ToString();
        }
    }
}
