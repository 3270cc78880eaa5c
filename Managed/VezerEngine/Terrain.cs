using System;
using System.Collections.Generic;

namespace VezerEngine
{
    [Flags]
    public enum TerrainRenderParts
    {
        Heightmap = 1,
        Trees = 2,
        Details = 4,
        All = 7,
    }

    // What changed in a terrain data; the data sends these with "OnTerrainChanged" to its users.
    [Flags]
    public enum TerrainChangedFlags
    {
        HeightmapChanged = 1,
        TreesChanged = 2,
        HeightmapDelayed = 4,
        FlushRenderers = 8,
        DetailsDirty = 16,
        DataDestroyed = 256,
    }

    // The terrain component: draw settings of one terrain data, the list of active terrains, and per
    // camera a set of the three engine renderers. The engine calls CullAllTerrains from every
    // camera's culling and CullAllTerrainsShadowCaster from shadow rendering; all per-frame terrain
    // work happens there. Main thread.
    public sealed class Terrain : MonoBehaviour
    {
        // The three renderers of one camera, owned by the set: dropping a set disposes them.
        internal class TerrainCameraRenderers
        {
            public Camera camera;
            public TerrainRenderer terrainRenderer;
            public TreeRenderer treeRenderer;
            public DetailRenderer detailRenderer;
            public int lastUsedFrame;

            public void Release()
            {
                treeRenderer.Cleanup();
                terrainRenderer.Dispose();
                detailRenderer.Dispose();
            }
        }

        // A set not asked for during more frames than this is dropped.
        private const int kMaxUnusedFrames = 100;

        // Saved with the scene, in this order.
        [SerializeField] private TerrainData m_TerrainData;
        [SerializeField] private Material m_MaterialTemplate;
        [SerializeField] private float m_TreeDistance = 5000f;
        [SerializeField] private float m_TreeBillboardDistance = 50f;
        [SerializeField] private float m_TreeCrossFadeLength = 5f;
        [SerializeField] private int m_MaxMeshTrees = 50;
        [SerializeField] private float m_DetailDistance = 80f;
        [SerializeField] private float m_DetailDensity = 1f;
        [SerializeField] private float m_PixelError = 5f;
        [SerializeField] private float m_BaseMapDistance = 1000f;
        [SerializeField] private int m_MaxLOD;
        [SerializeField] private bool m_CastShadows = true;
        [SerializeField] private int m_LightmapIndex = -1;
        [SerializeField] private int m_LightmapSize = 1024;
        [SerializeField] private bool m_DrawTreesAndDetails = true;
        [SerializeField] private TerrainRenderParts m_RenderParts = TerrainRenderParts.All;

        private Terrain m_LeftNeighbor;
        private Terrain m_RightNeighbor;
        private Terrain m_BottomNeighbor;
        private Terrain m_TopNeighbor;
        private List<TerrainCameraRenderers> m_Renderers = new List<TerrainCameraRenderers>();
        private Vector3 m_LastPosition = Vector3.zero;
        private int m_PendingChanges;

        private static Terrain s_ActiveTerrain;
        private static readonly List<Terrain> s_ActiveTerrains = new List<Terrain>();
        private static readonly List<Terrain> s_CulledTerrains = new List<Terrain>();

        public static Terrain activeTerrain { get { return s_ActiveTerrain; } }

        // The frame each renderer set was last asked for, in list order.
        internal int[] rendererFrames { get { return m_Renderers.ConvertAll(set => set.lastUsedFrame).ToArray(); } }

        public TerrainData terrainData { get { return m_TerrainData; } set { m_TerrainData = value; } }
        public float treeDistance { get { return m_TreeDistance; } set { m_TreeDistance = value; } }
        public float treeBillboardDistance { get { return m_TreeBillboardDistance; } set { m_TreeBillboardDistance = value; } }
        public float treeCrossFadeLength { get { return m_TreeCrossFadeLength; } set { m_TreeCrossFadeLength = value; } }
        public int maxMeshTrees { get { return m_MaxMeshTrees; } set { m_MaxMeshTrees = value; } }
        public float detailDistance { get { return m_DetailDistance; } set { m_DetailDistance = value; } }
        public float pixelError { get { return m_PixelError; } set { m_PixelError = value; } }
        public int maxLOD { get { return m_MaxLOD; } set { m_MaxLOD = value; } }
        public float baseMapDistance { get { return m_BaseMapDistance; } set { m_BaseMapDistance = value; } }
        public float baseMapStartDistance { get { return m_BaseMapDistance; } set { m_BaseMapDistance = value; } }
        public bool castShadows { get { return m_CastShadows; } set { m_CastShadows = value; } }
        public bool drawTreesAndDetails { get { return m_DrawTreesAndDetails; } set { m_DrawTreesAndDetails = value; } }
        public Material materialTemplate { get { return m_MaterialTemplate; } set { m_MaterialTemplate = value; } }
        public TerrainRenderParts renderParts { get { return m_RenderParts; } set { m_RenderParts = value; } }

