#pragma once

// The shadows of one light of the light pre-pass: its shadow map, and for a directional light the
// map collected into a screen-sized shadow texture with "Hidden/Internal-PrePassCollectShadows"
// (blurred for soft shadows where they are in effect). Main thread, inside the light stage.

class Light;
class Material;
class RenderTexture;
struct MinMaxAABB;
struct RenderLoop;

// The light's shadow texture (the map of a spot or point light, the screen-space texture of a
// directional light), given to the lighting material as "_ShadowMapTexture" with the shadow
// keywords its passes read; null, keywords off, when no map could be made. The caller gives the
// texture back to the pool and makes the light buffer the target again.
RenderTexture* RenderPrePassLightShadows(RenderLoop& context, const Light& light, int shadowType, const MinMaxAABB& receiverBounds,
                                         Material& lightingMaterial);
