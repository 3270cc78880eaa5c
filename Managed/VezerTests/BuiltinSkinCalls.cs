using VezerEngine;

namespace VezerTests
{
    // The skin a GUI pass begins with: the built-in one when the resources give it.
    public static class BuiltinSkinCalls
    {
        // The names of the skins the given number of layout passes drew with, one a line (the test's
        // own skin, without a name, when the built-in one is missing).
        public static string SkinsOfPasses(int passes)
        {
            string names = "";
            for (int i = 0; i < passes; i++)
                GUIPass.Run(EventType.Layout, 0f, 0f, () => { names += GUI.skin.name + "\n"; });
            return names;
        }
    }
}
