namespace VezerEngine
{
    // One capture device: its name and a flags word whose bit 0 marks a front-facing camera.
    public struct CameraDeviceInfo
    {
        internal string m_Name;
        internal int m_Flags;

        public string name
        {
            get { return m_Name; }
        }

        public bool isFrontFacing
        {
            get { return (m_Flags & 1) == 1; }
        }
    }
}
