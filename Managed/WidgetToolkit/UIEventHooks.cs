using VezerEngine;

// Turns each of the toolkit's messages into a call of a delegate that code installs at run time;
// the first argument is always the hooks' own game object.
[AddedAtRunTime]
public class UIEventHooks : MonoBehaviour
{
    public delegate void VoidHandler(GameObject go);
    public delegate void BoolHandler(GameObject go, bool state);
    public delegate void FloatHandler(GameObject go, float delta);
    public delegate void VectorHandler(GameObject go, Vector2 delta);
    public delegate void ObjectHandler(GameObject go, GameObject other);
    public delegate void StringHandler(GameObject go, string text);

    public object userData;
    public VoidHandler submitHandler;
    public VoidHandler clickHandler;
    public BoolHandler hoverHandler;
    public BoolHandler pressHandler;
    public BoolHandler selectionHandler;
    public FloatHandler scrollHandler;
    public VectorHandler dragHandler;
    public ObjectHandler dropHandler;
    public StringHandler textHandler;

    public static UIEventHooks Attach(GameObject go)
    {
        UIEventHooks hooks = go.GetComponent<UIEventHooks>();
        if (hooks == null)
            hooks = go.AddComponent<UIEventHooks>();
        return hooks;
    }

    private void OnInputSubmit()
    {
        if (submitHandler != null)
            submitHandler(gameObject);
    }

    private void OnPointerClick()
    {
        if (clickHandler != null)
            clickHandler(gameObject);
    }

    private void OnPointerHover(bool over)
    {
        if (hoverHandler != null)
            hoverHandler(gameObject, over);
    }

    private void OnPointerPress(bool pressed)
    {
        if (pressHandler != null)
            pressHandler(gameObject, pressed);
    }

    private void OnSelectionChange(bool selected)
    {
        if (selectionHandler != null)
            selectionHandler(gameObject, selected);
    }

    private void OnScrollWheel(float delta)
    {
        if (scrollHandler != null)
            scrollHandler(gameObject, delta);
    }

    private void OnPointerDrag(Vector2 delta)
    {
        if (dragHandler != null)
            dragHandler(gameObject, delta);
    }

    private void OnPointerDrop(GameObject dropped)
    {
        if (dropHandler != null)
            dropHandler(gameObject, dropped);
    }

    private void OnTextInput(string text)
    {
        if (textHandler != null)
            textHandler(gameObject, text);
    }
}