        public float detailDensity
        {
            get { return m_DetailDensity; }
            set
            {
                float density = Mathf.Clamp(value, 0f, 1f);
                bool changed = density != m_DetailDensity;
                m_DetailDensity = density;
                if (changed)
                    foreach (TerrainCameraRenderers set in m_Renderers)
                        set.detailRenderer.ReloadAllDetails();
            }
        }

        public int lightmapIndex
        {
            get { return m_LightmapIndex; }
            set { SetLightmapIndex(value); }
        }

        public int lightmapSize
        {
            get { return m_LightmapSize; }
            set
            {
                m_LightmapSize = value > 0 ? value : 1;
                foreach (TerrainCameraRenderers set in m_Renderers)
                    set.terrainRenderer.SetLightmapSize(value);
            }
        }

        private void SetLightmapIndex(int value)
        {
            m_LightmapIndex = value;
            foreach (TerrainCameraRenderers set in m_Renderers)
            {
                set.terrainRenderer.lightmapIndex = value;
                set.treeRenderer.lightmapIndex = value;
                set.detailRenderer.lightmapIndex = value;
            }
        }

        // The height over the terrain's origin below the world point (the terrain's own height is
        // not added).
        public float SampleHeight(Vector3 worldPosition)
        {
            Vector3 local = worldPosition - transform.position;
            Vector3 size = m_TerrainData.size;
            return m_TerrainData.GetInterpolatedHeight(local.x / size.x, local.z / size.z);
        }

        public static GameObject CreateTerrainObject(TerrainData data)
        {
            GameObject go = new GameObject("Terrain", typeof(Terrain), typeof(TerrainCollider));
            go.isStatic = true;
            Terrain terrain = go.GetComponent(typeof(Terrain)) as Terrain;
            TerrainCollider collider = go.GetComponent(typeof(TerrainCollider)) as TerrainCollider;
            collider.terrainData = data;
            terrain.terrainData = data;
            terrain.OnEnable();
            return go;
        }

        // Taken at the next culling step.
        public void SetNeighbors(Terrain left, Terrain top, Terrain right, Terrain bottom)
        {
            m_LeftNeighbor = left;
            m_TopNeighbor = top;
            m_RightNeighbor = right;
            m_BottomNeighbor = bottom;
        }

        public void AddTreeInstance(TreeInstance instance)
        {
            bool hadTrees = m_TerrainData.HasTreeInstances();
            m_TerrainData.AddTree(instance);
            foreach (TerrainCameraRenderers set in m_Renderers)
            {
                if (hadTrees)
                {
                    set.treeRenderer.InjectTree(ref instance);
                }
                else
                {
                    // The first tree of a terrain needs a fresh renderer.
                    set.treeRenderer.Cleanup();
                    set.treeRenderer = new TreeRenderer(m_TerrainData, transform.position, m_LightmapIndex);
                }
            }
        }

        public void RemoveTrees(Vector2 position, float radius, int prototypeIndex)
        {
            if (m_TerrainData.RemoveTrees(position, radius, prototypeIndex) == 0)
                return;
            Vector3 at = new Vector3(position.x, position.y, 0f);
            foreach (TerrainCameraRenderers set in m_Renderers)
                set.treeRenderer.RemoveTrees(at, radius, prototypeIndex);
        }

        public void ApplyDelayedHeightmapChanges()
        {
            int[] changed = m_TerrainData.ComputeDelayedLod();
            if (changed.Length == 0)
                return;
            m_TerrainData.RecalculateTreePositions();
            foreach (TerrainCameraRenderers set in m_Renderers)
            {
                set.terrainRenderer.ReloadPrecomputedError();
                set.terrainRenderer.ReloadBounds();
                set.detailRenderer.ReloadAllDetails();
            }
        }

        public void Flush()
        {
            foreach (TerrainCameraRenderers set in m_Renderers)
                set.Release();
            m_Renderers = new List<TerrainCameraRenderers>();
        }

        public static void SetLightmapIndexOfAll(int index)
        {
            foreach (Terrain terrain in s_ActiveTerrains)
                terrain.SetLightmapIndex(index);
        }

        // Sent by the scene loader when lightmaps are appended; the renderers are not told.
        private void ShiftLightmapIndex(int offset) { m_LightmapIndex += offset; }

