using System.Collections;
using VezerEngine;

// A coroutine that switches the named light on and off every interval seconds of the game clock,
// half an interval out of step with the whole seconds (so whole-second frames are never the frame
// of a switch).
public class LightSwitch : MonoBehaviour
{
    public string lightName = "Lamp";
    public float interval = 1f;

    private IEnumerator Start()
    {
        GameObject lamp = GameObject.Find(lightName);
        Light light = lamp != null ? lamp.GetComponent<Light>() : null;
        Debug.Log("LightSwitch: " + (light != null ? "switching " + lightName + " every " + interval + " s" : "no light " + lightName));
        if (light == null)
            yield break;
        yield return new WaitForSeconds(interval * 0.5f);
        while (true)
        {
            yield return new WaitForSeconds(interval);
            light.enabled = !light.enabled;
        }
    }
}
