using System.Globalization;
using VezerEngine;

// The terrain demo's grass and trees: at Start paints the detail map of the terrain (waving grass
// in the hollows, billboard grass on the slopes, a few vertex-lit stones) and plants 300 trees of
// two prototypes with capsule colliders, then drives the camera along a path toward the forest and
// back, over and over, so trees come from billboards through the cross-fade to meshes and return. A ball dropped
// over one tree lands on its capsule; its height above the ground when it first stops is logged.
public class TerrainDemoForest : MonoBehaviour
{
    public Terrain terrain;
    public GameObject pine;
    public GameObject oak;
    public GameObject stone;
    public Texture2D grass;
    public Transform eye;
    public Rigidbody striker;
    public int treeCount = 300;
    public int turnFrame = 80;
    public float speed = 0.6f;

    private int m_StartFrame;
    private Vector3 m_EyeStart;
    private bool m_StrikerFalling;
    private bool m_StrikerLogged;

    private static string F(float value) { return value.ToString("F3", CultureInfo.InvariantCulture); }

    // A repeatable value in 0..1 of an integer.
    private static float Hash(int i)
    {
        uint h = (uint)i * 2654435761u;
        h ^= h >> 13;
        h *= 1274126177u;
        h ^= h >> 16;
        return (h & 0xFFFFFF) / 16777216f;
    }

    void Start()
    {
        m_StartFrame = Time.frameCount;
        m_EyeStart = eye.position;
        TerrainData data = terrain.terrainData;
        PaintDetails(data);
        PlantTrees(data);
        // The collider places its tree capsules only when it builds its shape (a change of the trees
        // alone leaves them), so it is built again over the planted trees.
        TerrainCollider ground = terrain.GetComponent<TerrainCollider>();
        ground.enabled = false;
        ground.enabled = true;
        Debug.Log("TerrainDemo: " + data.treeInstances.Length + " trees of " + data.treePrototypes.Length + " prototypes, details " +
                  data.detailWidth + " x " + data.detailHeight + " in " + data.detailPrototypes.Length + " layers");
    }

    // A grass prototype of the render mode with its tints and size ranges.
    private DetailPrototype Detail(int renderMode, Color healthy, Color dry, float minWidth, float maxWidth, float minHeight, float maxHeight)
    {
        DetailPrototype prototype = new DetailPrototype();
        prototype.prototypeTexture = grass;
        prototype.renderMode = renderMode;
        prototype.healthyColor = healthy;
        prototype.dryColor = dry;
        prototype.minWidth = minWidth;
        prototype.maxWidth = maxWidth;
        prototype.minHeight = minHeight;
        prototype.maxHeight = maxHeight;
        return prototype;
    }

    void PaintDetails(TerrainData data)
    {
        DetailPrototype waving = Detail(2, new Color(0.32f, 0.5f, 0.2f, 1f), new Color(0.45f, 0.45f, 0.2f, 1f), 0.8f, 1.4f, 0.6f, 1.1f);
        DetailPrototype billboard = Detail(0, new Color(0.35f, 0.45f, 0.2f, 1f), new Color(0.5f, 0.45f, 0.25f, 1f), 1f, 2f, 0.5f, 0.9f);
        DetailPrototype defaults = new DetailPrototype();
        DetailPrototype stones = Detail(1, defaults.healthyColor, defaults.dryColor, 0.3f, 0.6f, 0.3f, 0.5f);
        stones.prototypeTexture = null;
        stones.prototype = stone;
        stones.usePrototypeMesh = true;
        data.SetDetailResolution(128, 16);
        data.detailPrototypes = new DetailPrototype[] { waving, billboard, stones };
        data.wavingGrassTint = new Color(0.7f, 0.6f, 0.5f, 1f);
        data.wavingGrassAmount = 0.4f;
        data.wavingGrassSpeed = 0.5f;
        data.wavingGrassStrength = 0.5f;
        int side = data.detailResolution;
        int[,] wavingMap = new int[side, side], billboardMap = new int[side, side], stoneMap = new int[side, side];
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                float u = (x + 0.5f) / side, v = (y + 0.5f) / side;
                float steep = data.GetSteepness(u, v);
                if (steep < 18f)
                    wavingMap[y, x] = 1;
                else if (steep < 35f)
                    billboardMap[y, x] = 1;
                if (Hash(x + y * side) < 0.02f)
                    stoneMap[y, x] = 1;
            }
        data.SetDetailLayer(0, 0, 0, wavingMap);
        data.SetDetailLayer(0, 0, 1, billboardMap);
        data.SetDetailLayer(0, 0, 2, stoneMap);
    }

    void PlantTrees(TerrainData data)
    {
        TreePrototype pines = new TreePrototype();
        pines.prefab = pine;
        pines.bendFactor = 0.6f;
        TreePrototype oaks = new TreePrototype();
        oaks.prefab = oak;
        oaks.bendFactor = 0.3f;
        data.treePrototypes = new TreePrototype[] { pines, oaks };
        Vector3 size = data.size;
        TreeInstance[] trees = new TreeInstance[treeCount];
        // The first tree stands where the striker falls; the others avoid the rolling ball's hill.
        Vector3 target = striker.position;
        int planted = 0;
        for (int i = 0; planted < treeCount; ++i)
        {
            float u = planted == 0 ? target.x / size.x : 0.02f + 0.96f * Hash(2 * i);
            float v = planted == 0 ? target.z / size.z : 0.3f + 0.68f * Hash(2 * i + 1);
            if (planted > 0 && u > 0.25f && u < 0.6f && v > 0.3f && v < 0.65f)
                continue;
            TreeInstance tree = new TreeInstance();
            tree.position = new Vector3(u, data.GetInterpolatedHeight(u, v) / size.y, v);
            tree.prototypeIndex = planted % 3 == 0 ? 1 : 0;
            float grow = 0.8f + 0.4f * Hash(7 * i + 3);
            tree.widthScale = (tree.prototypeIndex == 0 ? 2f : 5f) * grow;
            tree.heightScale = (tree.prototypeIndex == 0 ? 6f : 4f) * grow;
            tree.color = Color.white;
            tree.lightmapColor = Color.white;
            trees[planted++] = tree;
        }
        data.treeInstances = trees;
    }

    void Update()
    {
        int frame = Time.frameCount - m_StartFrame;
        // Out to the forest and back, again and again.
        int leg = frame % (2 * turnFrame);
        float along = speed * (leg <= turnFrame ? leg : 2 * turnFrame - leg);
        eye.position = m_EyeStart + new Vector3(-0.3f * along, -0.1f * along, along);

        float fall = striker.velocity.y;
        if (fall < -3f)
            m_StrikerFalling = true;
        else if (m_StrikerFalling && !m_StrikerLogged && fall > -1f)
        {
            m_StrikerLogged = true;
            Vector3 p = striker.position;
            Debug.Log("TerrainDemo: striker stopped at frame " + frame + ", " + F(p.y - terrain.SampleHeight(p)) + " above the ground");
        }
    }
}
