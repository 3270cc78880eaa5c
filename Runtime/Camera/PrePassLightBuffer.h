#pragma once

// The lighting stage of the light pre-pass: every visible light added into a screen-sized light
// buffer through the stencil classification the base stage wrote, with the built-in shader
// "Hidden/Internal-PrePassLighting". Without lights the buffer is a 16 x 16 neutral texture (white;
// black for an HDR camera), so the final stage always has one. Rendering thread only.

class Material;
class RenderTexture;
class Shader;
struct LightLayerStencilBits;
struct MinMaxAABB;
struct RenderLoop;

// Draws every light; lightBuffer receives the light buffer (never null when textures can be had),
// mainShadow the main light's screen-space shadow texture or null.
void RenderLightBuffer(RenderLoop& context, RenderTexture* cameraTarget, RenderTexture* normalsBuffer,
                       RenderTexture*& lightBuffer, const float shadowData[4], const LightLayerStencilBits& layerBits,
                       MinMaxAABB& receiverBounds, RenderTexture*& mainShadow);

// The lighting material (made on first use, kept, null without the shader).
Material* GetPrePassLightingMaterial();

// An engine material kept by instance ID for the given shader: made on first use or when the kept
// one is gone, given the shader again when the shader was replaced; null without a shader.
Material* FindOrMakeEngineMaterial(int& instanceID, Shader* shader);
