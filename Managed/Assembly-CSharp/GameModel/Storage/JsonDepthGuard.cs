using VezerEngine;

// The nesting limit of one write or copy: the first container beyond it logs once and is cut.
internal sealed class JsonDepthGuard
{
    private readonly string operation;
    private bool logged;

    public JsonDepthGuard(string operation)
    {
        this.operation = operation;
    }

    public bool TooDeep(int depth)
    {
        if (depth <= JsonLimits.MaxDepth)
            return false;
        if (!logged)
            Debug.LogError("JSON " + operation + " stopped: values nested deeper than " + JsonLimits.MaxDepth + " levels (a cycle?) were left out");
        logged = true;
        return true;
    }
}
