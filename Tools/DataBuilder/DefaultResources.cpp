#include "Tools/DataBuilder/DefaultResources.h"

const std::vector<DefaultResourceSource>& GetDefaultResourceSources()
{
    static const std::vector<DefaultResourceSource> kSources = {
        // The soft round falloff, drawn by textures/draw_images.py; clamped, so that a spot light's
        // cookie does not repeat outside its cone.
        {10001, "textures/Soft.png", true},
        // The default font (dynamic, the system's DejaVu Sans) with its texture and material.
        {.localID = 10102, .file = "fonts/Arial.json", .textureLocalID = 10103, .materialLocalID = 10100, .shaderLocalID = 10101},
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
        // The built-in GUI skin (a script asset over its script), and its images, drawn by
        // textures/draw_skin.py: clamped, so that a sliced edge samples no texel of the opposite one,
        // and without mipmaps.
        {.localID = 11000, .file = "textures/GameSkin/GameSkin.json", .scriptLocalID = 12001},
        // The script of the user authorization dialog, which the engine adds by class name: it is
        // loaded with this file, before any dialog is made.
        {11999, "scripts/UserAuthorizationDialog.json"},
        {11001, "textures/GameSkin/box.png", true, false},
        {11002, "textures/GameSkin/button active.png", true, false},
        {11003, "textures/GameSkin/button hover.png", true, false},
        {11004, "textures/GameSkin/button on hover.png", true, false},
        {11005, "textures/GameSkin/button on.png", true, false},
        {11006, "textures/GameSkin/button.png", true, false},
        {11007, "textures/GameSkin/horizontal scrollbar thumb.png", true, false},
        {11008, "textures/GameSkin/horizontal scrollbar.png", true, false},
        {11009, "textures/GameSkin/horizontalslider.png", true, false},
        {11010, "textures/GameSkin/slider thumb active.png", true, false},
        {11011, "textures/GameSkin/slider thumb.png", true, false},
        {11012, "textures/GameSkin/slidert humb hover.png", true, false},
        {11013, "textures/GameSkin/toggle active.png", true, false},
        {11014, "textures/GameSkin/toggle hover.png", true, false},
        {11015, "textures/GameSkin/toggle on hover.png", true, false},
        {11016, "textures/GameSkin/toggle on.png", true, false},
        {11017, "textures/GameSkin/toggle on active.png", true, false},
        {11018, "textures/GameSkin/toggle.png", true, false},
        {11019, "textures/GameSkin/vertical scrollbar thumb.png", true, false},
        {11020, "textures/GameSkin/vertical scrollbar.png", true, false},
        {11021, "textures/GameSkin/verticalslider.png", true, false},
        {11022, "textures/GameSkin/window on.png", true, false},
        {11023, "textures/GameSkin/window.png", true, false},
        {11024, "textures/GameSkin/textfield.png", true, false},
        {11025, "textures/GameSkin/textfield on.png", true, false},
        {11026, "textures/GameSkin/textfield hover.png", true, false},
    };
    return kSources;
}
