#pragma once

// Whether an extension string (GL_EXTENSIONS) names the extension, as a whole word: the match
// starts the string or follows a blank, and ends the string or is followed by a blank. An empty
// name, a name with a blank and a null string never match.
bool HasGLExtension(const char* extensions, const char* name);
