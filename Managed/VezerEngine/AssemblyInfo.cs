using System.Runtime.CompilerServices;

// The engine's own test scripts reach its internal helpers; the game's scripts reach the count of
// wrapper links its cached stats check.
[assembly: InternalsVisibleTo("VezerTests")]
[assembly: InternalsVisibleTo("Assembly-CSharp")]
