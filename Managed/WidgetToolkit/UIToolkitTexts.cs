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

    // Screen fitting.
    public const string RootWithPixelCamera = "A screen root and a pixel camera share an object; the pixel camera is switched off";

    // The event camera's messages and input axes.
    public const string PointerHover = "OnPointerHover";
    public const string PointerPress = "OnPointerPress";
    public const string PointerClick = "OnPointerClick";
    public const string PointerDrag = "OnPointerDrag";
    public const string PointerDrop = "OnPointerDrop";
    public const string SelectionChange = "OnSelectionChange";
    public const string TextInput = "OnTextInput";
    public const string ScrollWheel = "OnScrollWheel";
    public const string NavigationKey = "OnNavigationKey";
    public const string TooltipRequest = "OnTooltipRequest";
    public const string InputSubmit = "OnInputSubmit";
    public const string WheelAxis = "Mouse ScrollWheel";
    public const string VerticalAxis = "Vertical";
    public const string HorizontalAxis = "Horizontal";
    public const string DeleteMarker = "\b";

    // Hover and press effects.
    public const string NothingToTint = ": has neither a widget, a renderer nor a light to tint";

    // Controls: change messages and the remembered choice's preference texts.
    public const string CheckChange = "OnCheckChange";
    public const string SliderChange = "OnSliderChange";
    public const string OptionChange = "OnOptionChange";
    public const string ChoicePrefix = "UIChoice.";
    public const string ChoiceChecked = "checked";
    public const string ChoiceUnchecked = "unchecked";

    // Text input.
    public const string Caret = "|";

    // The slider and the drop-down list.
    public const string SliderWithoutBar = "A progress slider has neither a foreground nor a box collider, so it shows no value";
    public const string DropDownPopup = "Drop-down List";

    // Bitmap fonts and labels.
    public const string FontWithoutGlyphs = "A bitmap font without glyphs cannot print: ";
    public const string FontWithoutTextureSize = "A bitmap font's image has no size, so it prints nothing: ";
    public const string FontGlyphOffTexture = "A bitmap font's glyph lies outside its image and is not drawn: ";
    public const string FontSpriteMissingPrefix = "A bitmap font's sprite '";
    public const string FontSpriteMissingInfix = "' is not in its atlas ";
    public const string FontReplacementRing = "The bitmap font replacements come back round to the font; it keeps its own: ";
    public const char PasswordMask = '*';

    // Localisation: the preference key (apart from the game's own "Language") and the announcement.
    public const string LanguagePreferenceKey = "UILanguage";
    public const string LanguageChangeMessage = "OnLanguageChange";

    // The on-screen debug log's object.
    public const string DebugLogObject = "_UIDebugLog";
}
