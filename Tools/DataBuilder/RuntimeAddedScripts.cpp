#include "Tools/DataBuilder/RuntimeAddedScripts.h"

namespace
{
constexpr RuntimeAddedScript kRuntimeAddedScripts[] = {
    // The tween library: every launch adds one component to the tweened object.
    {"TweenEngine", "", "Assembly-CSharp.dll"},
    // The widget toolkit: panels made on a widget's topmost object, one batch drawer per material,
    // the update manager's hidden host.
    {"UIWidgetPanel", "", "Assembly-CSharp.dll"},
    {"UIBatchDrawer", "", "Assembly-CSharp.dll"},
    {"UpdateManager", "", "Assembly-CSharp.dll"},
    // Sprites the object helpers add (plain or sliced), and the other sprite kinds, the atlas, the
    // flipbook and the sprite button, which game code may add to objects it makes.
    {"UISpriteSheet", "", "Assembly-CSharp.dll"},
    {"UISprite", "", "Assembly-CSharp.dll"},
    {"UINineSliceSprite", "", "Assembly-CSharp.dll"},
    {"UITileSprite", "", "Assembly-CSharp.dll"},
    {"UIFillSprite", "", "Assembly-CSharp.dll"},
    {"UITextureWidget", "", "Assembly-CSharp.dll"},
    {"UIFlipbook", "", "Assembly-CSharp.dll"},
    {"UISpriteButton", "", "Assembly-CSharp.dll"},
    // The toolkit's motion: tweens and springs started by their Begin, the stretch an anchor
    // converts itself to.
    {"UIColorTween", "", "Assembly-CSharp.dll"},
    {"UIMoveTween", "", "Assembly-CSharp.dll"},
    {"UIRotateTween", "", "Assembly-CSharp.dll"},
    {"UIScaleTween", "", "Assembly-CSharp.dll"},
    {"UITransformTween", "", "Assembly-CSharp.dll"},
    {"UIPanelSpring", "", "Assembly-CSharp.dll"},
    {"UISpringMove", "", "Assembly-CSharp.dll"},
    {"UIScreenStretch", "", "Assembly-CSharp.dll"},
    // The hooks that controls attach to their parts; the animation player a click animation or
    // check mark puts on the animated object.
    {"UIEventHooks", "", "Assembly-CSharp.dll"},
    {"UIAnimationPlayer", "", "Assembly-CSharp.dll"},
    // Text: labels and fonts the screens make, the localisation table and its localised texts,
    // scrolling texts.
    {"UILabel", "", "Assembly-CSharp.dll"},
    {"UITextFont", "", "Assembly-CSharp.dll"},
    {"UILocalizationTable", "", "Assembly-CSharp.dll"},
    {"UILocalizedText", "", "Assembly-CSharp.dll"},
    {"UIScrollingText", "", "Assembly-CSharp.dll"},
    // The on-screen debug log makes its own object.
    {"UIDebugLog", "", "Assembly-CSharp.dll"},
    // The HTTP client's main-thread pump; the REST kit's request host and main-thread queue; the
    // Game Center receiver, which a scene may also carry.
    {"MainThreadPump", "HTTP", "Assembly-CSharp.dll"},
    {"RestHostBehaviour", "", "PluginRestKit.dll"},
    {"RestMainThreadQueue", "", "PluginRestKit.dll"},
    {"GameCenterManager", "", "Assembly-CSharp-firstpass.dll"},
    // The game's services, which scenes carry on their service objects.
    {"GameHub", "", "Assembly-CSharp.dll"},
    {"GameSaver", "", "Assembly-CSharp.dll"},
    {"ContentRegistry", "", "Assembly-CSharp.dll"},
    {"SceneObjectRegistry", "", "Assembly-CSharp.dll"},
    {"GameUtil", "", "Assembly-CSharp.dll"},
    {"EventTracker", "", "Assembly-CSharp.dll"},
    {"SoundPlayer", "", "Assembly-CSharp.dll"},
    {"ChatFeed", "", "Assembly-CSharp.dll"},
    {"FightController", "", "Assembly-CSharp.dll"},
    {"PanelController", "", "Assembly-CSharp.dll"},
    // What the game adds while it plays: the travel map's link on each path it draws, a skill's
    // buff on its target.
    {"MapPathLink", "", "Assembly-CSharp.dll"},
    {"Buff", "", "Assembly-CSharp.dll"},
};
}

std::span<const RuntimeAddedScript> RuntimeAddedScripts() { return kRuntimeAddedScripts; }
