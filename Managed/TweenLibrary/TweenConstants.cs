// The fixed texts of the tween library: the argument keys (in the lower-case form that every look-up
// uses after normalisation; a caller may write them in any case), the tween type and method values,
// the fade object's name and the log texts. The game's own constants take their tween keys from here.
public static class TweenConstants
{
    // Keys the component reads or writes.
    public const string TweenType = "tweentype";
    public const string TweenMethod = "tweenmethod";
    public const string Duration = "duration";
    public const string Delay = "delay";
    public const string Easing = "easing";
    public const string LoopType = "looptype";
    public const string Space = "space";
    public const string IsLocal = "islocal";
    public const string TweenId = "tweenid";
    public const string Target = "target";
    public const string StartCallback = "startcallback";
    public const string UpdateCallback = "updatecallback";
    public const string CompleteCallback = "completecallback";
    // A callback's receiver is under its key followed by Target, its argument under its key followed by this.
    public const string ArgumentSuffix = "argument";
    public const string UpdateCallbackArgument = UpdateCallback + ArgumentSuffix;
    public const string UpdateCallbackTarget = UpdateCallback + Target;
    public const string IsChild = "ischild";
    public const string FacingTarget = "facingtarget";

    // Keys the kinds of tween read.
    public const string Amount = "amount";
    public const string FromValue = "fromvalue";
    public const string ToValue = "tovalue";
    public const string Position = "position";
    public const string Rotation = "rotation";
    public const string Scale = "scale";
    public const string X = "x";
    public const string Y = "y";
    public const string Z = "z";
    public const string Color = "color";
    public const string R = "r";
    public const string G = "g";
    public const string B = "b";
    public const string A = "a";
    public const string Alpha = "alpha";
    public const string IncludeChildren = "includechildren";
    public const string Volume = "volume";
    public const string Pitch = "pitch";
    public const string AudioSource = "audiosource";
    public const string AudioClip = "audioclip";
    public const string Axis = "axis";
    public const string FacingTime = "facingtime";
    public const string Path = "path";
    public const string TravelToPathStart = "traveltopathstart";
    public const string FaceAlongPath = "facealongpath";
    public const string PathLead = "pathlead";

    // Tween type values; "color" and "scale" are the texts of the keys of those names.
    public const string TypeValueCallback = "valuecallback";
    public const string TypeColor = Color;
    public const string TypeSound = "sound";
    public const string TypeClipPlayback = "clipplayback";
    public const string TypeTranslation = "translation";
    public const string TypeScale = Scale;
    public const string TypeTurn = "turn";
    public const string TypeFacing = "facing";
    public const string TypeJitter = "jitter";
    public const string TypeKick = "kick";

    // Tween method values; "tovalue", "position", "rotation", "scale" and "color" are the key texts.
    public const string MethodToValue = ToValue;
    public const string MethodAddAmount = "addamount";
    public const string MethodByAmount = "byamount";
    public const string MethodPosition = Position;
    public const string MethodRotation = Rotation;
    public const string MethodScale = Scale;
    public const string MethodFloatValue = "floatvalue";
    public const string MethodVector2Value = "vector2value";
    public const string MethodVector3Value = "vector3value";
    public const string MethodRectValue = "rectvalue";
    public const string MethodColor = Color;

    // Coroutines started and stopped by name.
    public const string DelayRoutine = "TweenDelay";
    public const string RestartRoutine = "TweenRestart";

    // The screen fade's object.
    public const string FadeObjectName = "TweenScreenFade";

    // Log texts.
    public const string OddArgumentsError = "TweenEngine.MakeArgs: the values must come in key and value pairs";
    public const string DuplicateKeyError = "TweenEngine: the argument table holds the key '{0}' twice (keys are compared without regard to case)";
    public const string InvalidLoopWarning = "TweenEngine: '{0}' is not a valid loop type; the tween runs once";
    public const string InvalidEasingWarning = "TweenEngine: '{0}' is not a valid easing; the default easing is used";
    public const string InvalidSpaceWarning = "TweenEngine: '{0}' is not a valid space; the default space is used";
    public const string CallbackNotTextError = "TweenEngine: the callback under '{0}' must be given as a message name; the tween is stopped";
    public const string UnknownKindError = "TweenEngine: no tween of type '{0}' and method '{1}'; the tween is stopped";
    public const string NoTableError = "TweenEngine: a tween component on '{0}' found no argument table of its own and stays idle";
    public const string NoComponentError = "TweenEngine: no tween component could be added to '{0}'";
    public const string ValueCallbackArgumentsError = "TweenEngine.LaunchValueTween: a value tween needs updateCallback, fromValue and toValue";
    public const string ValueTypeError = "TweenEngine.LaunchValueTween: values of type '{0}' cannot be tweened";
    public const string PathPointsError = "TweenEngine: a path needs more than one point";
    public const string FacingTargetError = "TweenEngine: facing needs a look target (facingTarget)";
    public const string NoAudioSourceError = "TweenEngine: '{0}' has no audio source";
    public const string ClipDurationWarning = "TweenEngine: a clip playback on '{0}' has no clip with a sound, or no positive pitch; it keeps the table's duration";
    public const string NoFadeObjectError = "TweenEngine: there is no fade object; call SetFadeTexture first";
}
