using System.Runtime.CompilerServices;

// The game's tests reach the internal members of the model, the services and the screens.
[assembly: InternalsVisibleTo("VezerGameTests")]
