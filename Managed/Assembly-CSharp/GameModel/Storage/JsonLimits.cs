// Bounds of the JSON library: longer texts and deeper nesting fail with one logged error, so
// neither a huge download nor a cycle built by code can exhaust memory or the stack.
public static class JsonLimits
{
    // Characters of a text given to the parser: 8 MiB.
    public const int MaxTextLength = 8 * 1024 * 1024;
    // Maps and lists inside each other, counting the outermost map as 1.
    public const int MaxDepth = 256;
}
