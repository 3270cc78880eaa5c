using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Journals the first contact of every "OnCollisionEnter" its game object receives: the other
    // object, the number of contacts, this and the other collider, whether the normal points up and
    // whether the other side has no rigidbody.
    public class CollisionJournal : MonoBehaviour
    {
        public static StringBuilder text = new StringBuilder();

        void OnCollisionEnter(Collision collision)
        {
            ContactPoint[] contacts = collision.contacts;
            ContactPoint first = contacts[0];
            text.Append(gameObject.name + " OnCollisionEnter " + collision.gameObject.name + " " + contacts.Length + " " + first.thisCollider.name + " " +
                        first.otherCollider.name + " " + (first.normal.y > 0.9f) + " " + (collision.rigidbody == null) + ";");
        }
    }

    // Physics queries, settings, colliders and materials as scripts use them; answers are values or
    // "exception type|message", several joined with ";".
    public static class PhysicsCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static string Name(RaycastHit hit)
        {
            return hit.collider != null ? hit.collider.name : "none";
        }

        // A flat trigger box of 4 x 2 x 0 at z.
        private static BoxCollider Widget(string name, float z)
        {
            GameObject holder = new GameObject(name);
            holder.transform.position = new Vector3(0f, 0f, z);
            BoxCollider box = holder.AddComponent<BoxCollider>();
            box.size = new Vector3(4f, 2f, 0f);
            box.isTrigger = true;
            return box;
        }

        // The event camera's road: the nearest of three widgets, its fields, then with the nearest
        // disabled, the second masked, a short length; a zero and a long direction.
        public static string TapRay()
        {
            BoxCollider near = Widget("Near", 0f);
            BoxCollider middle = Widget("Middle", -0.25f);
            BoxCollider far = Widget("Far", -0.5f);
            StringBuilder text = new StringBuilder();
            Ray ray = new Ray(new Vector3(1.5f, 0.5f, 10f), new Vector3(0f, 0f, -1f));
            RaycastHit hit;
            bool found = Physics.Raycast(ray, out hit, float.PositiveInfinity, -5);
            text.Append(found + "," + Name(hit) + "," + hit.distance + "," + hit.point.x + "," + hit.normal.z + "," + (hit.rigidbody == null) + "," +
                        hit.transform.name + ";");
            near.enabled = false;
            Physics.Raycast(ray, out hit, float.PositiveInfinity, -5);
            text.Append(Name(hit) + ",");
            middle.gameObject.layer = 5;
            Physics.Raycast(ray, out hit, float.PositiveInfinity, ~(1 << 5));
            text.Append(Name(hit) + ",");
            text.Append(Physics.Raycast(ray, out hit, 10.2f, ~(1 << 5)) + ",");
            text.Append(Physics.Raycast(ray, 10.6f, ~(1 << 5)) + ",");
            near.enabled = true;
            text.Append(Physics.Raycast(ray) + ";");
            hit.point = new Vector3(7f, 7f, 7f);
            text.Append(Physics.Raycast(ray.origin, Vector3.zero, out hit) + "," + (hit.collider == null) + "," + hit.point.x + ",");
            Physics.Raycast(ray.origin, new Vector3(0f, 0f, -40f), out hit);
            text.Append(Name(hit) + "," + hit.distance + ";");
            text.Append(near.bounds.center.z + "," + near.bounds.extents.x + "," + near.bounds.extents.z);
            Object.DestroyImmediate(near.gameObject);
            Object.DestroyImmediate(middle.gameObject);
            Object.DestroyImmediate(far.gameObject);
            return text.ToString();
        }

        // The hit record's fields, bit for bit.
        private static bool SameHit(RaycastHit a, RaycastHit b)
        {
            return (object)a.collider == (object)b.collider && BitConverter.SingleToInt32Bits(a.distance) == BitConverter.SingleToInt32Bits(b.distance) &&
                   a.point.Equals(b.point) && a.normal.Equals(b.normal);
        }

        // The event camera's cast of a screen point against its parts: the viewport test, the
        // camera's ray (from its near plane, 9.7 from Near), the length rule (far less near is 9.8,
        // short of Middle and Far) and the two masks (the camera culls Middle's layer), each case's
        // hit record starting from the same sentinel. "out" (outside the viewport), "miss" or the collider's name, then "!" when
        // the one call answers otherwise than its parts.
        public static string ScreenPointRays()
        {
            BoxCollider near = Widget("Near", 0f);
            BoxCollider middle = Widget("Middle", -0.25f);
            middle.gameObject.layer = 7;
            BoxCollider far = Widget("Far", -0.5f);
            far.gameObject.layer = 5;
            GameObject eye = new GameObject("Eye");
            Camera camera = eye.AddComponent<Camera>();
            camera.rect = new Rect(0.25f, 0f, 0.5f, 1f);
            camera.nearClipPlane = 0.3f;
            camera.farClipPlane = 10.1f;
            camera.cullingMask = ~(1 << 7);
            eye.transform.position = new Vector3(1.5f, 0.5f, 10f);
            eye.transform.rotation = Quaternion.Euler(0f, 180f, 0f);
            Rect pixels = camera.pixelRect;
            Vector3 centre = new Vector3(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0f);
            var cases = new[]
            {
                new { point = centre, length = -1f, mask = -1 },
                new { point = centre, length = 0f, mask = -1 },
                new { point = centre, length = 10.5f, mask = ~1 },
                new { point = centre, length = -1f, mask = ~1 },
                new { point = centre, length = 9.5f, mask = -1 },
                new { point = centre, length = 10.5f, mask = 1 << 7 },
                new { point = new Vector3(pixels.x + 1f, pixels.y + 1f, 0f), length = -1f, mask = -1 },
                // On each edge of the viewport (exactly 0 or 1), then just outside each side.
                new { point = new Vector3(pixels.x, centre.y, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(pixels.xMax, centre.y, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(centre.x, pixels.y, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(centre.x, pixels.yMax, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(pixels.x - 0.5f, centre.y, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(pixels.xMax + 0.5f, centre.y, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(centre.x, pixels.y - 0.5f, 0f), length = -1f, mask = -1 },
                new { point = new Vector3(centre.x, pixels.yMax + 0.5f, 0f), length = -1f, mask = -1 },
            };
            // A record holding a collider, so that a miss (which clears it) differs from a record
            // left untouched.
            RaycastHit sentinel;
            Physics.Raycast(new Ray(new Vector3(1.5f, 0.5f, 10f), new Vector3(0f, 0f, -1f)), out sentinel);
            sentinel.point = new Vector3(7f, 7f, 7f);
            sentinel.distance = 3f;
            StringBuilder text = new StringBuilder();
            foreach (var c in cases)
            {
                RaycastHit one = sentinel;
                bool found = Physics.RaycastScreenPoint(camera, c.point, c.length, c.mask, ref one);
                RaycastHit apart = sentinel;
                Vector3 viewport = camera.ScreenToViewportPoint(c.point);
                bool inside = !(viewport.x < 0f || viewport.x > 1f || viewport.y < 0f || viewport.y > 1f);
                bool expected = inside && Physics.Raycast(camera.ScreenPointToRay(c.point), out apart,
                                                          c.length > 0f ? c.length : camera.farClipPlane - camera.nearClipPlane,
                                                          camera.cullingMask & c.mask);
                text.Append(!inside ? "out" : found ? Name(one) : "miss").Append(found == expected && SameHit(one, apart) ? "" : "!").Append(',');
            }
            Object.DestroyImmediate(eye);
            RaycastHit none = new RaycastHit();
            text.Append(Try(() => Physics.RaycastScreenPoint(camera, centre, -1f, -1, ref none).ToString()));
            Object.DestroyImmediate(near.gameObject);
            Object.DestroyImmediate(middle.gameObject);
            Object.DestroyImmediate(far.gameObject);
            return text.ToString();
        }

        // All hits, segments, sweeps and overlaps, and layer 2 under the default mask.
        public static string Queries()
        {
            GameObject ball = new GameObject("Ball");
            SphereCollider sphere = ball.AddComponent<SphereCollider>();
            sphere.radius = 0.5f;
            GameObject hidden = new GameObject("Hidden");
            hidden.transform.position = new Vector3(5f, 5f, 0f);
            hidden.AddComponent<BoxCollider>();
            hidden.layer = 2;
            StringBuilder text = new StringBuilder();
            Vector3 above = new Vector3(0f, 10f, 0f);
            text.Append(Physics.RaycastAll(above, Vector3.down).Length + "," + Physics.RaycastAll(above, Vector3.up).Length + ",");
            text.Append(Physics.Linecast(above, above) + "," + Physics.Linecast(above, Vector3.zero) + ",");
            RaycastHit sphereHit, capsuleHit;
            Physics.SphereCast(above, 0.25f, Vector3.down, out sphereHit);
            Physics.CapsuleCast(above, above, 0.25f, Vector3.down, out capsuleHit);
            text.Append((Mathf.Abs(sphereHit.distance - capsuleHit.distance) < 1e-5f) + "," + Mathf.Round(sphereHit.distance * 100f) / 100f + "," +
                        Physics.SphereCastAll(new Ray(above, Vector3.down), 0.25f).Length + ";");
            Vector3 beside = new Vector3(10f, 5f, 0f);
            text.Append(Physics.Raycast(beside, Vector3.left) + "," + Physics.Raycast(beside, Vector3.left, float.PositiveInfinity, -1) + "," +
                        Physics.OverlapSphere(new Vector3(5f, 5f, 0f), 0.1f).Length + "," +
                        Physics.CheckSphere(new Vector3(5f, 5f, 0f), 0.1f) + "," + Physics.CheckCapsule(Vector3.left, Vector3.right, 0.1f));
            Object.DestroyImmediate(ball);
            Object.DestroyImmediate(hidden);
            return text.ToString();
        }

        // The clamps, the retired force, the squared sleep velocity, the layer switches.
        public static string Settings()
        {
            StringBuilder text = new StringBuilder();
            Physics.solverIterationCount = 0;
            text.Append(Physics.solverIterationCount + ",");
            Physics.solverIterationCount = 500;
            text.Append(Physics.solverIterationCount + ",");
            Physics.penetrationPenaltyForce = 3f;
            text.Append(Physics.penetrationPenaltyForce + ",");
            Physics.sleepVelocity = 0.5f;
            text.Append(Physics.sleepVelocity + ",");
            Physics.bounceThresholdAlias = 1.5f;
            text.Append(Physics.bounceThreshold + ",");
            Physics.gravity = new Vector3(0f, -5f, 0f);
            text.Append(Physics.gravity.y + ";");
            Physics.IgnoreLayerCollision(3, 4);
            text.Append(Physics.GetIgnoreLayerCollision(4, 3) + ",");
            Physics.IgnoreLayerCollision(3, 40, true);
            Physics.IgnoreLayerCollision(4, 3, false);
            text.Append(Physics.GetIgnoreLayerCollision(3, 4) + ";");
            text.Append(Try(() => { Physics.IgnoreCollision(null, null); return "ignored"; }));
            return text.ToString();
        }

        // Box extents, material instances, a script-made material, hit accessors, a collider's own
        // ray, and a destroyed collider.
        public static string Colliders()
        {
            GameObject crate = new GameObject("Crate");
            BoxCollider box = crate.AddComponent<BoxCollider>();
            StringBuilder text = new StringBuilder();
            box.size = new Vector3(2f, 4f, 6f);
            text.Append(box.extents.x + "," + box.extents.y + "," + box.extents.z + ",");
            box.extents = new Vector3(1f, 1f, 1f);
            text.Append(box.size.x + ";");
            PhysicMaterial own = box.material;
            text.Append(own.name + "," + (box.material == own) + "," + (box.sharedMaterial == own) + ",");
            PhysicMaterial rubber = new PhysicMaterial("Rubber");
            rubber.bounciness = 0.75f;
            rubber.bounceCombine = PhysicMaterialCombine.Maximum;
            box.sharedMaterial = rubber;
            PhysicMaterial copy = box.material;
            text.Append(copy.name + "," + copy.bounciness + "," + copy.bounceCombine + "," + (box.material == copy) + "," + new PhysicMaterial().name.Length + ";");

            RaycastHit hit = new RaycastHit();
            hit.barycentricCoordinate = new Vector3(0.5f, 0.2f, 0.3f);
            Vector3 b = hit.barycentricCoordinate;
            text.Append(b.x + "," + b.y + "," + b.z + "," + hit.textureCoord.x + "," + (hit.transform == null) + ";");

            Ray ray = new Ray(new Vector3(0f, 0f, -5f), Vector3.forward);
            ray.direction = Vector3.forward;
            text.Append(box.Raycast(ray, out hit, 100f) + "," + hit.distance + "," + (hit.collider == box) + ",");
            text.Append(box.Raycast(ray, out hit, 3f) + ",");
            CapsuleCollider capsule = crate.AddComponent<CapsuleCollider>();
            capsule.height = 3f;
            capsule.direction = 2;
            text.Append(capsule.height + "," + capsule.direction + "," + (box.attachedRigidbody == null) + ";");
            Object.DestroyImmediate(crate);
            text.Append(Try(() => box.size.ToString()) + "," + Try(() => box.enabled.ToString()));
            Object.DestroyImmediate(own);
            Object.DestroyImmediate(copy);
            Object.DestroyImmediate(rubber);
            return text.ToString();
        }
        // The constraint bit tables, the kinematic and sweep rules, the retired setter, and a dead body.
        public static string Bodies()
        {
            GameObject holder = new GameObject("Body");
            holder.transform.position = new Vector3(0f, 50f, 0f);
            holder.AddComponent<BoxCollider>();
            Rigidbody body = holder.AddComponent<Rigidbody>();
            StringBuilder text = new StringBuilder();
            body.constraints = (RigidbodyConstraints)255;
            text.Append((int)body.constraints + ",");
            body.constraints = RigidbodyConstraints.FreezePositionX;
            body.freezeRotation = true;
            text.Append((int)body.constraints + "," + body.freezeRotation + ",");
            body.freezeRotation = false;
            text.Append((int)body.constraints + ";");
            body.constraints = RigidbodyConstraints.None;
            body.SetMaxAngularVelocity(5f);
            body.mass = 4f;
            body.useGravity = false;
            text.Append(body.maxAngularVelocity + "," + body.mass + "," + body.useGravity + "," + body.interpolation + "," + body.collisionDetectionMode + ";");
            body.isKinematic = true;
            body.AddForce(10f, 0f, 0f, ForceMode.VelocityChange);
            text.Append(body.velocity.x + ",");
            body.isKinematic = false;
            body.AddForce(10f, 0f, 0f, ForceMode.VelocityChange);
            text.Append(body.velocity.x + ",");
            body.velocity = Vector3.zero;
            body.AddForce(new Vector3(0f, 8f, 0f), ForceMode.Impulse);
            text.Append(body.velocity.y + ";");

            GameObject floor = new GameObject("Floor");
            floor.transform.position = new Vector3(0f, 40f, 0f);
            floor.AddComponent<BoxCollider>();
            RaycastHit hit;
            text.Append(body.SweepTest(Vector3.down, out hit) + "," + hit.distance + "," + Name(hit) + "," + body.SweepTestAll(Vector3.down).Length + "," +
                        body.SweepTest(Vector3.zero, out hit) + ";");
            Object.DestroyImmediate(holder);
            text.Append(body.SweepTest(Vector3.zero, out hit) + "," + Try(() => body.SweepTest(Vector3.down, out hit).ToString()) + "," +
                        Try(() => body.mass.ToString()));
            Object.DestroyImmediate(floor);
            return text.ToString();
        }
        // A ball over a floor; the test gives it the journal and steps the scene.
        public static string CollisionScene()
        {
            CollisionJournal.text.Length = 0;
            GameObject floor = new GameObject("Floor");
            floor.transform.position = new Vector3(0f, -0.5f, 0f);
            floor.AddComponent<BoxCollider>().size = new Vector3(10f, 1f, 10f);
            GameObject ball = new GameObject("Ball");
            ball.transform.position = new Vector3(0f, 1f, 0f);
            ball.AddComponent<SphereCollider>();
            ball.AddComponent<Rigidbody>();
            return "";
        }

        // The journal, then the scene gone.
        public static string TakeCollisions()
        {
            Object.DestroyImmediate(GameObject.Find("Ball"));
            Object.DestroyImmediate(GameObject.Find("Floor"));
            return CollisionJournal.text.ToString();
        }

        // A mesh collider on a script-made quad: the hit's triangle and texture coordinates, the
        // shared mesh and switches; a constant force's vectors; a raycast collider's centre and length.
        public static string MeshesAndForces()
        {
            Mesh quad = new Mesh();
            quad.vertices = new Vector3[] { new Vector3(-1f, 0f, -1f), new Vector3(1f, 0f, -1f), new Vector3(1f, 0f, 1f), new Vector3(-1f, 0f, 1f) };
            quad.uv = new Vector2[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
            quad.triangles = new int[] { 0, 2, 1, 0, 3, 2 };
            GameObject ground = new GameObject("Quad");
            MeshCollider collider = ground.AddComponent<MeshCollider>();
            StringBuilder text = new StringBuilder();
            text.Append((collider.sharedMesh == null) + ",");
            collider.sharedMesh = quad;
            text.Append((collider.sharedMesh == quad) + "," + (collider.meshAlias == quad) + ",");
            RaycastHit hit;
            bool found = Physics.Raycast(new Ray(new Vector3(0.5f, 2f, -0.5f), Vector3.down), out hit, 10f);
            text.Append(found + "," + hit.triangleIndex + "," + hit.textureCoord.x + "," + hit.textureCoord.y + "," + hit.textureCoord2.x + "," + Name(hit) + ";");
            collider.convex = true;
            collider.smoothSphereCollisions = true;
            text.Append(collider.convex + "," + collider.smoothSphereCollisions + ";");

            GameObject rocket = new GameObject("Rocket");
            ConstantForce force = rocket.AddComponent<ConstantForce>();
            force.force = new Vector3(1f, 2f, 3f);
            force.relativeTorque = new Vector3(0f, 0f, -4f);
            text.Append(force.force.y + "," + force.relativeTorque.z + "," + force.torque.x + "," + (rocket.GetComponent<Rigidbody>() != null) + ";");

            GameObject feeler = new GameObject("Feeler");
            RaycastCollider ray = feeler.AddComponent<RaycastCollider>();
            ray.length = 2.5f;
            ray.center = new Vector3(0f, 1f, 0f);
            text.Append(ray.length + "," + ray.center.y);
            Object.DestroyImmediate(ground);
            Object.DestroyImmediate(rocket);
            Object.DestroyImmediate(feeler);
            Object.DestroyImmediate(quad);
            return text.ToString();
        }

        // The benchmark's rays: straight down from y = 30 over the 15 x 15 footprint of its grid
        // (the same points as its anchor); the hits.
        public static int CastDown(int count)
        {
            int hits = 0;
            RaycastHit hit;
            for (int i = 0; i < count; ++i)
            {
                float x = (float)(i % 317) / 317f * 15f - 7.5f;
                float z = (float)((i / 317) % 311) / 311f * 15f - 7.5f;
                if (Physics.Raycast(new Ray(new Vector3(x, 30f, z), Vector3.down), out hit, 100f, -1))
                    ++hits;
            }
            return hits;
        }
    }
}
