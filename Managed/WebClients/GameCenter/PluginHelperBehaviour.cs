// The plug-in layer's helper component, with nothing of its own.
using VezerEngine;

public class PluginHelperBehaviour : MonoBehaviour
{
}
