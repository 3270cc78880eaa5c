using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Camera, GL, Gizmos, GeometryUtility, Screen and Display as scripts use them; answers are values
    // or "exception type|message", several joined with ";".
    public static class CameraCalls
    {
        private static string Try(Func<string> call)
        {
            try
            {
                return call();
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        private static string V(Vector3 v)
        {
            return v.x.ToString("0.###") + "," + v.y.ToString("0.###") + "," + v.z.ToString("0.###");
        }

        private static Camera NewCamera(string name)
        {
            GameObject holder = new GameObject(name);
            return holder.AddComponent<Camera>();
        }

        public static RenderTexture NewTarget()
        {
            return new RenderTexture(16, 16, 16);
        }

        // Conversions of a camera at the origin looking along +z, 90 degrees, on a 16 x 16 target.
        public static string Conversions(RenderTexture target)
        {
            Camera camera = NewCamera("Converter");
            camera.targetTexture = target;
            camera.fieldOfView = 90f;
            camera.nearClipPlane = 1f;
            camera.farClipPlane = 100f;
            camera.ResetAspect();
            Vector3 world = new Vector3(1f, 0f, 2f);
            Vector3 screen = camera.WorldToScreenPoint(world);
            Vector3 viewport = camera.WorldToViewportPoint(world);
            Vector3 back = camera.ScreenToWorldPoint(screen);
            Vector3 fromViewport = camera.ViewportToWorldPoint(new Vector3(0.5f, 0.5f, 5f));
            Ray ray = camera.ScreenPointToRay(new Vector3(8f, 8f, 123f));
            Ray viewportRay = camera.ViewportPointToRay(new Vector3(0.5f, 0.5f, -4f));
            string text = V(screen) + ";" + V(viewport) + ";" + V(back) + ";" + V(fromViewport) + ";" + V(ray.origin) + "/" +
                          V(ray.direction) + ";" + V(viewportRay.direction) + ";" +
                          V(camera.ScreenToViewportPoint(new Vector3(4f, 12f, 3f))) + ";" +
                          V(camera.ViewportToScreenPoint(new Vector3(0.25f, 0.75f, 3f))) + ";" + camera.pixelWidth + "x" +
                          camera.pixelHeight + ";" + camera.aspect;
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            return text;
        }

        // Settings and their follow-ups: aspect, rect, pixel rect, distances, copies.
        public static string Settings(RenderTexture target)
        {
            Camera camera = NewCamera("Settings");
            camera.targetTexture = target;
            StringBuilder text = new StringBuilder();
            camera.aspect = 2f;
            camera.rect = new Rect(0f, 0f, 0.5f, 1f);
            text.Append(camera.aspect + ",");
            camera.ResetAspect();
            camera.rect = new Rect(0f, 0f, 0.5f, 1f);
            text.Append(camera.aspect + ";");
            camera.pixelRect = new Rect(4f, 0f, 8f, 16f);
            text.Append(camera.rect.x + "," + camera.rect.width + "," + camera.pixelRect.width + ";");
            text.Append(camera.layerCullDistances.Length + ",");
            text.Append(Try(() => { camera.layerCullDistances = new float[31]; return "set"; }) + ",");
            text.Append(Try(() => { camera.layerCullDistances = null; return "set"; }) + ",");
            float[] distances = new float[32];
            distances[3] = 7f;
            camera.layerCullDistances = distances;
            text.Append(camera.layerCullDistances[3] + ";");
            camera.backgroundColor = new Color(0.25f, 0.5f, 0.75f, 1f);
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.cullingMask = 5;
            camera.hdr = true;
            Camera copy = NewCamera("Copy");
            copy.CopyFrom(camera);
            text.Append(copy.backgroundColor.b + "," + (int)copy.clearFlags + "," + copy.cullingMask + "," + (copy.targetTexture == target) +
                        "," + copy.hdr + ",");
            copy.CopyFrom(null);
            text.Append(camera.IsFiltered(null) + ";");
            Matrix4x4 m = Matrix4x4.identity;
            m[0, 3] = 3f;
            camera.worldToCameraMatrix = m;
            text.Append(camera.worldToCameraMatrix[0, 3] + ",");
            camera.ResetWorldToCameraMatrix();
            text.Append(camera.worldToCameraMatrix[0, 3] + ",");
            text.Append((int)camera.actualRenderingPath + ",");
            camera.renderingPath = RenderingPath.DeferredLighting;
            text.Append((int)camera.actualRenderingPath);
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            VezerEngine.Object.DestroyImmediate(copy.gameObject);
            return text.ToString();
        }

        // A camera rendering into a render texture, read back from the texture.
        public static string RenderIntoTexture(int size)
        {
            RenderTexture target = new RenderTexture(size, size, 16);
            Camera camera = NewCamera("Renderer");
            camera.targetTexture = target;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = new Color(1f, 0.5f, 0f, 1f);
            camera.Render();
            bool restored = RenderTexture.active == null && Camera.current == null;
            RenderTexture.active = target;
            Texture2D readBack = new Texture2D(size, size, TextureFormat.ARGB32, false);
            readBack.ReadPixels(new Rect(0f, 0f, size, size), 0, 0);
            RenderTexture.active = null;
            Color32 corner = readBack.GetPixels32()[0];
            Color32 middle = readBack.GetPixels32()[size * size / 2 + size / 2];
            camera.RenderDontRestore();
            bool kept = Camera.current == camera;
            Camera.SetupCurrent(null);
            bool none = Camera.current == null && RenderTexture.active == null;
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            return corner.r + "," + corner.g + "," + corner.b + "," + corner.a + ";" + middle.g + ";" + restored + ";" + kept + ";" + none;
        }

        private const string GreenOpaque =
            "Shader \"Test/Green Opaque\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Cull Off Color (0,1,0,1) } } }\n";
        private const string GreenOther =
            "Shader \"Test/Green Other\" { SubShader { Tags { \"RenderType\"=\"Other\" } Pass { Cull Off Color (0,1,0,1) } } }\n";

        // The red channel, then green, then blue of the target's centre pixel, as "rgb" digits of 0 or 1.
        private static string Centre(RenderTexture target)
        {
            RenderTexture.active = target;
            Texture2D readBack = new Texture2D(target.width, target.height, TextureFormat.ARGB32, false);
            readBack.ReadPixels(new Rect(0f, 0f, target.width, target.height), 0, 0);
            RenderTexture.active = null;
            Color32 c = readBack.GetPixels32()[target.width * target.height / 2 + target.width / 2];
            VezerEngine.Object.DestroyImmediate(readBack);
            return (c.r > 127 ? "1" : "0") + (c.g > 127 ? "1" : "0") + (c.b > 127 ? "1" : "0");
        }

        // A camera with a red opaque quad in front of a blue background, rendered plainly, with
        // replacement shaders by tag, and with a replacement set on the camera and reset.
        public static string Replacement()
        {
            RenderTexture target = new RenderTexture(8, 8, 16);
            Camera camera = NewCamera("Replacing");
            camera.targetTexture = target;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = new Color(0f, 0f, 1f, 1f);
            GameObject quad = new GameObject("Quad", typeof(MeshFilter), typeof(MeshRenderer));
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-1, -1, 5), new Vector3(1, -1, 5), new Vector3(1, 1, 5), new Vector3(-1, 1, 5) };
            mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
            quad.GetComponent<MeshFilter>().sharedMesh = mesh;
            Material red = new Material(MaterialApiCalls.FlatShader);
            red.color = new Color(1f, 0f, 0f, 1f);
            quad.renderer.sharedMaterial = red;
            Shader green = new Material(GreenOpaque).shader;
            Shader other = new Material(GreenOther).shader;

            StringBuilder text = new StringBuilder();
            camera.Render();
            text.Append(Centre(target) + ",");
            camera.RenderWithShader(green, "");
            text.Append(Centre(target) + ",");
            camera.RenderWithShader(green, "RenderType");
            text.Append(Centre(target) + ",");
            camera.RenderWithShader(other, "RenderType");
            text.Append(Centre(target) + ",");
            camera.RenderWithShader(null, "RenderType");
            text.Append(Centre(target) + ";");
            camera.SetReplacementShader(green, "");
            camera.Render();
            text.Append(Centre(target) + ",");
            camera.SetReplacementShader(other, "RenderType");
            camera.Render();
            text.Append(Centre(target) + ",");
            camera.RenderWithShader(green, "");
            text.Append(Centre(target) + ",");
            camera.ResetReplacementShader();
            camera.Render();
            text.Append(Centre(target));
            VezerEngine.Object.DestroyImmediate(quad);
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            return text.ToString();
        }

        // A unit quad around the origin facing the camera.
        private static Mesh Quad()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-1, -1, 0), new Vector3(1, -1, 0), new Vector3(1, 1, 0), new Vector3(-1, 1, 0) };
            mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
            return mesh;
        }

        private static Camera TargetCamera(string name, RenderTexture target)
        {
            Camera camera = NewCamera(name);
            camera.targetTexture = target;
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = new Color(0f, 0f, 1f, 1f);
            return camera;
        }

        // A red quad queued 5 units in front of two cameras clearing to blue: for one camera (drawn
        // once, by that camera only), on a layer the camera does not see, without a mesh, without a
        // material, and for every camera.
        public static string QueuedMeshes()
        {
            RenderTexture a = new RenderTexture(8, 8, 16);
            RenderTexture b = new RenderTexture(8, 8, 16);
            Camera first = TargetCamera("First", a);
            Camera second = TargetCamera("Second", b);
            Mesh quad = Quad();
            Material red = new Material(MaterialApiCalls.FlatShader);
            red.color = new Color(1f, 0f, 0f, 1f);
            Vector3 ahead = new Vector3(0, 0, 5);
            StringBuilder text = new StringBuilder();

            Graphics.DrawMesh(quad, ahead, Quaternion.identity, red, 0, first);
            second.Render();
            text.Append(Centre(b) + ",");
            first.Render();
            text.Append(Centre(a) + ",");
            first.Render();
            text.Append(Centre(a) + ";");

            first.cullingMask = ~(1 << 3);
            Graphics.DrawMesh(quad, Matrix4x4.TRS(ahead, Quaternion.identity, Vector3.one), red, 3, first);
            first.Render();
            text.Append(Centre(a) + ",");
            first.cullingMask = -1;
            Graphics.DrawMesh(null, ahead, Quaternion.identity, red, 0, first);
            first.Render();
            text.Append(Centre(a) + ",");
            // Without a material it is drawn with whatever the loop gives a renderer without one;
            // only that it renders is asked here.
            Graphics.DrawMesh(quad, ahead, Quaternion.identity, null, 0, first);
            first.Render();
            text.Append(first.targetTexture == a ? "rendered;" : "lost;");

            Graphics.DrawMesh(quad, Matrix4x4.TRS(ahead, Quaternion.identity, Vector3.one), red, 0);
            first.Render();
            text.Append(Centre(a) + ",");
            second.Render();
            text.Append(Centre(b));
            VezerEngine.Object.DestroyImmediate(first.gameObject);
            VezerEngine.Object.DestroyImmediate(second.gameObject);
            return text.ToString();
        }

        // Two draws queued for a camera, one with every default and one with its own flags, an
        // unknown layer, a submesh the mesh lacks and a property block.
        public static Camera QueuedDefaults()
        {
            Camera camera = NewCamera("Queue");
            Mesh quad = Quad();
            Material red = new Material(MaterialApiCalls.FlatShader);
            Graphics.DrawMesh(quad, new Vector3(1, 2, 3), Quaternion.identity, red, 4, camera);
            MaterialPropertyBlock green = new MaterialPropertyBlock();
            green.AddColor("_Color", new Color(0f, 1f, 0f, 1f));
            Graphics.DrawMesh(quad, Matrix4x4.TRS(new Vector3(4, 5, 6), Quaternion.identity, Vector3.one), red, 40, camera, 7, green, false, true);
            return camera;
        }

        // A blit shader whose one pass writes the colour expression (c: the source texel).
        private static string BlitShader(string name, string expression)
        {
            return "Shader \"Test/Blit " + name + "\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} }\nSubShader {\n" +
                   "Pass { ZTest Always Cull Off ZWrite Off\nProgram \"vp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\n#ifdef VERTEX\n" +
                   "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\nuniform mat4 glstate_matrix_mvp;\nvarying mediump vec2 uv0;\n" +
                   "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv0 = _glesMultiTexCoord0.xy; }\n#endif\n" +
                   "#ifdef FRAGMENT\nuniform sampler2D _MainTex;\nvarying mediump vec2 uv0;\n" +
                   "void main() { mediump vec4 c = texture2D(_MainTex, uv0); gl_FragColor = " + expression + "; }\n#endif\n\" } } }\n} }";
        }

        public static Shader ShaderFrom(string source)
        {
            return new Material(source).shader;
        }

        // Blits of a red texture into a render texture: copied, through a material, a pass the
        // material lacks, null materials, several taps, and into the active target.
        public static string Blits()
        {
            Texture2D red = new Texture2D(4, 4, TextureFormat.ARGB32, false);
            Color32[] pixels = new Color32[16];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = new Color32(255, 0, 0, 255);
            red.SetPixels32(pixels);
            red.Apply();
            RenderTexture target = new RenderTexture(8, 8, 0);
            Material green = new Material(BlitShader("Green", "vec4(0.0, 1.0, 0.0, 1.0)"));
            Material blue = new Material(BlitShader("Blue", "vec4(0.0, 0.0, c.r, 1.0)"));
            StringBuilder text = new StringBuilder();
            Graphics.Blit(red, target);
            text.Append(Centre(target) + ",");
            Graphics.Blit(red, target, green);
            text.Append(Centre(target) + ",");
            Graphics.Blit(red, target, blue, 5);
            Graphics.Blit(red, target, null);
            Graphics.BlitMultiTap(red, target, null, Vector2.zero);
            text.Append(Centre(target) + ",");
            Graphics.BlitMultiTap(red, target, blue, new Vector2(0, 0), new Vector2(1, 1));
            text.Append(Centre(target) + ",");
            Graphics.Blit(red, target);
            RenderTexture.active = target;
            Graphics.Blit(red, green);
            bool kept = RenderTexture.active == target;
            text.Append(Centre(target) + "," + kept);
            VezerEngine.Object.DestroyImmediate(target);
            return text.ToString();
        }

        private static string C32(Color c)
        {
            return Math.Round(c.r * 255) + "," + Math.Round(c.g * 255) + "," + Math.Round(c.b * 255);
        }

        // A camera clearing to green rendered into cubemaps: all faces, a mask of one face, none,
        // and a cube render texture.
        public static string Cubemaps()
        {
            Camera camera = NewCamera("Cubes");
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = new Color(0f, 1f, 0f, 1f);
            camera.fieldOfView = 40f;
            StringBuilder text = new StringBuilder();
            Cubemap all = new Cubemap(4, TextureFormat.ARGB32, false);
            text.Append(camera.RenderToCubemap(all) + ":");
            for (int face = 0; face < 6; ++face)
                text.Append(C32(all.GetPixel((CubemapFace)face, 1, 2)) + " ");
            Cubemap one = new Cubemap(4, TextureFormat.ARGB32, false);
            for (int face = 0; face < 6; ++face)
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x)
                        one.SetPixel((CubemapFace)face, x, y, new Color(1f, 0f, 0f, 1f));
            one.Apply();
            text.Append(";" + camera.RenderToCubemap(one, 1 << (int)CubemapFace.NegativeY) + ":");
            for (int face = 0; face < 6; ++face)
                text.Append(C32(one.GetPixel((CubemapFace)face, 3, 0)) + " ");
            text.Append(";" + camera.RenderToCubemap(all, 0));
            RenderTexture cube = new RenderTexture(4, 4, 16);
            cube.isCubemap = true;
            text.Append(";" + camera.RenderToCubemap(cube) + "," + camera.RenderToCubemap(cube, 2));
            text.Append(";" + camera.fieldOfView + "," + (camera.targetTexture == null));
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            return text.ToString();
        }

        // The main camera by tag, all cameras in their list order.
        public static string Finding()
        {
            Camera first = NewCamera("First");
            Camera second = NewCamera("Second");
            second.depth = -1f;
            Camera offscreen = NewCamera("Offscreen");
            offscreen.targetTexture = new RenderTexture(4, 4, 0);
            first.gameObject.tag = "MainCamera";
            StringBuilder text = new StringBuilder();
            text.Append((Camera.main == first) + ",");
            first.enabled = false;
            text.Append((Camera.main == null) + ";");
            first.enabled = true;
            foreach (Camera camera in Camera.allCameras)
                text.Append(camera.name + ",");
            VezerEngine.Object.DestroyImmediate(first.gameObject);
            VezerEngine.Object.DestroyImmediate(second.gameObject);
            VezerEngine.Object.DestroyImmediate(offscreen.gameObject);
            return text.ToString();
        }

        // Target buffers: mixed, mismatched or foreign buffers are refused; screen buffers accepted.
        // The camera's pixel size after each call shows whether it took the buffers.
        public static string TargetBuffers()
        {
            Camera camera = NewCamera("Buffers");
            RenderTexture a = new RenderTexture(8, 8, 16);
            RenderTexture b = new RenderTexture(4, 4, 16);
            b.Create();
            RenderBuffer screen = new RenderBuffer();
            StringBuilder text = new StringBuilder();
            camera.SetTargetBuffers(a.colorBuffer, screen);
            text.Append(camera.pixelWidth + "x" + camera.pixelHeight + ";");
            camera.SetTargetBuffers(a.colorBuffer, b.depthBuffer);
            text.Append(camera.pixelWidth + "x" + camera.pixelHeight + ";");
            RenderBuffer forged = a.colorBuffer;
            forged.m_BufferPtr = b.colorBuffer.m_BufferPtr;
            camera.SetTargetBuffers(forged, a.depthBuffer);
            text.Append(camera.pixelWidth + "x" + camera.pixelHeight + ";");
            camera.SetTargetBuffers(a.colorBuffer, a.depthBuffer);
            text.Append(camera.pixelWidth + "x" + camera.pixelHeight + ";");
            camera.SetTargetBuffers(screen, screen);
            text.Append(camera.pixelWidth + "x" + camera.pixelHeight);
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            return text.ToString();
        }

        // A destroyed camera raises; null arguments are taken.
        public static string Destroyed()
        {
            Camera camera = NewCamera("Gone");
            Camera other = NewCamera("Other");
            VezerEngine.Object.DestroyImmediate(camera.gameObject);
            other.targetTexture = null;
            other.CopyFrom(camera);
            string text = Try(() => camera.fieldOfView.ToString()) + ";" + Try(() => camera.WorldToScreenPoint(Vector3.zero).ToString()) +
                          ";" + Try(() => { camera.Render(); return "rendered"; }) + ";" + other.RenderToCubemap((Cubemap)null) + ";" +
                          other.RenderToCubemap(new RenderTexture(4, 4, 0));
            VezerEngine.Object.DestroyImmediate(other.gameObject);
            return text;
        }

        // Frustum planes of the identity and the plane-box test.
        public static string Planes()
        {
            StringBuilder text = new StringBuilder();
            foreach (Plane plane in GeometryUtility.CalculateFrustumPlanes(Matrix4x4.identity))
                text.Append(V(plane.normal) + "@" + plane.distance + " ");
            Bounds inside = new Bounds(Vector3.zero, Vector3.one);
            Bounds outside = new Bounds(new Vector3(5f, 0f, 0f), Vector3.one);
            Plane[] planes = GeometryUtility.CalculateFrustumPlanes(Matrix4x4.identity);
            text.Append(";" + GeometryUtility.TestPlanesAABB(planes, inside) + "," + GeometryUtility.TestPlanesAABB(planes, outside) + "," +
                        GeometryUtility.TestPlanesAABB(new Plane[0], outside) + "," + GeometryUtility.TestPlanesAABB(null, outside));
            return text.ToString();
        }

        // The extraction into an array shorter than six, through the internal call itself.
        public static string ShortPlanes(int length)
        {
            Type utility = typeof(GeometryUtility);
            System.Reflection.MethodInfo method = utility.GetMethod("INTERNAL_CALL_Internal_ExtractPlanes",
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            Plane[] planes = length < 0 ? null : new Plane[length];
            object[] args = new object[] { planes, Matrix4x4.identity };
            try
            {
                method.Invoke(null, args);
                return "written";
            }
            catch (System.Reflection.TargetInvocationException e)
            {
                return e.InnerException.GetType().FullName + "|" + e.InnerException.Message;
            }
        }

        // Gizmos accept everything and keep nothing.
        public static string GizmoValues()
        {
            Gizmos.color = Color.red;
            Matrix4x4 m = Matrix4x4.identity;
            m[0, 0] = 4f;
            Gizmos.matrix = m;
            Gizmos.DrawLine(Vector3.zero, Vector3.one);
            Gizmos.DrawRay(new Ray(Vector3.zero, Vector3.up));
            Gizmos.DrawIcon(Vector3.zero, "icon");
            Gizmos.DrawGUITexture(new Rect(0f, 0f, 1f, 1f), null);
            Gizmos.DrawFrustum(Vector3.zero, 60f, 10f, 1f, 1f);
            return Gizmos.color.r + "," + Gizmos.color.g + "," + Gizmos.color.b + "," + Gizmos.color.a + ";" + Gizmos.matrix[0, 0];
        }
    }
}
