#pragma once

// The native content of a managed GUIContent, as the GUI's internal calls hand it on.

#include "Runtime/Scripting/ScriptingTypes.h"

struct GUIContent;

// Fills the one process-wide native content from the managed content's text, image and tooltip
// and answers it: the texts borrow the managed strings' characters, so the record holds only for
// the internal call that converted it (until the next conversion). A null content logs "GUIContent
// is null. Use GUIContent.none." and reads as no text, no tooltip and no image. Main thread.
GUIContent& ConvertManagedGUIContent(MonoObject* content);
