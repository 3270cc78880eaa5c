using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A bundle asset loaded in the background (AssetBundle.LoadAsync). The engine sets the fields.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AssetBundleRequest : AsyncOperation
    {
        internal AssetBundle m_AssetBundle;
        internal string m_Path;
        internal Type m_Type;

        private AssetBundleRequest()
        {
        }

        // The bundle's Load of the name and type, made when read.
        public Object asset
        {
            get { return m_AssetBundle.Load(m_Path, m_Type); }
        }
    }
}
