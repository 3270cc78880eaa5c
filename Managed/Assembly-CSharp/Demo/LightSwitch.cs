using System.Collections;
using VezerEngine;

// A coroutine that switches the named light on and off every interval seconds of the game clock.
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
        while (true)
        {
            yield return new WaitForSeconds(interval);
            light.enabled = !light.enabled;
        }
    }
}
