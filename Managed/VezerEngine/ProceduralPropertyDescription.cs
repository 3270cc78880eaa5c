namespace VezerEngine
{
    // How a procedural material describes one of its inputs to scripts; the engine fills one per
    // input, in input order. Field order is the engine's.
    public sealed class ProceduralPropertyDescription
    {
        public string name;
        public string label;
        public string group;
        // The input's type number: 7 an enumeration, 8 a texture.
        public int type;
        // Whether minimum and maximum apply.
        public bool hasRange;
        public float minimum;
        public float maximum;
        public float step;
        // The labels of an enumeration's values in their stored order; empty for other inputs.
        public string[] enumOptions;
    }
}
