using System;
using System.Runtime.InteropServices;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // The particle-system API as scripts use it; answers are values or "exception type|message",
    // several joined with ";".
    public static class ParticleSystemCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // A stopped system without particles on a new game object (particles live 10 s).
        private static ParticleSystem Make(string name, VezerEngine.Transform parent)
        {
            GameObject holder = new GameObject(name);
            if (parent != null)
                holder.transform.parent = parent;
            ParticleSystem system = holder.AddComponent<ParticleSystem>();
            system.Stop(false);
            system.Clear(false);
            system.startLifetime = 10f;
            return system;
        }

        // The record's size and offsets, the degree conversions and the seed's bits as a float.
        public static string ParticleRecord()
        {
            ParticleSystem.Particle particle = new ParticleSystem.Particle();
            particle.rotation = 90f;
            particle.angularVelocity = 180f;
            particle.randomSeed = 1065353216;
            StringBuilder text = new StringBuilder();
            text.Append(Marshal.SizeOf(typeof(ParticleSystem.Particle)) + "," + particle.rotation + "," + particle.randomValue + ",");
            particle.randomValue = 2f;
            text.Append(particle.randomSeed + ";");
            ParticleSystem system = Make("Record", null);
            particle.position = new Vector3(1f, 2f, 3f);
            particle.lifetime = 5f;
            particle.startLifetime = 4f;
            particle.size = 0.5f;
            system.Emit(particle);
            ParticleSystem.Particle[] read = new ParticleSystem.Particle[1];
            text.Append(system.GetParticles(read) + "," + read[0].position.z + "," + read[0].lifetime + "," + read[0].rotation.ToString("R") + "," +
                        read[0].randomSeed);
            return text.ToString();
        }

        // Get and SetParticles by the array's length and the size given.
        public static string ParticleArrays()
        {
            ParticleSystem system = Make("Arrays", null);
            ParticleSystem.Particle[] twenty = new ParticleSystem.Particle[20];
            for (int i = 0; i < twenty.Length; ++i)
            {
                twenty[i].lifetime = 1f;
                twenty[i].startLifetime = 1f;
                twenty[i].position = new Vector3(i, 0f, 0f);
            }
            StringBuilder text = new StringBuilder();
            system.SetParticles(twenty, -1);
            text.Append(system.particleCount + ",");
            system.SetParticles(twenty, 100);
            text.Append(system.particleCount + ",");
            system.SetParticles(twenty, 5);
            text.Append(system.particleCount + ";");
            system.SetParticles(twenty, 20);
            ParticleSystem.Particle[] ten = new ParticleSystem.Particle[10];
            ParticleSystem.Particle[] fifty = new ParticleSystem.Particle[50];
            fifty[30].size = 7f;
            text.Append(system.GetParticles(ten) + "," + ten[9].position.x + "," + system.GetParticles(fifty) + "," + fifty[30].size + "," +
                        system.GetParticles(null) + ";");
            system.SetParticles(null, 3);
            text.Append(system.particleCount);
            return text.ToString();
        }

        // The children overloads: a grandchild below a child without a system is not played.
        public static string Children()
        {
            ParticleSystem root = Make("Root", null);
            ParticleSystem child = Make("Child", root.transform);
            GameObject plain = new GameObject("Plain");
            plain.transform.parent = root.transform;
            ParticleSystem grandchild = Make("Grandchild", plain.transform);
            StringBuilder text = new StringBuilder();
            root.Play();
            text.Append(root.isPlaying + "," + child.isPlaying + "," + grandchild.isPlaying + ";");
            root.Stop();
            root.Clear();
            child.Emit(3);
            text.Append(root.IsAlive(false) + "," + root.IsAlive() + ";");
            root.Simulate(1f, true, false);
            text.Append(root.isPaused + "," + child.isPaused + "," + child.particleCount + ";");
            root.Clear();
            text.Append(child.particleCount + "," + root.IsAlive());
            return text.ToString();
        }

        // A system that emits 10 particles in its next frame (the engine runs that frame's jobs).
        public static string JobsMake()
        {
            ParticleSystem system = Make("Jobs", null);
            system.emissionRate = 20f;
            system.Play(false);
            return system.particleCount.ToString();
        }

        // Its count, particles and time read while that frame's jobs may still run.
        public static string JobsRead()
        {
            ParticleSystem system = GameObject.Find("Jobs").GetComponent<ParticleSystem>();
            int count = system.particleCount;
            ParticleSystem.Particle[] read = new ParticleSystem.Particle[100];
            return count + "," + system.GetParticles(read) + "," + system.time.ToString("0.###");
        }

        private static ParticleSystem s_Sparks;
        private static GameObject s_Ground;

        // A ground box under a particle system; the engine side sets up its collisions. Answers the
        // system's instance ID.
        public static string CollisionSetup()
        {
            s_Ground = new GameObject("Ground");
            s_Ground.AddComponent<BoxCollider>();
            s_Ground.transform.position = new Vector3(0f, -0.5f, 0f);
            s_Ground.transform.localScale = new Vector3(20f, 1f, 20f);
            s_Sparks = Make("Sparks", null);
            return s_Sparks.GetInstanceID().ToString();
        }

        // The last frame's collision events of the sparks on the ground: the count, the first event,
        // the collider; a capacity of 2; a null array; a null game object.
        public static string CollisionEvents()
        {
            ParticleSystem.CollisionEvent[] events = new ParticleSystem.CollisionEvent[8];
            int count = s_Sparks.GetCollisionEvents(s_Ground, events);
            if (count == 0)
                return "no events, " + s_Sparks.safeCollisionEventSize + " in all";
            ParticleSystem.CollisionEvent[] two = new ParticleSystem.CollisionEvent[2];
            string text = s_Sparks.safeCollisionEventSize + "," + count + "," + events[0].intersection.y.ToString("0.##") + "," + events[0].normal.y + "," +
                          (events[0].velocity.y < 0f) + "," + events[0].collider.name + "," + Marshal.SizeOf(typeof(ParticleSystem.CollisionEvent)) + ";" +
                          s_Sparks.GetCollisionEvents(s_Ground, two) + "," + s_Sparks.GetCollisionEvents(s_Ground, null) + "," +
                          Try(() => s_Sparks.GetCollisionEvents(null, events).ToString());
            // The ground would stand in the way of later physics tests.
            VezerEngine.Object.DestroyImmediate(s_Ground);
            VezerEngine.Object.DestroyImmediate(s_Sparks.gameObject);
            return text;
        }

        // The settings and start values through their properties; a destroyed system throws.
        public static string Settings()
        {
            ParticleSystem system = Make("Settings", null);
            StringBuilder text = new StringBuilder();
            system.startDelay = -2f;
            system.playbackSpeed = 3f;
            system.loop = false;
            system.simulationSpace = ParticleSystemSimulationSpace.World;
            system.emissionRate = 12f;
            system.startColor = new Color(1f, 0.5f, 0f, 2f);
            system.randomSeed = 77;
            text.Append(system.startDelay + "," + system.playbackSpeed + "," + system.loop + "," + system.simulationSpace + "," + system.emissionRate + "," +
                        system.startColor.g.ToString("0.###") + "," + system.startColor.a + "," + system.randomSeed + "," + system.duration + ";");
            system.Emit(new Vector3(1f, 0f, 0f), Vector3.zero, 0.5f, 3f, new Color32(255, 255, 255, 255));
            ParticleSystem.Particle[] read = new ParticleSystem.Particle[1];
            system.GetParticles(read);
            text.Append(read[0].size + "," + read[0].lifetime + "," + read[0].startLifetime + "," + read[0].randomSeed + ";");
            ParticleSystemRenderer renderer = system.GetComponent<ParticleSystemRenderer>();
            renderer.renderMode = ParticleSystemRenderMode.Stretch;
            renderer.lengthScale = 3f;
            renderer.maxParticleSize = -1f;
            text.Append(renderer.renderMode + "," + renderer.lengthScale + "," + renderer.maxParticleSize + "," + (renderer.mesh == null) + ";");
            VezerEngine.Object.DestroyImmediate(system);
            text.Append(Try(() => system.particleCount.ToString()) + "," + Try(() => { system.Play(false); return "played"; }));
            return text.ToString();
        }
    }
}
