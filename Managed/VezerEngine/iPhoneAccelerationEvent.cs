namespace VezerEngine
{
    // The older name of AccelerationEvent: one accelerometer sample of the current input frame,
    // laid out as the engine's record (16 bytes).
    public struct iPhoneAccelerationEvent
    {
        // The fields are filled by the engine.
#pragma warning disable 649
        private Vector3 m_Acceleration;
        private float m_TimeDelta;
#pragma warning restore 649

        // In g, turned into the screen's orientation while Input.compensateSensors is set.
        public Vector3 acceleration { get { return m_Acceleration; } }
        // Seconds covered by the sample.
        public float deltaTime { get { return m_TimeDelta; } }
        public float timeDelta { get { return m_TimeDelta; } }
    }
}