        public static void ReconnectUsers()
        {
            foreach (Terrain terrain in s_ActiveTerrains.ToArray())
            {
                if (terrain.m_TerrainData == null)
                {
                    terrain.OnDisable();
                }
                else if (!terrain.m_TerrainData.HasUser(terrain.gameObject))
                {
                    terrain.OnDisable();
                    terrain.OnEnable();
                }
            }
        }

        private bool IsOnLayer(int cullingMask) { return (cullingMask & (1 << (gameObject.layer % 32))) != 0; }

        private void RemoveStaleRenderers()
        {
            int frame = Time.renderedFrameCount;
            for (int i = m_Renderers.Count - 1; i >= 0; --i)
            {
                TerrainCameraRenderers set = m_Renderers[i];
                int age = frame - set.lastUsedFrame;
                if (age > kMaxUnusedFrames || age < 0 || set.camera == null)
                {
                    set.Release();
                    m_Renderers.RemoveAt(i);
                }
            }
        }

        private void ApplyPendingChanges()
        {
            int flags = m_PendingChanges;
            bool reloadTrees = (flags & ((int)TerrainChangedFlags.HeightmapChanged | (int)TerrainChangedFlags.TreesChanged)) != 0;
            bool reloadDetails = (flags & (int)TerrainChangedFlags.HeightmapChanged) != 0;
            if ((flags & (int)TerrainChangedFlags.HeightmapDelayed) != 0)
                foreach (TerrainCameraRenderers set in m_Renderers)
                    set.terrainRenderer.ReloadPrecomputedError();
            if (reloadTrees)
                foreach (TerrainCameraRenderers set in m_Renderers)
                    set.treeRenderer.ReloadTrees();
            if (reloadDetails)
                foreach (TerrainCameraRenderers set in m_Renderers)
                    set.detailRenderer.ReloadAllDetails();
            if ((flags & (int)TerrainChangedFlags.HeightmapChanged) != 0)
                foreach (TerrainCameraRenderers set in m_Renderers)
                    set.terrainRenderer.ReloadAll();
            m_PendingChanges = 0;
        }

        // The set of the current camera, made when there is none; null when the camera does not see
        // the terrain or there is no data.
        private TerrainCameraRenderers GetCurrentRenderers()
        {
            Camera camera = Camera.current;
            if (camera == null || (camera.cullingMask & (1 << (gameObject.layer % 32))) == 0 || !camera.IsFiltered(gameObject))
                return null;
            int frame = Time.renderedFrameCount;
            foreach (TerrainCameraRenderers set in m_Renderers)
            {
                if (set.camera != camera)
                    continue;
                if (set.terrainRenderer.terrainData != null)
                {
                    set.lastUsedFrame = frame;
                    return set;
                }
                Flush();
                break;
            }
            if (m_TerrainData == null)
                return null;
            Vector3 position = transform.position;
            TerrainCameraRenderers made = new TerrainCameraRenderers();
            made.camera = camera;
            made.terrainRenderer = new TerrainRenderer(gameObject.GetInstanceID(), m_TerrainData, position, m_LightmapIndex);
            made.terrainRenderer.SetLightmapSize(m_LightmapSize);
            made.treeRenderer = new TreeRenderer(m_TerrainData, position, m_LightmapIndex);
            made.detailRenderer = new DetailRenderer(m_TerrainData, position, m_LightmapIndex);
            made.lastUsedFrame = frame;
            m_Renderers.Add(made);
            return made;
        }

        // The terrain renderer of the current camera, never made here.
        private TerrainRenderer GetCurrentTerrainRenderer()
        {
            Camera camera = Camera.current;
            if (camera == null || (camera.cullingMask & (1 << (gameObject.layer % 32))) == 0)
                return null;
            foreach (TerrainCameraRenderers set in m_Renderers)
                if (set.camera == camera)
                    return set.terrainRenderer;
            return null;
        }

        private static TerrainRenderer NeighborRenderer(Terrain neighbor) { return neighbor != null ? neighbor.GetCurrentTerrainRenderer() : null; }

        private bool DrawsHeightmap { get { return (m_RenderParts & TerrainRenderParts.Heightmap) != 0; } }

