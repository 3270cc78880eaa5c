// Stand-in for the place picture screen (game menus and screens): its shared text, which an event
// step empties.
public static class TextureScreen
{
    public static string sharedText = "";
}
