using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // 500 sprites of one atlas in one panel, and the same 2,000 vertices, texture coordinates and
    // colours with their 3,000 indices written straight into one mesh from a script. Also panels
    // of N 32-pixel sprites on a 640 x 1136 screen, at rest or every one moved each frame, and the
    // moved sprites' vertices written straight into one mesh.
    public static class WidgetSpriteBenchmarks
    {
        public const float ScreenWidth = 640f;
        public const float ScreenHeight = 1136f;
        public const float MovingSize = 32f;
        public const int Sprites = 500;
        private const int Columns = 25;
        private static readonly List<UISprite> s_Sprites = new List<UISprite>();
        private static GameObject s_Root, s_Atlas;
        private static Material s_Material;
        private static Texture2D s_Texture;
        private static Mesh s_Mesh;
        private static Vector3[] s_Vertices;
        private static Vector2[] s_Uvs;
        private static Color[] s_Colours;
        private static int[] s_Indices;
        private static Transform[] s_Moved;

        private static Color Colour(int sprite, int round)
        {
            return new Color((sprite % 7) / 7f, (round % 11) / 11f, 0.5f, 1f);
        }

        // The atlas's material, after the last pair's objects are gone; its instance ID. Its shader
        // does not build without a graphics device, so the material lacks the texture entry that a
        // built atlas material stores: the benchmark program gives it that entry before the atlas is
        // made (PrepareSprites, PrepareScreenOfSprites).
        public static int PrepareAtlasMaterial()
        {
            CleanUp();
            s_Material = new Material(WidgetToolkitSupport.ShaderSource("Toolkit/Benchmark"));
            return s_Material.GetInstanceID();
        }

        // The atlas of one 8 x 8 sprite on the prepared material, with its texture, as every atlas of
        // the game has one; null when the material keeps no texture.
        private static UISpriteSheet MakeAtlas()
        {
            if (s_Material == null)
                return null;
            s_Texture = new Texture2D(8, 8);
            s_Material.mainTexture = s_Texture;
            if (s_Material.mainTexture != s_Texture)
                return null;
            s_Atlas = new GameObject("BenchmarkAtlas");
            var atlas = s_Atlas.AddComponent<UISpriteSheet>();
            atlas.spriteMaterial = s_Material;
            atlas.sprites = new List<UISpriteSheet.Entry> { new UISpriteSheet.Entry { name = "cell", outer = new Rect(0, 0, 8, 8), inner = new Rect(0, 0, 8, 8) } };
            return atlas;
        }

        // The panel of sprites in a 25 x 20 grid, each 10 x 10 units, on the prepared material; ""
        // when ready.
        public static string PrepareSprites()
        {
            UISpriteSheet atlas = MakeAtlas();
            if (atlas == null)
                return "the atlas material keeps no texture";
            s_Root = new GameObject("BenchmarkUI");
            for (int i = 0; i < Sprites; ++i)
            {
                var go = new GameObject("Cell" + i);
                go.transform.parent = s_Root.transform;
                go.transform.localPosition = new Vector3((i % Columns) * 12f, (i / Columns) * 12f, 0f);
                go.transform.localScale = new Vector3(10f, 10f, 1f);
                UISprite sprite = go.AddComponent<UISprite>();
                sprite.SetSpriteName("cell");
                sprite.SetAtlas(atlas);
                s_Sprites.Add(sprite);
            }
            return s_Root.GetComponent<UIWidgetPanel>() != null ? "" : "no panel was made";
        }

        // Every sprite takes a new colour; the next frame's panel rebuilds the batch.
        public static int Recolour(int round)
        {
            for (int i = 0; i < s_Sprites.Count; ++i)
                s_Sprites[i].SetColor(Colour(i, round));
            return s_Sprites.Count;
        }

        // The vertices of the panel's one drawer (0 without one).
        public static int DrawnVertices()
        {
            UIWidgetPanel panel = s_Root != null ? s_Root.GetComponent<UIWidgetPanel>() : null;
            if (panel == null || panel.GetDrawers().Count != 1 || panel.GetDrawers()[0].GetMesh() == null)
                return 0;
            return panel.GetDrawers()[0].GetMesh().vertexCount;
        }

        // A panel of n 32-pixel sprites of one atlas spread over the screen, on the prepared
        // material; "" when ready.
        public static string PrepareScreenOfSprites(int n)
        {
            UISpriteSheet atlas = MakeAtlas();
            if (atlas == null)
                return "the atlas material keeps no texture";
            s_Root = new GameObject("BenchmarkUI");
            s_Moved = new Transform[n];
            for (int i = 0; i < n; ++i)
            {
                var go = new GameObject("Cell" + i);
                go.transform.parent = s_Root.transform;
                go.transform.localPosition = MovedPosition(i, 0);
                go.transform.localScale = new Vector3(MovingSize, MovingSize, 1f);
                UISprite sprite = go.AddComponent<UISprite>();
                sprite.SetSpriteName("cell");
                sprite.SetAtlas(atlas);
                s_Sprites.Add(sprite);
                s_Moved[i] = go.transform;
            }
            return s_Root.GetComponent<UIWidgetPanel>() != null ? "" : "no panel was made";
        }

        // Where sprite i stands in a round: each sprite drifts on its own line across the screen.
        private static Vector3 MovedPosition(int i, int round)
        {
            float x = ((i * 37 + round * 3) % 608) - 304f;
            float y = ((i * 53 + round * 2) % 1104) - 552f;
            return new Vector3(x, y, 0f);
        }

        // Every sprite moves to its place of the round; the next frame's panel rebuilds the batch.
        public static int Move(int round)
        {
            for (int i = 0; i < s_Moved.Length; ++i)
                s_Moved[i].localPosition = MovedPosition(i, round);
            return s_Moved.Length;
        }

        // The mesh, its texture coordinates, colours and indices for n moving sprites, with n
        // transforms that the anchor moves as the sprites' are moved.
        public static string PrepareMovingMesh(int n)
        {
            CleanUp();
            s_Root = new GameObject("BenchmarkMovers");
            s_Moved = new Transform[n];
            for (int i = 0; i < n; ++i)
            {
                var go = new GameObject("Mover" + i);
                go.transform.parent = s_Root.transform;
                s_Moved[i] = go.transform;
            }
            s_Mesh = new Mesh();
            s_Vertices = new Vector3[n * 4];
            s_Uvs = new Vector2[n * 4];
            s_Colours = new Color[n * 4];
            s_Indices = new int[n * 6];
            for (int i = 0; i < n; ++i)
            {
                s_Uvs[i * 4] = new Vector2(1f, 1f);
                s_Uvs[i * 4 + 1] = new Vector2(1f, 0f);
                s_Uvs[i * 4 + 2] = new Vector2(0f, 0f);
                s_Uvs[i * 4 + 3] = new Vector2(0f, 1f);
                for (int k = 0; k < 4; ++k)
                    s_Colours[i * 4 + k] = Color.white;
                int v = i * 4;
                s_Indices[i * 6] = v;
                s_Indices[i * 6 + 1] = v + 1;
                s_Indices[i * 6 + 2] = v + 2;
                s_Indices[i * 6 + 3] = v + 2;
                s_Indices[i * 6 + 4] = v + 3;
                s_Indices[i * 6 + 5] = v;
            }
            return "";
        }

        // The same moves as Move, and the moved quads written with the rest into the mesh.
        public static int WriteMovingMesh(int round)
        {
            const float h = MovingSize * 0.5f;
            for (int i = 0; i < s_Moved.Length; ++i)
            {
                Vector3 p = MovedPosition(i, round);
                s_Moved[i].localPosition = p;
                s_Vertices[i * 4] = new Vector3(p.x + h, p.y + h, 0f);
                s_Vertices[i * 4 + 1] = new Vector3(p.x + h, p.y - h, 0f);
                s_Vertices[i * 4 + 2] = new Vector3(p.x - h, p.y - h, 0f);
                s_Vertices[i * 4 + 3] = new Vector3(p.x - h, p.y + h, 0f);
            }
            s_Mesh.Clear();
            s_Mesh.vertices = s_Vertices;
            s_Mesh.uv = s_Uvs;
            s_Mesh.colors = s_Colours;
            s_Mesh.triangles = s_Indices;
            s_Mesh.RecalculateBounds();
            return s_Mesh.vertexCount;
        }

        public static string PrepareMesh()
        {
            CleanUp();
            s_Mesh = new Mesh();
            s_Vertices = new Vector3[Sprites * 4];
            s_Uvs = new Vector2[Sprites * 4];
            s_Colours = new Color[Sprites * 4];
            s_Indices = new int[Sprites * 6];
            for (int i = 0; i < Sprites; ++i)
            {
                float x = (i % Columns) * 12f, y = (i / Columns) * 12f;
                s_Vertices[i * 4] = new Vector3(x + 5f, y + 5f, 0f);
                s_Vertices[i * 4 + 1] = new Vector3(x + 5f, y - 5f, 0f);
                s_Vertices[i * 4 + 2] = new Vector3(x - 5f, y - 5f, 0f);
                s_Vertices[i * 4 + 3] = new Vector3(x - 5f, y + 5f, 0f);
                s_Uvs[i * 4] = new Vector2(1f, 1f);
                s_Uvs[i * 4 + 1] = new Vector2(1f, 0f);
                s_Uvs[i * 4 + 2] = new Vector2(0f, 0f);
                s_Uvs[i * 4 + 3] = new Vector2(0f, 1f);
                int v = i * 4;
                s_Indices[i * 6] = v;
                s_Indices[i * 6 + 1] = v + 1;
                s_Indices[i * 6 + 2] = v + 2;
                s_Indices[i * 6 + 3] = v + 2;
                s_Indices[i * 6 + 4] = v + 3;
                s_Indices[i * 6 + 5] = v;
            }
            return "";
        }

        // The same colours as Recolour, written with the geometry into the mesh.
        public static int WriteMesh(int round)
        {
            for (int i = 0; i < Sprites; ++i)
            {
                Color c = Colour(i, round);
                for (int k = 0; k < 4; ++k)
                    s_Colours[i * 4 + k] = c;
            }
            s_Mesh.Clear();
            s_Mesh.vertices = s_Vertices;
            s_Mesh.uv = s_Uvs;
            s_Mesh.colors = s_Colours;
            s_Mesh.triangles = s_Indices;
            s_Mesh.RecalculateBounds();
            return s_Mesh.vertexCount;
        }

        public static string CleanUp()
        {
            s_Sprites.Clear();
            s_Moved = null;
            foreach (Object o in new Object[] { s_Root, s_Atlas, s_Mesh, s_Material, s_Texture })
                if (o != null)
                    Object.DestroyImmediate(o);
            s_Root = s_Atlas = null;
            s_Mesh = null;
            s_Material = null;
            s_Texture = null;
            foreach (Object o in Object.FindObjectsOfType(typeof(UIBatchDrawer)))
                Object.DestroyImmediate(((UIBatchDrawer)o).gameObject);
            return "";
        }
    }
}
