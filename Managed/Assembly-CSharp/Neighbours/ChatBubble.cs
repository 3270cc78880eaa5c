// Stand-in for the chat bubble component of the chat line prefab (game menus and screens): the
// members the chat feed fills. It places nothing yet.
using VezerEngine;

public class ChatBubble : MonoBehaviour
{
    public UILabel label;
    public Vector3 anchorPosition;
    public int slot = -1;
    public bool isQuestLine;
}
