using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Cloths as scripts use them; answers are values or "exception type|message", groups joined
    // with ";".
    public static class ClothCalls
    {
        // An interactive cloth's stored and corrected properties, its arrays without a mesh, its
        // renderer's switch, and a destroyed receiver.
        public static string Interactive()
        {
            GameObject flag = new GameObject("Flag");
            InteractiveCloth cloth = flag.AddComponent<InteractiveCloth>();
            ClothRenderer renderer = flag.AddComponent<ClothRenderer>();
            StringBuilder text = new StringBuilder();
            text.Append(cloth.bendingStiffness + "," + cloth.stretchingStiffness + "," + cloth.thickness + "," + cloth.useGravity + "," + cloth.friction + "," +
                        cloth.density + "," + cloth.attachmentResponse + "," + cloth.isTeared + "," + cloth.vertices.Length + "," + (cloth.mesh == null) + "," +
                        renderer.pauseWhenNotVisible + ";");
            cloth.bendingStiffness = 1.5f;
            cloth.damping = 0.25f;
            cloth.externalAcceleration = new Vector3(0f, -1f, 0f);
            cloth.randomAcceleration = new Vector3(2f, 0f, 0f);
            cloth.selfCollision = true;
            cloth.pressure = 2f;
            cloth.tearFactor = 0.5f;
            cloth.enabled = false;
            renderer.pauseWhenNotVisible = false;
            cloth.AttachToCollider(null);
            cloth.DetachFromCollider(null);
            cloth.AddForceAtPosition(Vector3.up, Vector3.zero, 1f);
            text.Append(cloth.bendingStiffness + "," + cloth.damping + "," + cloth.externalAcceleration.y + "," + cloth.randomAcceleration.x + "," +
                        cloth.selfCollision + "," + cloth.pressure + "," + cloth.tearFactor + "," + cloth.enabled + "," + renderer.pauseWhenNotVisible + ";");
            Object.DestroyImmediate(renderer);
            Object.DestroyImmediate(cloth);
            text.Append(MeshApiCalls.Try(() => cloth.friction.ToString()));
            Object.DestroyImmediate(flag);
            return text.ToString();
        }

        // A skinned cloth without a renderer mesh: no coefficients; a wrong-length array is
        // refused; the scales are stored.
        public static string Skinned()
        {
            GameObject cape = new GameObject("Cape");
            cape.AddComponent<SkinnedMeshRenderer>();
            SkinnedCloth cloth = cape.AddComponent<SkinnedCloth>();
            StringBuilder text = new StringBuilder();
            text.Append(cloth.coefficients.Length + "," + cloth.worldVelocityScale + "," + cloth.worldAccelerationScale + ";");
            cloth.coefficients = new ClothSkinningCoefficient[3];
            cloth.worldVelocityScale = 2f;
            cloth.worldAccelerationScale = 0.25f;
            cloth.SetEnabledFading(false, 0f);
            text.Append(cloth.coefficients.Length + "," + cloth.worldVelocityScale + "," + cloth.worldAccelerationScale + "," + cloth.enabled);
            Object.DestroyImmediate(cape);
            return text.ToString();
        }
    }
}
