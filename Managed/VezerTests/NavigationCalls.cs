using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Navigation as scripts use it; answers joined with ";".
    public static class NavigationCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // The static queries without a scene mesh, and the layer table.
        public static string WithoutMesh()
        {
            StringBuilder text = new StringBuilder();
            NavMeshHit hit;
            text.Append(NavMesh.Raycast(new Vector3(0, 0, 0), new Vector3(3, 0, 4), out hit, -1)).Append(',').Append(hit.position.x).Append(',')
                .Append(hit.distance).Append(',').Append(hit.hit).Append(';');
            text.Append(NavMesh.SamplePosition(new Vector3(1, 0, 1), out hit, 1f, -1)).Append(',').Append(float.IsPositiveInfinity(hit.position.x))
                .Append(',').Append(float.IsPositiveInfinity(hit.distance)).Append(';');
            Vector3[] vertices;
            int[] indices;
            NavMesh.Triangulate(out vertices, out indices);
            text.Append(vertices.Length).Append(',').Append(indices.Length).Append(';');
            NavMeshPath path = new NavMeshPath();
            text.Append(NavMesh.CalculatePath(new Vector3(0, 0, 0), new Vector3(1, 0, 1), -1, path)).Append(',').Append(path.status).Append(';');
            text.Append(NavMesh.GetNavMeshLayerFromName("Jump")).Append(',').Append(NavMesh.GetNavMeshLayerFromName("Nowhere")).Append(',')
                .Append(NavMesh.GetLayerCost(2)).Append(',').Append(NavMesh.GetLayerCost(32));
            return text.ToString();
        }

        // Paths on the scene mesh (a 6 x 6 room from the origin): their status, cached corners,
        // cleared corners, a target off the mesh.
        public static string Paths()
        {
            StringBuilder text = new StringBuilder();
            NavMeshPath path = new NavMeshPath();
            text.Append(path.status).Append(',').Append(path.corners.Length).Append(';');
            path.ClearCorners();
            text.Append(NavMesh.CalculatePath(new Vector3(0.5f, 0, 0.5f), new Vector3(5.5f, 0, 5.5f), -1, path)).Append(',').Append(path.status)
                .Append(',');
            Vector3[] corners = path.corners;
            text.Append(corners.Length).Append(',').Append(corners[corners.Length - 1].x).Append(',').Append(ReferenceEquals(corners, path.corners))
                .Append(';');
            path.ClearCorners();
            text.Append(ReferenceEquals(corners, path.corners)).Append(',').Append(path.corners.Length).Append(';');
            text.Append(NavMesh.CalculatePath(new Vector3(0.5f, 0, 0.5f), new Vector3(30, 0, 30), -1, path)).Append(',').Append(path.corners.Length)
                .Append(';');
            Vector3[] vertices;
            int[] indices;
            NavMesh.Triangulate(out vertices, out indices);
            text.Append(vertices.Length).Append(',').Append(indices.Length).Append(';');
            NavMeshHit hit;
            text.Append(NavMesh.SamplePosition(new Vector3(1, 0.5f, 1), out hit, 1f, -1)).Append(',').Append(hit.position.y).Append(',').Append(hit.hit);
            return text.ToString();
        }

        // An agent off the mesh, an agent on it, and null paths.
        public static string Agents()
        {
            StringBuilder text = new StringBuilder();
            GameObject outside = new GameObject("Outside");
            outside.transform.position = new Vector3(50, 0, 50);
            NavMeshAgent lost = outside.AddComponent<NavMeshAgent>();
            NavMeshPath copy = lost.path;
            text.Append(copy.status).Append(',').Append(copy.corners.Length).Append(',').Append(lost.pathStatus).Append(';');
            lost.destination = new Vector3(1, 0, 1);
            text.Append(Try(() => lost.SetPath(null).ToString())).Append(';');

            GameObject inside = new GameObject("Inside");
            inside.transform.position = new Vector3(0.5f, 0, 0.5f);
            NavMeshAgent agent = inside.AddComponent<NavMeshAgent>();
            agent.speed = -1f;
            agent.obstacleAvoidanceType = ObstacleAvoidanceType.Good;
            text.Append(agent.SetDestination(new Vector3(4.5f, 0, 4.5f))).Append(',').Append(agent.pathPending).Append(',').Append(agent.speed)
                .Append(',').Append(agent.obstacleAvoidanceType).Append(',').Append(agent.updatePosition).Append(';');
            NavMeshHit hit;
            text.Append(agent.Raycast(new Vector3(4.5f, 0, 0.5f), out hit)).Append(',').Append(hit.position.x).Append(';');
            OffMeshLinkData link = agent.nextOffMeshLinkData;
            text.Append(link.valid).Append(',').Append(link.offMeshLink == null);
            Object.DestroyImmediate(outside);
            Object.DestroyImmediate(inside);
            return text.ToString();
        }
    }
}
