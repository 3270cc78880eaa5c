using VezerEngine;

// The tween component: one per running tween, added to the tweened object by the launchers.
public partial class TweenEngine : MonoBehaviour
{
}
