namespace VezerEngine
{
    // Draws its game object's mesh filter's mesh, one submesh per material.
    public sealed class MeshRenderer : Renderer
    {
    }
}
