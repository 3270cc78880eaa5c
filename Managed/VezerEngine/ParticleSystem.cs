using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A particle system: its main settings, its start values and emission, playing and emitting.
    // Every call waits for the frame's particle jobs first, so a script never sees a system while its
    // job works on it. The overloads without withChildren act on the system and on the systems below
    // it (down to a child without a system).
    public partial class ParticleSystem : Component
    {
        // One particle, in the engine's own 84-byte layout. Angles are degrees here (radians inside).
        [StructLayout(LayoutKind.Explicit, Size = 84)]
        public struct Particle
        {
            [FieldOffset(0)] private Vector3 m_Position;
            [FieldOffset(12)] private Vector3 m_Velocity;
            [FieldOffset(24)] private Vector3 m_AnimatedVelocity;
            [FieldOffset(36)] private Vector3 m_AxisOfRotation;
            [FieldOffset(48)] private float m_Rotation;
            [FieldOffset(52)] private float m_AngularVelocity;
            [FieldOffset(56)] private float m_Size;
            [FieldOffset(60)] private Color32 m_Color;
            [FieldOffset(64)] private uint m_RandomSeed;
            // The seed's bits read as a float (randomValue).
            [FieldOffset(64)] private float m_RandomValue;
            [FieldOffset(68)] private float m_Lifetime;
            [FieldOffset(72)] private float m_StartLifetime;
            [FieldOffset(76)] private float m_EmitAccumulator0;
            [FieldOffset(80)] private float m_EmitAccumulator1;

            // Degree conversions: the float constants, multiplied in double precision.
            private const float kRad2Deg = 57.29578f;
            private const float kDeg2Rad = 0.017453292f;

            public Vector3 position { get { return m_Position; } set { m_Position = value; } }
            public Vector3 velocity { get { return m_Velocity; } set { m_Velocity = value; } }
            public float lifetime { get { return m_Lifetime; } set { m_Lifetime = value; } }
            public float startLifetime { get { return m_StartLifetime; } set { m_StartLifetime = value; } }
            public float size { get { return m_Size; } set { m_Size = value; } }
            public Vector3 axisOfRotation { get { return m_AxisOfRotation; } set { m_AxisOfRotation = value; } }
            public float rotation
            {
                get { return (float)((double)m_Rotation * (double)kRad2Deg); }
                set { m_Rotation = (float)((double)value * (double)kDeg2Rad); }
            }
            public float angularVelocity
            {
                get { return (float)((double)m_AngularVelocity * (double)kRad2Deg); }
                set { m_AngularVelocity = (float)((double)value * (double)kDeg2Rad); }
            }
            public Color32 color { get { return m_Color; } set { m_Color = value; } }
            public float randomValue { get { return m_RandomValue; } set { m_RandomValue = value; } }
            public uint randomSeed { get { return m_RandomSeed; } set { m_RandomSeed = value; } }
        }

        public extern float startDelay { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool isPlaying { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isStopped { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isPaused { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool loop { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool playOnAwake { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float time { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float duration { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float playbackSpeed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int particleCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // The number of collision events of the last completed frame (no waiting for the jobs).
        public extern int safeCollisionEventSize { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // One collision of the last completed frame: where and how a particle met a collider.
        [StructLayout(LayoutKind.Sequential, Size = 40)]
        public struct CollisionEvent
        {
            private Vector3 m_Intersection;
            private Vector3 m_Normal;
            private Vector3 m_Velocity;
            private int m_ColliderInstanceID;

            public Vector3 intersection { get { return m_Intersection; } }
            public Vector3 normal { get { return m_Normal; } }
            public Vector3 velocity { get { return m_Velocity; } }
            public Collider collider { get { return InstanceIDToCollider(m_ColliderInstanceID); } }
        }

        // The last completed frame's events on colliders of the game object (its first run of
        // them), at most the array's length; their number. No waiting for the jobs.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetCollisionEvents(GameObject go, CollisionEvent[] collisionEvents);

        // The collider with the instance ID, or null (also for an object that is no collider).
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Collider InstanceIDToCollider(int instanceID);
        public extern bool enableEmission { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float emissionRate { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float startSpeed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float startSize { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Radians.
        public extern float startRotation { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float startLifetime { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float gravityModifier { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern ParticleSystemSimulationSpace simulationSpace { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern uint randomSeed { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public Color startColor
        {
            get
            {
                Color value;
                INTERNAL_get_startColor(out value);
                return value;
            }
            set { INTERNAL_set_startColor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_startColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_startColor(ref Color value);

        // size < 0 or beyond the array: the whole array.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetParticles(Particle[] particles, int size);
        // The first min(array length, particleCount) particles; their number.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetParticles(Particle[] particles);

        public void Simulate(float t) { Simulate(t, true, true); }
        public void Simulate(float t, bool withChildren) { Simulate(t, withChildren, true); }
        public void Simulate(float t, bool withChildren, bool restart)
        {
            foreach (ParticleSystem system in Systems(withChildren))
                system.Internal_Simulate(t, restart);
        }

        public void Play() { Play(true); }
        public void Play(bool withChildren)
        {
            foreach (ParticleSystem system in Systems(withChildren))
                system.Internal_Play();
        }

        public void Stop() { Stop(true); }
        public void Stop(bool withChildren)
        {
            foreach (ParticleSystem system in Systems(withChildren))
                system.Internal_Stop();
        }

        public void Pause() { Pause(true); }
        public void Pause(bool withChildren)
        {
            foreach (ParticleSystem system in Systems(withChildren))
                system.Internal_Pause();
        }

        public void Clear() { Clear(true); }
        public void Clear(bool withChildren)
        {
            foreach (ParticleSystem system in Systems(withChildren))
                system.Internal_Clear();
        }

        public bool IsAlive() { return IsAlive(true); }
        public bool IsAlive(bool withChildren)
        {
            foreach (ParticleSystem system in Systems(withChildren))
                if (system.Internal_IsAlive())
                    return true;
            return false;
        }

        // count particles as the emission would make them now; none for count <= 0.
        public void Emit(int count) { INTERNAL_CALL_Emit(this, count); }

        // One particle of these values, start lifetime = lifetime, seed 5.
        public void Emit(Vector3 position, Vector3 velocity, float size, float lifetime, Color32 color)
        {
            Particle particle = new Particle();
            particle.position = position;
            particle.velocity = velocity;
            particle.size = size;
            particle.lifetime = lifetime;
            particle.startLifetime = lifetime;
            particle.rotation = 0.0f;
            particle.angularVelocity = 0.0f;
            particle.color = color;
            particle.randomSeed = 5;
            Internal_Emit(ref particle);
        }

        public void Emit(Particle particle) { Internal_Emit(ref particle); }

        private ParticleSystem[] Systems(bool withChildren)
        {
            return withChildren ? GetParticleSystems(this) : new ParticleSystem[] { this };
        }

        // The root and the systems below it in child order; a child without a system ends its branch.
        // Null for a null or destroyed root.
        internal static ParticleSystem[] GetParticleSystems(ParticleSystem root)
        {
            if (root == null)
                return null;
            List<ParticleSystem> systems = new List<ParticleSystem>();
            systems.Add(root);
            CollectChildParticleSystems(root.transform, systems);
            return systems.ToArray();
        }

        private static void CollectChildParticleSystems(Transform transform, List<ParticleSystem> systems)
        {
            for (int i = 0; i < transform.childCount; ++i)
            {
                Transform child = transform.GetChild(i);
                ParticleSystem system = child.GetComponent<ParticleSystem>();
                if (system == null)
                    continue;
                systems.Add(system);
                CollectChildParticleSystems(child, systems);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Simulate(float t, bool restart);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Play();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Stop();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Pause();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Clear();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool Internal_IsAlive();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Emit(ParticleSystem self, int count);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_Emit(ref Particle particle);
    }

    // 0: the particles live in the system's local space; 1: in world space.
    public enum ParticleSystemSimulationSpace
    {
        Local = 0,
        World = 1,
    }
}
