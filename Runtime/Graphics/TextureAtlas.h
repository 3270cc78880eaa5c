#pragma once

// Packing Texture2D sources into one atlas Texture2D with a binary-tree rectangle packer. The
// atlas grows in powers of two up to the maximum size; when even that is too small, the sources
// shrink. Sources that are all DXT1 or DXT5 with one mip setting make a compressed atlas filled
// by block copies; any other mix an ARGB32 atlas filled by image conversion. Main thread.

#include <memory>

#include "Runtime/Math/Rect.h"

class Texture2D;

struct AtlasNode
{
    float x = 0, y = 0, width = 0, height = 0;
    bool used = false;
    std::unique_ptr<AtlasNode> children[2];
};

// The leaf a w x h rectangle (plus padding) takes in the tree, split off a free leaf; null when
// it does not fit. Block-aligned splits keep compressed sources on 4-texel block boundaries.
AtlasNode* AtlasTreeInsert(AtlasNode& node, int width, int height, int padding, bool blockAligned);

// rects gets, per source, the rectangle it occupies in normalised coordinates; a null source gets
// (0, 0, 0, 0) and repeated sources share one rectangle. upload rebuilds the atlas's mips and
// uploads it; makeNoLongerReadable then frees its CPU copy, marking it modified at run time (it
// cannot be reloaded from a file). False, the atlas and rects untouched, when packing fails.
bool PackTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* rects, int padding,
                      bool upload, bool makeNoLongerReadable);
// The core over distinct, non-null sources; initFlags go to the atlas's InitTexture.
bool PackTexturesIntoAtlas(Texture2D& atlas, int maximumSize, int uniqueCount, Texture2D* const* uniqueSources,
                           Rectf* rects, int padding, int initFlags);
