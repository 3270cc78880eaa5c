using System.Collections.Generic;
using VezerEngine;

// A library widget on the engine's API and the class libraries only.
public class DepthWidget : MonoBehaviour
{
    public List<int> depths = new List<int>();
}
