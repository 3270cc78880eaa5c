namespace VezerEngine
{
    // A location fix. Laid out as the engine's record: the double first, then five floats, padded
    // to 32 bytes.
    public struct LocationInfo
    {
        // The fields are filled by the engine.
#pragma warning disable 649
        private double m_Timestamp;
        private float m_Latitude;
        private float m_Longitude;
        private float m_Altitude;
        private float m_HorizontalAccuracy;
        private float m_VerticalAccuracy;
#pragma warning restore 649

        // Degrees.
        public float latitude { get { return m_Latitude; } }
        public float longitude { get { return m_Longitude; } }
        // Metres.
        public float altitude { get { return m_Altitude; } }
        public float horizontalAccuracy { get { return m_HorizontalAccuracy; } }
        public float verticalAccuracy { get { return m_VerticalAccuracy; } }
        // Seconds since 1970-01-01.
        public double timestamp { get { return m_Timestamp; } }
    }
}