        // Invoked by the engine from every camera's culling, before the scene's renderers are culled.
        private static void CullAllTerrains(int cullingMask)
        {
            s_CulledTerrains.Clear();
            int count = s_ActiveTerrains.Count;
            for (int i = 0; i < count; ++i)
            {
                Terrain terrain = s_ActiveTerrains[i];
                if (!terrain.IsOnLayer(cullingMask))
                    continue;
                s_CulledTerrains.Add(terrain);
                Vector3 position = terrain.transform.position;
                if (position != terrain.m_LastPosition)
                {
                    terrain.m_LastPosition = position;
                    terrain.Flush();
                }
                terrain.RemoveStaleRenderers();
                terrain.ApplyPendingChanges();
                TerrainCameraRenderers set = terrain.GetCurrentRenderers();
                if (set == null)
                    continue;
                terrain.m_TerrainData.RecalculateBasemapIfDirty();
                if (terrain.DrawsHeightmap)
                {
                    float baseMapDistance = terrain.m_RenderParts == TerrainRenderParts.Heightmap ? float.PositiveInfinity : terrain.m_BaseMapDistance;
                    set.terrainRenderer.RenderStep1(set.camera, terrain.m_MaxLOD, terrain.m_PixelError, baseMapDistance);
                }
            }

            foreach (Terrain terrain in s_CulledTerrains)
            {
                TerrainRenderer renderer = terrain.GetCurrentTerrainRenderer();
                if (renderer == null || !terrain.DrawsHeightmap)
                    continue;
                renderer.SetNeighbors(NeighborRenderer(terrain.m_LeftNeighbor), NeighborRenderer(terrain.m_TopNeighbor),
                                      NeighborRenderer(terrain.m_RightNeighbor), NeighborRenderer(terrain.m_BottomNeighbor));
            }

            foreach (Terrain terrain in s_CulledTerrains)
            {
                TerrainRenderer renderer = terrain.GetCurrentTerrainRenderer();
                if (renderer != null && terrain.DrawsHeightmap)
                    renderer.RenderStep2();
            }

            foreach (Terrain terrain in s_CulledTerrains)
            {
                TerrainCameraRenderers set = terrain.GetCurrentRenderers();
                if (set == null)
                    continue;
                int layer = terrain.gameObject.layer;
                Light[] lights = Light.GetLights(LightType.Directional, layer);
                if (terrain.DrawsHeightmap)
                    set.terrainRenderer.RenderStep3(set.camera, layer, terrain.m_CastShadows, terrain.m_MaterialTemplate);
                if ((terrain.m_RenderParts & TerrainRenderParts.Details) != 0 && terrain.m_DrawTreesAndDetails && terrain.m_DetailDistance > 0.001f)
                    set.detailRenderer.Render(set.camera, terrain.m_DetailDistance, layer, terrain.m_DetailDensity);
                if ((terrain.m_RenderParts & TerrainRenderParts.Trees) != 0 && terrain.m_DrawTreesAndDetails && terrain.m_TreeDistance > 0.001f)
                    set.treeRenderer.Render(set.camera, lights, terrain.m_TreeBillboardDistance, terrain.m_TreeDistance, terrain.m_TreeCrossFadeLength,
                                            terrain.m_MaxMeshTrees, layer);
            }
        }

        // Invoked by the engine for every shadow-casting light.
        private static void CullAllTerrainsShadowCaster(Light light)
        {
            foreach (Terrain terrain in s_ActiveTerrains)
            {
                TerrainCameraRenderers set = terrain.GetCurrentRenderers();
                if (set == null || (terrain.m_RenderParts & TerrainRenderParts.Trees) == 0 || !terrain.m_DrawTreesAndDetails || terrain.m_TreeDistance <= 0.001f)
                    continue;
                set.treeRenderer.RenderShadowCasters(light, set.camera, Mathf.Min(terrain.m_TreeBillboardDistance, terrain.m_TreeDistance), terrain.m_MaxMeshTrees,
                                                     terrain.gameObject.layer);
            }
        }

        private void OnEnable()
        {
            if (m_TerrainData != null)
                m_TerrainData.AddUser(gameObject);
            s_ActiveTerrain = this;
            if (!s_ActiveTerrains.Contains(this))
                s_ActiveTerrains.Add(this);
        }

        private void OnDisable()
        {
            s_ActiveTerrains.Remove(this);
            if (s_ActiveTerrain == this)
                s_ActiveTerrain = null;
            if (m_TerrainData != null)
                m_TerrainData.RemoveUser(gameObject);
            Flush();
        }

        private void OnTerrainChanged(TerrainChangedFlags flags)
        {
            if ((flags & TerrainChangedFlags.DetailsDirty) != 0)
                foreach (TerrainCameraRenderers set in m_Renderers)
                    set.detailRenderer.ReloadDirtyDetails();
            if ((flags & TerrainChangedFlags.FlushRenderers) != 0)
                Flush();
            else
                m_PendingChanges |= (int)flags;
        }
    }
}
