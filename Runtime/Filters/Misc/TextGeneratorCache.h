#pragma once

// The one cache of text layouts: callers describe text and settings and get the layout with
// exactly those settings, laid out once and reused across frames. Layouts unused for 6 frames are
// dropped by the per-frame prune; a dynamic font's texture rebuild, a level load and shut-down
// drop them all (a few pruned layouts are kept as storage for the next new ones). A layout is valid only until the next call into the cache (or the next prune):
// callers copy what they keep. Main thread only.

#include <cstdint>

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Font;
class TextGenerator;
struct UTF16String;

// Anchor 9 matches a cached layout of any anchor and alignment (and is stored as 0); alignment 3
// follows the anchor. Never null.
TextGenerator* TextGeneratorCache(const UTF16String& text, Font* font, int anchor, int alignment, float wordWrapWidth, float tabSize,
                                  float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color, int fontSize, unsigned fontStyle);
void PruneTextGeneratorCache();
void ClearTextGeneratorCache();
size_t TextGeneratorCacheCount();

// Where the layout's origin goes in rect by its anchor.
Vector2f TextGeneratorGetTextOffset(const TextGenerator& layout, const Rectf& rect);
Vector2f TextGeneratorGetCursorPosition(const TextGenerator& layout, const Rectf& rect, int index);
int TextGeneratorGetCursorIndexAtPosition(const TextGenerator& layout, const Rectf& rect, const Vector2f& point);
// Stamps the layout as used this frame (a draw keeps it in the cache).
void TextGeneratorTouch(TextGenerator& layout);
