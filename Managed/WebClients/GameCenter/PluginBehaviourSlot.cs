// The plug-in layer's test-screen component, with nothing of its own beyond the kit's GUI base.
public class PluginBehaviourSlot : RestGuiScaler
{
}
