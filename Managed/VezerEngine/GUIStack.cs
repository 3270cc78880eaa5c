using System.Collections;

namespace VezerEngine
{
    // The GUI's last-in-first-out object stacks (open scroll views, layout groups).
    internal sealed class GUIStack : Stack
    {
        public GUIStack() : base(16) {}
    }
}
