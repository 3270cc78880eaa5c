using VezerEngine;

// Builds a scene at run time: a camera at the origin looking along +z, and in front of it a quad
// mesh (vertices, colours, triangles) drawn with a material made from shader source and given the
// colour of the public fields.
public class RuntimeMeshDemo : MonoBehaviour
{
    public float red = 1f;
    public float green = 0.5f;
    public float blue = 0f;

    private const string ShaderSource =
        "Shader \"Demo/Flat Colour\" {\n" +
        "Properties { _Color (\"Main Color\", Color) = (1,1,1,1) }\n" +
        "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Cull Off Color [_Color] } }\n" +
        "}\n";

    void Start()
    {
        GameObject cameraObject = new GameObject("Runtime Camera");
        cameraObject.AddComponent<Camera>();

        Mesh mesh = new Mesh();
        mesh.name = "Runtime Quad";
        mesh.vertices = new[] { new Vector3(-1, -1, 5), new Vector3(1, -1, 5), new Vector3(1, 1, 5), new Vector3(-1, 1, 5) };
        Color32 white = new Color32(255, 255, 255, 255);
        mesh.colors32 = new[] { white, white, white, white };
        mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };

        Material material = new Material(ShaderSource);
        material.color = new Color(red, green, blue, 1f);

        GameObject quad = new GameObject("Runtime Quad");
        quad.AddComponent<MeshFilter>().sharedMesh = mesh;
        quad.AddComponent<MeshRenderer>().sharedMaterial = material;
        Debug.Log("RuntimeMeshDemo: " + mesh.vertexCount + " vertices, " + mesh.triangles.Length / 3 + " triangles, shader " +
                  material.shader.name);
    }
}
