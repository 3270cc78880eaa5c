using System.Runtime.CompilerServices;

// The game's tests reset the static state of the services between cases.
[assembly: InternalsVisibleTo("VezerGameTests")]
