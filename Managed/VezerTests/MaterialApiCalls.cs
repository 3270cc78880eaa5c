using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Shader, Material and MaterialPropertyBlock as scripts use them; answers are values or
    // "exception type|message".
    public static class MaterialApiCalls
    {
        public const string FlatShader =
            "Shader \"Test/Flat\" {\n" +
            "Properties { _Color (\"Main Color\", Color) = (1,1,1,1) _Glow (\"Glow\", Float) = 0.5 }\n" +
            "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Cull Off ZTest Always Color [_Color] } }\n" +
            "}\n";

        public const string ClearShader =
            "Shader \"Test/Clear\" {\n" +
            "Properties { _Color (\"Main Color\", Color) = (1,1,1,0.5) }\n" +
            "SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Blend SrcAlpha OneMinusSrcAlpha Color [_Color] } }\n" +
            "}\n";

        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }
        private static string C(Color c) { return c.r + " " + c.g + " " + c.b + " " + c.a; }

        // Values by name, the neutral answers for names the material lacks, tags and keywords.
        public static string Properties()
        {
            Material material = new Material(FlatShader);
            var text = new StringBuilder();
            text.Append(material.name).Append(' ').Append(material.shader.name).Append(' ').Append(material.passCount).Append('|');
            material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            material.SetFloat("_Glow", 2f);
            material.SetVector("_Extra", new Vector4(1, 2, 3, 4));
            text.Append(C(material.color)).Append(' ').Append(material.GetFloat("_Glow")).Append(' ').Append(material.GetVector("_Extra")).Append('|');
            text.Append(C(material.GetColor("_Missing"))).Append(' ').Append(material.GetFloat("_Missing")).Append(' ')
                .Append(material.GetMatrix("_Missing") == Matrix4x4.identity).Append(' ').Append(material.GetTextureOffset("_Missing")).Append(' ')
                .Append(material.GetTextureScale("_Missing")).Append(' ').Append(material.GetTexture("_Missing") == null).Append('|');
            text.Append(material.HasProperty("_Color")).Append(' ').Append(material.HasProperty("_Missing")).Append('|');
            text.Append(material.GetTag("RenderType", false)).Append(' ').Append(material.GetTag("Nothing", true, "fallback")).Append('|');
            material.shaderKeywords = new[] { "ONE", "TWO" };
            text.Append(MeshApiCalls.Join(material.shaderKeywords));
            material.shaderKeywords = null;
            text.Append(' ').Append(material.shaderKeywords.Length);
            Object.DestroyImmediate(material.shader);
            Object.DestroyImmediate(material);
            return text.ToString();
        }

        // Lerp towards end (a float end lacks lerps to 0), clamped t.
        public static string Lerp()
        {
            Material start = new Material(FlatShader);
            Material end = new Material(FlatShader);
            Material target = new Material(start);
            start.color = new Color(0, 0, 0, 0);
            start.SetFloat("_Only", 4f);
            end.color = new Color(1, 0.5f, 1, 1);
            target.Lerp(start, end, 1.5f);
            string answer = C(target.color) + " " + target.GetFloat("_Only") + "|";
            target.Lerp(start, end, -1f);
            answer += C(target.color) + "|";
            target.Lerp(start, end, 0.5f);
            answer += C(target.color) + " " + target.GetFloat("_Only") + "|" + target.name;
            Object.DestroyImmediate(start.shader);
            Object.DestroyImmediate(end.shader);
            foreach (Material m in new[] { start, end, target })
                Object.DestroyImmediate(m);
            return answer;
        }

        // A set queue survives a shader change; a queue never set follows the shader.
        public static string Queues()
        {
            Material opaque = new Material(FlatShader);
            Material clear = new Material(ClearShader);
            Material following = new Material(opaque.shader);
            string answer = opaque.renderQueue + " " + clear.renderQueue + " " + following.renderQueue + " " + opaque.shader.renderQueue + "|";
            opaque.renderQueue = 3100;
            opaque.shader = clear.shader;
            following.shader = clear.shader;
            answer += opaque.renderQueue + " " + following.renderQueue + "|";
            following.shader = null;
            answer += (following.shader != null) + " " + following.shader.name;
            Object.DestroyImmediate(opaque.shader);
            Object.DestroyImmediate(clear.shader);
            foreach (Material m in new[] { opaque, clear, following })
                Object.DestroyImmediate(m);
            return answer;
        }

        // Refused passes (too high, negative) and an accepted one.
        public static string Passes()
        {
            Material material = new Material(FlatShader);
            material.name = "Flat";
            string answer = material.SetPass(1) + " " + material.SetPass(-1) + " " + material.SetPass(0);
            Object.DestroyImmediate(material.shader);
            Object.DestroyImmediate(material);
            return answer;
        }

        // Constructors and copies given nothing.
        public static string NullArguments()
        {
            Material material = new Material(FlatShader);
            string answer = Try(() => new Material((Shader)null).name) + "|" + Try(() => new Material((Material)null).name) + "|";
            material.CopyPropertiesFromMaterial(null);
            Object.DestroyImmediate(material.shader);
            Object.DestroyImmediate(material);
            answer += Try(() => material.color.ToString()) + "|" + Try(() => { material.SetPass(0); return "passed"; });
            return answer;
        }

        // Shader look-up and the global values.
        public static string Globals()
        {
            Material material = new Material(FlatShader);
            string answer = (Shader.Find("Test/Flat") == material.shader) + " " + (Shader.Find("Test/None") == null) + " " + material.shader.isSupported + " " +
                            (Shader.PropertyToID("_Color") == Shader.PropertyToID("_Color")) + "|";
            Shader.SetGlobalColor("_GlobalA", new Color(1, 2, 3, 4));
            Shader.SetGlobalVector("_GlobalB", new Vector4(1, 2, 3, 4));
            Shader.SetGlobalFloat("_GlobalF", 7f);
            Shader.SetGlobalTextureMatrixName("", "m");
            Shader.SetGlobalTextureMatrixName("_MainTex", "");
            answer += Try(() => { Shader.SetGlobalTexture("_T", null); return "set"; }) + "|";
            int before = material.shader.maximumLOD;
            material.shader.maximumLOD = 150;
            answer += before + " " + material.shader.maximumLOD;
            Object.DestroyImmediate(material.shader);
            Object.DestroyImmediate(material);
            return answer;
        }

        public static void EnableKeywords(string prefix, int count)
        {
            for (int i = 0; i < count; ++i)
                Shader.EnableKeyword(prefix + i);
        }

        public static void DisableKeyword(string name)
        {
            Shader.DisableKeyword(name);
        }

        // Two records of one name; a cleared block; a block used after its finalizer ran.
        public static MaterialPropertyBlock Block()
        {
            MaterialPropertyBlock block = new MaterialPropertyBlock();
            block.AddColor("_Color", Color.red);
            block.AddColor("_Color", Color.green);
            block.AddFloat("_Glow", 3f);
            block.AddVector(Shader.PropertyToID("_V"), new Vector4(1, 2, 3, 4));
            block.AddMatrix("_M", Matrix4x4.identity);
            return block;
        }

        public static string BlockAfterDestroy()
        {
            MaterialPropertyBlock block = new MaterialPropertyBlock();
            block.DestroyBlock();
            block.DestroyBlock();
            return Try(() => { block.AddFloat("_Glow", 1f); return "added"; }) + "|" + Try(() => { block.Clear(); return "cleared"; });
        }

        // Material.SetColor from script, for the benchmark.
        public static void SetColors(Material material, int count)
        {
            Color color = new Color(0.5f, 0.25f, 0.125f, 1f);
            for (int i = 0; i < count; ++i)
                material.SetColor("_Color", color);
        }
    }
}
