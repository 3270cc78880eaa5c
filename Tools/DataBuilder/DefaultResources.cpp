#include "Tools/DataBuilder/DefaultResources.h"

const std::vector<DefaultResourceSource>& GetDefaultResourceSources()
{
    static const std::vector<DefaultResourceSource> kSources = {
        // The soft round falloff, drawn by textures/draw_images.py; clamped, so that a spot light's
        // cookie does not repeat outside its cone.
        {10001, "textures/Soft.png", true},
        // The default font (dynamic, the system's DejaVu Sans) with its texture and material.
        {10102, "fonts/Arial.json", false, 10103, 10100, 10101},
        // The primitive meshes (the old and new names of a shape share its description).
        {10200, "meshes/Sphere.json"},
        {10202, "meshes/Cube.json"},
        {10203, "meshes/Cylinder.json"},
        {10204, "meshes/Plane.json"},
        {10205, "meshes/Capsule.json"},
        {10206, "meshes/Cylinder.json"},
        {10207, "meshes/Sphere.json"},
        {10208, "meshes/Capsule.json"},
        {10209, "meshes/Plane.json"},
        {10210, "meshes/Quad.json"},
        // The player's quit hint and warning sign, drawn by textures/draw_images.py.
        {10401, "textures/EscToExit_back.png", true},
        {10402, "textures/EscToExit_text.png", true},
        {10411, "textures/WarningSign.png", true},
    };
    return kSources;
}
