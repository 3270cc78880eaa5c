// The plug-in layer's manager component: a REST kit manager with nothing of its own.
public class PluginManagerBehaviour : RestManagerBase
{
}
