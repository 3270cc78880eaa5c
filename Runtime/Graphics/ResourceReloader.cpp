/*
 * Passes each reload request on to the global function or static method that does the work,
 * through one shared object built on first use whose address stays the same.
 */
#include "Runtime/Graphics/ResourceReloader.h"

#include "External/ShaderScript/Pass.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Shader.h"

void ResourceReloader::ReloadAllTextures() { ::ReloadAllTextures(true, true, false); }

void ResourceReloader::ReloadAllShaders()
{
    ShaderScript::ForgetGrabTextures();
    ::ReloadAllShaders();
}

void ResourceReloader::ReleaseAllRenderTextures() { RenderTexture::ReleaseAll(); }

ResourceReloader& GetResourceReloader()
{
    static ResourceReloader reloader;
    return reloader;
}
