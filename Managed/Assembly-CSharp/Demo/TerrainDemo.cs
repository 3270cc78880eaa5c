using System.Globalization;
using VezerEngine;

// Runs the terrain demo on a fixed clock: links the two terrains, logs what the height map says
// at a point on the hill, raises a small hill with a delayed level-of-detail update at raiseFrame
// and logs the ball's position with the surface height under it at restFrame.
public class TerrainDemo : MonoBehaviour
{
    public int captureFramerate = 30;
    public Terrain terrain;
    public Terrain right;
    public Rigidbody ball;
    public float ballRadius = 0.5f;
    public int raiseFrame = 10;
    public int restFrame = 150;

    private int m_StartFrame;

    private static string F(float value) { return value.ToString("F3", CultureInfo.InvariantCulture); }
    private static string F(Vector3 value) { return "(" + F(value.x) + ", " + F(value.y) + ", " + F(value.z) + ")"; }

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_StartFrame = Time.frameCount;
        terrain.SetNeighbors(null, null, right, null);
        right.SetNeighbors(terrain, null, null, null);
        TerrainData data = terrain.terrainData;
        Vector3 at = new Vector3(48f, 0f, 64f);
        float u = at.x / data.size.x, v = at.z / data.size.z;
        Debug.Log("TerrainDemo: at " + F(at) + " height " + F(terrain.SampleHeight(at)) + " steepness " + F(data.GetSteepness(u, v)) +
                  " normal " + F(data.GetInterpolatedNormal(u, v)));
    }

    void Update()
    {
        int frame = Time.frameCount - m_StartFrame;
        if (frame == raiseFrame)
        {
            TerrainData data = terrain.terrainData;
            // A 9 x 9 sample bump at samples (100..108, 20..28): 0.2 of the height scale at its top.
            float[,] bump = data.GetHeights(100, 20, 9, 9);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x)
                {
                    float d = Mathf.Sqrt((x - 4) * (x - 4) + (y - 4) * (y - 4)) / 4f;
                    bump[y, x] += 0.2f * Mathf.Max(0f, 1f - d * d);
                }
            data.SetHeightsDelayLOD(100, 20, bump);
            terrain.ApplyDelayedHeightmapChanges();
            Vector3 top = new Vector3(104f * data.heightmapScale.x, 0f, 24f * data.heightmapScale.z);
            Debug.Log("TerrainDemo: frame " + frame + " raised a hill, height at " + F(top) + " now " + F(terrain.SampleHeight(top)));
        }
        if (frame == restFrame)
        {
            Vector3 p = ball.position;
            Debug.Log("TerrainDemo: frame " + frame + " ball at " + F(p) + " surface " + F(terrain.SampleHeight(p) + ballRadius));
        }
    }
}
