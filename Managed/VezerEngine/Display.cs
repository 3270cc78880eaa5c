using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // One display (the device screen or an external one) by the shell's handle. The shell rebuilds
    // the list when screens come and go.
    public sealed class Display
    {
        internal IntPtr nativeDisplay;

        internal Display(IntPtr nativeDisplay)
        {
            this.nativeDisplay = nativeDisplay;
        }

        public static Display[] displays = new Display[] { new Display(IntPtr.Zero) };

        private static Display _mainDisplay = new Display(IntPtr.Zero);

        public static Display main
        {
            get { return _mainDisplay; }
        }

        public int renderingWidth
        {
            get
            {
                int width = 0, height = 0;
                GetRenderingExtImpl(nativeDisplay, out width, out height);
                return width;
            }
        }

        public int renderingHeight
        {
            get
            {
                int width = 0, height = 0;
                GetRenderingExtImpl(nativeDisplay, out width, out height);
                return height;
            }
        }

        public int systemWidth
        {
            get
            {
                int width = 0, height = 0;
                GetSystemExtImpl(nativeDisplay, out width, out height);
                return width;
            }
        }

        public int systemHeight
        {
            get
            {
                int width = 0, height = 0;
                GetSystemExtImpl(nativeDisplay, out width, out height);
                return height;
            }
        }

        public RenderBuffer colorBuffer
        {
            get
            {
                RenderBuffer color = new RenderBuffer(), depth = new RenderBuffer();
                GetRenderingBuffersImpl(nativeDisplay, out color, out depth);
                return color;
            }
        }

        public RenderBuffer depthBuffer
        {
            get
            {
                RenderBuffer color = new RenderBuffer(), depth = new RenderBuffer();
                GetRenderingBuffersImpl(nativeDisplay, out color, out depth);
                return depth;
            }
        }

        public void SetRenderingResolution(int w, int h)
        {
            SetRenderingResolutionImpl(nativeDisplay, w, h);
        }

        // Called by the shell with the handles of the connected screens, main screen first. An empty
        // list keeps a placeholder main display.
        private static void RecreateDisplays(IntPtr[] nativeDisplays)
        {
            if (nativeDisplays == null || nativeDisplays.Length == 0)
            {
                displays = new Display[] { new Display(IntPtr.Zero) };
                _mainDisplay = displays[0];
                return;
            }
            Display[] fresh = new Display[nativeDisplays.Length];
            for (int i = 0; i < nativeDisplays.Length; ++i)
                fresh[i] = new Display(nativeDisplays[i]);
            displays = fresh;
            _mainDisplay = fresh[0];
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetSystemExtImpl(IntPtr nativeDisplay, out int w, out int h);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRenderingExtImpl(IntPtr nativeDisplay, out int w, out int h);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRenderingBuffersImpl(IntPtr nativeDisplay, out RenderBuffer color, out RenderBuffer depth);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetRenderingResolutionImpl(IntPtr nativeDisplay, int w, int h);
    }
}
