// The widget toolkit's fixed texts: messages, names, shader names and escapes, chosen once.
public static class UIToolkitTexts
{
    // Widgets.
    public const string DuplicateWidget = "A game object carries more than one widget; each removes itself";
    public const string LayerMismatch = "A widget's layer differs from its panel's; it takes the panel's layer";

    // Panels.
    public const string WidgetOnPanelObjectPrefix = "A widget cannot sit on its panel's own game object: ";
    public const string WidgetOnPanelObjectSuffix = " (give it a child object)";
    public const string WidgetWithoutNode = "A visible widget lost its panel record: ";
    public const string DrawerObjectPrefix = "_UIDrawer [";
    public const string DrawerObjectSuffix = "]";

    // Batch drawers.
    public const string MeshNamePrefix = "UIBatch for ";
    public const string TooManyVertices = "A widget batch is too large to draw; vertices: ";
    public const string BadBatch = "A widget batch is not made of whole quads with one texture coordinate and colour per vertex; vertices: ";
    public static readonly string[] ClipShaderSuffixes = { " (HardClip)", " (AlphaClip)", " (SoftClip)" };
    public const string PrePassShader = "Toolkit/PrePass";
    public const string SharpnessProperty = "_ClipSharpness";

    // Atlases and sprites.
    public const string DefaultSpriteName = "Sprite";
    public const string UnitsWithoutTexture = "An atlas cannot change its units while its material has no texture";
    public const string EmptySpriteName = "A sprite was asked for without a name";
    public const string ReplacementRing = "An atlas's replacements would come back to it; the replacement is refused: ";
    public const string TileTooSmallPrefix = "A tiled sprite's tile is under a hundredth of the widget ";
    public const string TileTooSmallSuffix = "; it is drawn a hundredth wide and high";

    // The update manager's host.
    public const string UpdateManagerObject = "_UpdateManager";

    // Object helpers.
    public const string PathSeparator = "/";
    public const string PathQuote = "\"";
    public const string TypeNamePrefix = "UI";
    public const string EngineNamespacePrefix = "VezerEngine.";
    public const string EscapedLineBreak = "\\n";
    public const string LineBreak = "\n";
    public const string ByteSeparator = " ";
    public const string HexColourFormat = "X6";
}
