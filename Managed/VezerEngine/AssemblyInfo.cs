using System.Runtime.CompilerServices;

// The engine's own test scripts reach its internal helpers; the game's scripts reach the count of
// wrapper links its cached stats check, the widget toolkit compiled with them the batch reads of
// transforms and the resting Update, and the tween library the resting LateUpdate (each library is
// also compiled alone under its own name, to check what it stands on).
[assembly: InternalsVisibleTo("VezerTests")]
[assembly: InternalsVisibleTo("Assembly-CSharp")]
[assembly: InternalsVisibleTo("WidgetToolkit")]
[assembly: InternalsVisibleTo("TweenLibrary")]
