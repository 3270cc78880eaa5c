using VezerEngine;

namespace VezerGameTests
{
    // On the tables' chat line prefabs: tells the fakes what each copy showed when it started or
    // went, whichever comes first.
    public class ChatProbe : MonoBehaviour
    {
        public void Start()
        {
            NeighbourFakes.SeeChat(gameObject);
        }

        public void OnDestroy()
        {
            NeighbourFakes.SeeChat(gameObject);
        }
    }
}
