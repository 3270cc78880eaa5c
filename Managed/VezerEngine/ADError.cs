namespace VezerEngine
{
    // The last error an ad reported.
    public sealed class ADError
    {
        private int m_Code;
        private string m_Description;
        private string m_Reason;

        internal ADError(int code, string description, string reason)
        {
            m_Code = code;
            m_Description = description;
            m_Reason = reason;
        }

        public int code { get { return m_Code; } }
        public string description { get { return m_Description; } }
        public string reason { get { return m_Reason; } }
    }
}
