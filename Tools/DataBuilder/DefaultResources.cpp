#include "Tools/DataBuilder/DefaultResources.h"

const std::vector<DefaultResourceSource>& GetDefaultResourceSources()
{
    static const std::vector<DefaultResourceSource> kSources = {
        // The soft round falloff, drawn by textures/draw_soft.py; clamped, so that a spot light's
        // cookie does not repeat outside its cone.
        {10001, "textures/Soft.png", true},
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
    };
    return kSources;
}
