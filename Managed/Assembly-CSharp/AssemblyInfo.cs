using System.Runtime.CompilerServices;

// The game's tests reach the internal members of the model and its stand-ins.
[assembly: InternalsVisibleTo("VezerGameTests")]
