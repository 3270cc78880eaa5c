using VezerEngine;

// Builds a mesh at run time through the Mesh API: a star-shaped prism with texture coordinates and
// normals recalculated from its triangles, drawn with a material of the data's resources.
public class RuntimeMeshBuilder : MonoBehaviour
{
    public int points = 5;
    public float outerRadius = 0.8f;
    public float innerRadius = 0.35f;
    public float depth = 0.3f;
    public string materialPath = "Materials/Stone";

    // The most points a star is built with (its vertices stay within 16-bit indices); a count
    // outside 3 to this (damaged data) builds nothing, so the loops below stay short.
    const int kMostPoints = 1024;

    void Start()
    {
        if (points < 3 || points > kMostPoints)
        {
            Debug.LogError("RuntimeMeshBuilder: " + points + " points is outside 3 to " + kMostPoints + "; no star is built");
            return;
        }
        int rim = points * 2;
        Vector3[] vertices = new Vector3[rim * 2 + 2];
        Vector2[] uv = new Vector2[vertices.Length];
        for (int side = 0; side < 2; ++side)
        {
            float z = side == 0 ? -depth * 0.5f : depth * 0.5f;
            int first = side * (rim + 1);
            vertices[first] = new Vector3(0f, 0f, z);
            uv[first] = new Vector2(0.5f, 0.5f);
            for (int i = 0; i < rim; ++i)
            {
                float angle = (float)System.Math.PI * 2f * i / rim;
                float radius = i % 2 == 0 ? outerRadius : innerRadius;
                vertices[first + 1 + i] = new Vector3(Mathf.Sin(angle) * radius, Mathf.Cos(angle) * radius, z);
                uv[first + 1 + i] = new Vector2(0.5f + Mathf.Sin(angle) * 0.5f, 0.5f + Mathf.Cos(angle) * 0.5f);
            }
        }
        // Both faces as fans round their centres, then the rim's sides.
        int[] triangles = new int[rim * 3 * 2 + rim * 6];
        int t = 0;
        for (int i = 0; i < rim; ++i)
        {
            int next = (i + 1) % rim;
            triangles[t++] = 0; triangles[t++] = 1 + i; triangles[t++] = 1 + next;
            int back = rim + 1;
            triangles[t++] = back; triangles[t++] = back + 1 + next; triangles[t++] = back + 1 + i;
            triangles[t++] = 1 + i; triangles[t++] = back + 1 + i; triangles[t++] = back + 1 + next;
            triangles[t++] = 1 + i; triangles[t++] = back + 1 + next; triangles[t++] = 1 + next;
        }

        Mesh mesh = new Mesh();
        mesh.name = "Runtime Star";
        mesh.vertices = vertices;
        mesh.uv = uv;
        mesh.triangles = triangles;
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();

        gameObject.AddComponent<MeshFilter>().sharedMesh = mesh;
        MeshRenderer meshRenderer = gameObject.AddComponent<MeshRenderer>();
        meshRenderer.sharedMaterial = Resources.Load(materialPath, typeof(Material)) as Material;
        Debug.Log("RuntimeMeshBuilder: built " + mesh.name + " of " + mesh.vertexCount + " vertices and " + mesh.triangles.Length / 3 +
                  " triangles");
    }
}
