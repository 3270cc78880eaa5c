namespace VezerEngine
{
    // The older name of Touch: one finger on the screen as the last input frame saw it, laid out as
    // the engine's touch record (32 bytes).
    public struct iPhoneTouch
    {
        // The fields are filled by the engine.
#pragma warning disable 649
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;
#pragma warning restore 649

        // The finger's number, kept while it stays on the screen.
        public int fingerId { get { return m_FingerId; } }
        // Screen pixels, origin bottom-left.
        public Vector2 position { get { return m_Position; } }
        // Pixels moved since the previous input frame.
        public Vector2 deltaPosition { get { return m_PositionDelta; } }
        public Vector2 positionDelta { get { return m_PositionDelta; } }
        // Seconds since the previous change of this touch.
        public float deltaTime { get { return m_TimeDelta; } }
        public float timeDelta { get { return m_TimeDelta; } }
        public int tapCount { get { return m_TapCount; } }
        public TouchPhase phase { get { return m_Phase; } }
    }
}
