using System.Runtime.CompilerServices;

// The engine's own test scripts reach its internal helpers.
[assembly: InternalsVisibleTo("VezerTests")]
