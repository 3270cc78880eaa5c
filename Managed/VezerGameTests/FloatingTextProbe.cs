using VezerEngine;

namespace VezerGameTests
{
    // On the tables' floating text prefab: tells the fakes what the text showed when it started,
    // before it moves and fades.
    public class FloatingTextProbe : MonoBehaviour
    {
        public void Start()
        {
            NeighbourFakes.SeeFloatingText(GetComponent<FadeAndDestroy>());
        }
    }
}
