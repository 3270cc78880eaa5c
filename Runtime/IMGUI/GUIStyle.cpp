#include "Runtime/IMGUI/GUIStyle.h"

void GUIStyleConstruct(GUIStyle& record) { record = GUIStyle(); }

void GUIStyleAssign(GUIStyle& destination, const GUIStyle& source)
{
    if (&destination == &source)
        return;
    destination = source;
    destination.wordWrap = source.wordWrap != 0;
    destination.richText = source.richText != 0;
    destination.stretchWidth = source.stretchWidth != 0;
    destination.stretchHeight = source.stretchHeight != 0;
}
