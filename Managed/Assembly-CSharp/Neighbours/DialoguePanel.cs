// Stand-in for the dialogue panel component of the dialogue prefabs (game menus and screens): the
// members the chat feed fills.
using VezerEngine;

public class DialoguePanel : MonoBehaviour
{
    public UILabel label;
    public UISprite sprite;
    public bool isQuestLine;
}
