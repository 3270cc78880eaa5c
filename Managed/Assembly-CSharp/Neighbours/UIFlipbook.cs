// Stand-in for the widget toolkit's sprite animation. It keeps the name prefix and loop flag it is
// given.
using System.Collections.Generic;
using VezerEngine;

public class UIFlipbook : MonoBehaviour
{
    public string namePrefix;
    public bool loop;
    public readonly List<string> prefixes = new List<string>();

    public void SetNamePrefix(string prefix)
    {
        namePrefix = prefix;
        prefixes.Add(prefix);
    }
}
