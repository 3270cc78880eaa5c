using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // The terrain component and its renderer wrappers as scripts and cameras drive them; answers are
    // values or "exception type|message", groups joined with ";".
    public static class TerrainCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static TerrainData FlatData(float height)
        {
            TerrainData data = new TerrainData();
            data.size = new Vector3(32, 10, 32);
            float[,] heights = new float[data.heightmapHeight, data.heightmapWidth];
            for (int y = 0; y < heights.GetLength(0); ++y)
                for (int x = 0; x < heights.GetLength(1); ++x)
                    heights[y, x] = height;
            data.SetHeights(0, 0, heights);
            return data;
        }

        private static string Frames(Terrain terrain) { return string.Join("/", Array.ConvertAll(terrain.rendererFrames, f => f.ToString())); }

        // The made terrain object, the defaults and the setters' rules, height sampling, trees through
        // the component, the active terrain over disable and enable, and a terrain without data.
        public static string Component()
        {
            TerrainData data = FlatData(0.5f);
            GameObject go = Terrain.CreateTerrainObject(data);
            go.transform.position = new Vector3(100, 3, 0);
            Terrain terrain = go.GetComponent(typeof(Terrain)) as Terrain;
            TerrainCollider collider = go.GetComponent(typeof(TerrainCollider)) as TerrainCollider;
            StringBuilder text = new StringBuilder();
            text.Append(go.isStatic).Append(',').Append(collider.terrainData == data).Append(',').Append(terrain.terrainData == data).Append(',')
                .Append(Terrain.activeTerrain == terrain).Append(',').Append(data.HasUser(go)).Append(';');
            text.Append(terrain.treeDistance).Append(',').Append(terrain.treeBillboardDistance).Append(',').Append(terrain.treeCrossFadeLength).Append(',')
                .Append(terrain.maxMeshTrees).Append(',').Append(terrain.detailDistance).Append(',').Append(terrain.detailDensity).Append(',')
                .Append(terrain.pixelError).Append(',').Append(terrain.baseMapDistance).Append(',').Append(terrain.maxLOD).Append(',')
                .Append(terrain.castShadows).Append(',').Append(terrain.lightmapIndex).Append(',').Append(terrain.lightmapSize).Append(',')
                .Append(terrain.drawTreesAndDetails).Append(',').Append(terrain.renderParts).Append(';');
            terrain.detailDensity = 1.5f;
            terrain.lightmapSize = 0;
            terrain.baseMapStartDistance = 60f;
            text.Append(terrain.detailDensity).Append(',').Append(terrain.lightmapSize).Append(',').Append(terrain.baseMapDistance).Append(';');
            text.Append(terrain.SampleHeight(new Vector3(116, 50, 16))).Append(';');

            GameObject bush = new GameObject("Bush");
            TreePrototype prototype = new TreePrototype();
            prototype.prefab = bush;
            data.treePrototypes = new TreePrototype[] { prototype };
            TreeInstance tree = new TreeInstance();
            tree.position = new Vector3(0.5f, 0f, 0.5f);
            tree.widthScale = 1f;
            tree.heightScale = 1f;
            terrain.AddTreeInstance(tree);
            terrain.AddTreeInstance(tree);
            text.Append(data.treeInstances.Length).Append(',');
            terrain.RemoveTrees(new Vector2(0.5f, 0.5f), 0.1f, -1);
            text.Append(data.treeInstances.Length).Append(';');

            terrain.enabled = false;
            text.Append(Terrain.activeTerrain == null).Append(',').Append(data.HasUser(go)).Append(',');
            terrain.enabled = true;
            text.Append(Terrain.activeTerrain == terrain).Append(',').Append(data.HasUser(go)).Append(';');

            GameObject empty = new GameObject("Empty", typeof(Terrain));
            Terrain bare = empty.GetComponent(typeof(Terrain)) as Terrain;
            text.Append(Terrain.activeTerrain == bare).Append(',').Append(Try(() => bare.SampleHeight(Vector3.zero).ToString()));
            Object.DestroyImmediate(empty);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(bush);
            Object.DestroyImmediate(data);
            return text.ToString();
        }

        // The tree and detail renderer wrappers: what they require, the lights they take, their
        // lightmap indices, and members used after Cleanup or Dispose.
        public static string Renderers()
        {
            TerrainData data = FlatData(0f);
            GameObject eye = new GameObject("Eye");
            Camera camera = eye.AddComponent<Camera>();
            Light[] lights = new Light[20];
            StringBuilder text = new StringBuilder();
            text.Append(Try(() => new TreeRenderer(null, Vector3.zero, 0).ToString())).Append(',');
            TreeRenderer trees = new TreeRenderer(data, new Vector3(1, 2, 3), 4);
            text.Append(trees.lightmapIndex).Append(',');
            trees.lightmapIndex = 6;
            trees.Render(camera, lights, 50f, 5000f, 5f, 50, 0);
            trees.Render(camera, null, 50f, 5000f, 5f, 50, 0);
            trees.ReloadTrees();
            trees.RemoveTrees(Vector3.zero, 1f, 0);
            trees.InvalidateImposters();
            text.Append(trees.lightmapIndex).Append(',').Append(Try(() => { trees.Render(null, lights, 50f, 5000f, 5f, 50, 0); return "drawn"; })).Append(',');
            text.Append(Try(() => { trees.RenderShadowCasters(null, camera, 50f, 50, 0); return "cast"; })).Append(',');
            trees.Cleanup();
            text.Append(Try(() => trees.lightmapIndex.ToString())).Append(';');

            DetailRenderer details = new DetailRenderer(null, Vector3.zero, -1);
            text.Append(details.lightmapIndex).Append(',');
            details.Render(null, 80f, 0, 1f);
            details.Dispose();
            details = new DetailRenderer(data, Vector3.zero, 3);
            details.Render(camera, 80f, 0, 1f);
            details.ReloadAllDetails();
            details.ReloadDirtyDetails();
            text.Append(details.lightmapIndex).Append(',');
            details.Dispose();
            text.Append(Try(() => details.lightmapIndex.ToString())).Append(',').Append(Try(() => { details.Dispose(); return "again"; }));
            Object.DestroyImmediate(eye);
            Object.DestroyImmediate(data);
            return text.ToString();
        }

        private static Terrain s_Terrain;
        private static Camera s_Near;
        private static Camera s_Far;

        private static Camera LookingDown(string name, float height)
        {
            GameObject holder = new GameObject(name);
            holder.transform.position = new Vector3(16, height, 16);
            holder.transform.rotation = Quaternion.Euler(90, 0, 0);
            return holder.AddComponent<Camera>();
        }

        // Two cameras draw one terrain: one renderer set each, kept while they draw; a camera that
        // does not see the terrain's layer makes none; moving the terrain flushes every set.
        public static string Cameras()
        {
            GameObject go = new GameObject("Ground", typeof(Terrain));
            s_Terrain = go.GetComponent(typeof(Terrain)) as Terrain;
            s_Terrain.terrainData = FlatData(0.25f);
            s_Terrain.enabled = false;
            s_Terrain.enabled = true;
            s_Near = LookingDown("Near", 20f);
            s_Far = LookingDown("Far", 60f);
            StringBuilder text = new StringBuilder();
            s_Near.Render();
            s_Far.Render();
            text.Append(s_Terrain.rendererFrames.Length).Append(',');
            s_Near.Render();
            Camera other = LookingDown("Other", 30f);
            other.cullingMask = 1 << 5;
            other.Render();
            text.Append(s_Terrain.rendererFrames.Length).Append(',');
            go.transform.position = new Vector3(1, 0, 0);
            s_Near.Render();
            text.Append(s_Terrain.rendererFrames.Length).Append(';');
            Object.DestroyImmediate(other.gameObject);
            return text.ToString();
        }

        // One camera draws; the frames of the sets.
        public static string Draw(bool near)
        {
            (near ? s_Near : s_Far).Render();
            return Frames(s_Terrain);
        }

        // A change of the data's tree prototypes drops every set at once; then everything goes.
        public static string FlushAndEnd()
        {
            s_Terrain.terrainData.treePrototypes = new TreePrototype[0];
            string count = s_Terrain.rendererFrames.Length.ToString();
            TerrainData data = s_Terrain.terrainData;
            Object.DestroyImmediate(s_Terrain.gameObject);
            Object.DestroyImmediate(s_Near.gameObject);
            Object.DestroyImmediate(s_Far.gameObject);
            Object.DestroyImmediate(data);
            return count;
        }
    }
}
