// A drawn cursor that follows the pointer. The system cursor stays visible on this platform, so the
// follower removes itself at start; until then it follows the mouse and shows the pressed sprite
// while the button is held.
using VezerEngine;

public class CursorFollower : MonoBehaviour
{
    public const float CursorDepth = -1100f;

    public void Start()
    {
        Screen.showCursor = false;
        Destroy(gameObject);
        Screen.showCursor = true;
    }

    public void Update()
    {
        Camera view = Camera.main;
        if (view == null)
            return;
        transform.position = view.ScreenToWorldPoint(Input.mousePosition);
        Vector3 local = transform.localPosition;
        transform.localPosition = new Vector3(local.x, local.y, CursorDepth);
        UISprite sprite = GetComponent<UISprite>();
        if (sprite != null)
            sprite.SetSpriteName(Input.GetMouseButton(0) ? ServiceTexts.CursorPressedSprite : ServiceTexts.CursorSprite);
    }
}
