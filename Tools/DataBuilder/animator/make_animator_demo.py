#!/usr/bin/env python3
"""Writes AnimatorScenario.json: the level "AnimatorScenario" with a camera, a light, a ground, a ball and
the humanoid "Hero" in a T-pose (a transform per body and finger bone under names of its own), a
box-limbed mesh skinned to those transforms, the hero's human Avatar, which the data builder
makes with the engine's avatar builder, its muscle clips "idle", "walk" (looping, the body root
moving forward 1 a second in human space), "wave" and "point", and "HeroController": parameters Speed and Wave;
a base layer "Locomotion" blending idle and walk over Speed, going to "Wave" on Wave with a 0.5
cross-fade and back at exit time 0.9; an override layer "Point" at weight 0.5 playing point on the
left arm. The tests drive that hero through the evaluation core between ticks.

Beside it AnimatorDemo.json, the same level played by the Animator component: the hero's Animator
(its avatar and HeroController, root motion on its transform) and the AnimatorDemo script; "Sign",
a post whose board swings on a 2D freeform blend of four generic clips the script steers over X and
Y; and "Stranger", a second hero outside the view (culling mode 1) walking on its own
CharacterController, which takes the root motion.

    python3 Tools/DataBuilder/animator/make_animator_demo.py
"""
import json
import os

# (name, parent, human bone, world position): facing +z, the left side at -x.
BONES = [
    ("Hero", None, None, (0, 0, 0)),
    ("pelvis", "Hero", "Hips", (0, 1.0, 0)),
    ("thigh_l", "pelvis", "LeftUpperLeg", (-0.1, 0.95, 0)),
    ("shin_l", "thigh_l", "LeftLowerLeg", (-0.1, 0.52, 0)),
    ("ankle_l", "shin_l", "LeftFoot", (-0.1, 0.08, 0)),
    ("ball_l", "ankle_l", "LeftToes", (-0.1, 0.02, 0.12)),
    ("thigh_r", "pelvis", "RightUpperLeg", (0.1, 0.95, 0)),
    ("shin_r", "thigh_r", "RightLowerLeg", (0.1, 0.52, 0)),
    ("ankle_r", "shin_r", "RightFoot", (0.1, 0.08, 0)),
    ("ball_r", "ankle_r", "RightToes", (0.1, 0.02, 0.12)),
    ("belly", "pelvis", "Spine", (0, 1.1, 0)),
    ("ribs", "belly", "Chest", (0, 1.3, 0)),
    ("nape", "ribs", "Neck", (0, 1.5, 0)),
    ("skull", "nape", "Head", (0, 1.6, 0)),
    ("eye_l", "skull", "LeftEye", (-0.03, 1.68, 0.08)),
    ("eye_r", "skull", "RightEye", (0.03, 1.68, 0.08)),
    ("chin", "skull", "Jaw", (0, 1.58, 0.05)),
    ("collar_l", "ribs", "LeftShoulder", (-0.05, 1.45, 0)),
    ("arm_l", "collar_l", "LeftUpperArm", (-0.18, 1.45, 0)),
    ("forearm_l", "arm_l", "LeftLowerArm", (-0.46, 1.45, 0)),
    ("palm_l", "forearm_l", "LeftHand", (-0.72, 1.45, 0)),
    ("index1_l", "palm_l", "Left Index Proximal", (-0.80, 1.45, 0.02)),
    ("index2_l", "index1_l", "Left Index Intermediate", (-0.84, 1.45, 0.02)),
    ("index3_l", "index2_l", "Left Index Distal", (-0.87, 1.45, 0.02)),
    ("collar_r", "ribs", "RightShoulder", (0.05, 1.45, 0)),
    ("arm_r", "collar_r", "RightUpperArm", (0.18, 1.45, 0)),
    ("forearm_r", "arm_r", "RightLowerArm", (0.46, 1.45, 0)),
    ("palm_r", "forearm_r", "RightHand", (0.72, 1.45, 0)),
    ("index1_r", "palm_r", "Right Index Proximal", (0.80, 1.45, 0.02)),
    ("index2_r", "index1_r", "Right Index Intermediate", (0.84, 1.45, 0.02)),
    ("index3_r", "index2_r", "Right Index Distal", (0.87, 1.45, 0.02)),
]
POSITION = {name: position for name, _, _, position in BONES}
PARENT = {name: parent for name, parent, _, _ in BONES}
# The limbs drawn as boxes: (bone skinned to, from, to, thickness).
LIMBS = [
    ("pelvis", (0, 0.92, 0), (0, 1.1, 0), 0.26),
    ("belly", (0, 1.1, 0), (0, 1.3, 0), 0.24),
    ("ribs", (0, 1.3, 0), (0, 1.5, 0), 0.3),
    ("nape", (0, 1.5, 0), (0, 1.6, 0), 0.08),
    ("skull", (0, 1.58, 0), (0, 1.8, 0), 0.2),
    ("thigh_l", (-0.1, 0.95, 0), (-0.1, 0.52, 0), 0.11),
    ("shin_l", (-0.1, 0.52, 0), (-0.1, 0.08, 0), 0.09),
    ("ankle_l", (-0.1, 0.08, -0.04), (-0.1, 0.02, 0.14), 0.08),
    ("thigh_r", (0.1, 0.95, 0), (0.1, 0.52, 0), 0.11),
    ("shin_r", (0.1, 0.52, 0), (0.1, 0.08, 0), 0.09),
    ("ankle_r", (0.1, 0.08, -0.04), (0.1, 0.02, 0.14), 0.08),
    ("arm_l", (-0.18, 1.45, 0), (-0.46, 1.45, 0), 0.08),
    ("forearm_l", (-0.46, 1.45, 0), (-0.72, 1.45, 0), 0.07),
    ("palm_l", (-0.72, 1.45, 0), (-0.86, 1.45, 0), 0.06),
    ("arm_r", (0.18, 1.45, 0), (0.46, 1.45, 0), 0.08),
    ("forearm_r", (0.46, 1.45, 0), (0.72, 1.45, 0), 0.07),
    ("palm_r", (0.72, 1.45, 0), (0.86, 1.45, 0), 0.06),
]
SKINNED = [name for name, _, _, _ in BONES]


def round_all(values):
    return [round(v, 6) for v in values]


def limb_box(bone, start, end, thickness):
    """24 vertices (4 per face) of a box from start to end, its cross-section thickness wide."""
    axis = [e - s for s, e in zip(start, end)]
    longest = max(range(3), key=lambda i: abs(axis[i]))
    low = [min(s, e) for s, e in zip(start, end)]
    high = [max(s, e) for s, e in zip(start, end)]
    for i in range(3):
        if i != longest:
            centre = (low[i] + high[i]) / 2
            low[i], high[i] = centre - thickness / 2, centre + thickness / 2
    vertices, normals, triangles = [], [], []
    for axis_index in range(3):
        for side in (0, 1):
            normal = [0, 0, 0]
            normal[axis_index] = 1 if side else -1
            u, v = [i for i in range(3) if i != axis_index]
            corners = []
            for a, b in ((0, 0), (1, 0), (1, 1), (0, 1)):
                p = [0, 0, 0]
                p[axis_index] = high[axis_index] if side else low[axis_index]
                p[u] = high[u] if a else low[u]
                p[v] = high[v] if b else low[v]
                corners.append(p)
            base = len(vertices)
            vertices += corners
            normals += [normal] * 4
            # Wound so that the face's front looks along its normal.
            if (side == 1) == ((axis_index == 1)):
                triangles += [base, base + 2, base + 1, base, base + 3, base + 2]
            else:
                triangles += [base, base + 1, base + 2, base, base + 2, base + 3]
    return vertices, normals, triangles, SKINNED.index(bone)


def hero_mesh():
    vertices, normals, triangles, skin = [], [], [], []
    for bone, start, end, thickness in LIMBS:
        v, n, t, index = limb_box(bone, start, end, thickness)
        base = len(vertices)
        vertices += [round_all(p) for p in v]
        normals += n
        triangles += [base + i for i in t]
        skin += [{"weights": [1], "bones": [index]}] * len(v)
    # The bind pose of each bone: its world transform's inverse at the T-pose (no rotation).
    bind_poses = []
    for name in SKINNED:
        x, y, z = POSITION[name]
        bind_poses.append(round_all([1, 0, 0, -x, 0, 1, 0, -y, 0, 0, 1, -z, 0, 0, 0, 1]))
    return {"vertices": vertices, "normals": normals, "triangles": triangles, "skin": skin, "bindPoses": bind_poses}


def bone_object(name, prefix="", root_name="Hero", root_components=(), offscreen=True):
    """The bone's game object and those below it; ids carry the prefix, so that a second hero of
    the same names (the avatar binds by name) has ids of its own."""
    parent = PARENT[name]
    position = POSITION[name]
    local = position if parent is None else [p - q for p, q in zip(position, POSITION[parent])]
    children = [bone_object(child, prefix) for child, p, _, _ in BONES if p == name]
    components = [{"class": "Transform", "fields": {"m_LocalPosition": round_all(local)}}]
    if name == "Hero":
        children.append({"name": "Body", "components": [
            {"class": "Transform"},
            {"class": "SkinnedMeshRenderer", "fields": {"m_Mesh": "heroMesh", "m_Bones": [prefix + bone for bone in SKINNED],
                                                        "m_Materials": ["heroMaterial"], "m_UpdateWhenOffscreen": offscreen}}]})
        components += list(root_components)
        return {"name": root_name, "id": prefix + name, "components": components, "children": children}
    return {"name": name, "id": prefix + name, "components": components, "children": children}


def place(game_object, position):
    game_object["components"][0]["fields"]["m_LocalPosition"] = list(position)
    return game_object


def muscle(name, keys):
    """A muscle curve through the (time, value) keys, smooth between them."""
    return {"muscle": name, "keys": [[t, v] for t, v in keys]}


def standing(length):
    """The body root held at the hips' height (human space, where the T-pose has it)."""
    return {"root": "T.y", "keys": [[0, 1.0], [length, 1.0]]}


def swing(name, amplitude, offset=0.0):
    """One cycle of a second: forward at a quarter, back at three quarters."""
    return muscle(name, [(0, offset), (0.25, offset + amplitude), (0.5, offset), (0.75, offset - amplitude), (1, offset)])


def hero_clips():
    # Every clip lasts a second, so the blend of idle and walk plays the walk at its own speed.
    arms_down = [muscle("Left Arm Down-Up", [(0, -0.4), (1, -0.4)]), muscle("Right Arm Down-Up", [(0, -0.4), (1, -0.4)])]
    return [
        {"class": "AnimationClip", "id": "idle", "name": "idle", "muscle": {"human": True, "loop": True, "sampleRate": 30, "curves": [
            {"root": "T.y", "keys": [[0, 1.0], [0.5, 0.99], [1, 1.0]]}] + arms_down}},
        # The root forward at 1 (human space) a second, legs and arms swinging against each other.
        {"class": "AnimationClip", "id": "walk", "name": "walk", "muscle": {"human": True, "loop": True, "sampleRate": 30, "curves": [
            {"root": "T.z", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
            {"root": "T.y", "keys": [[0, 1.0], [0.25, 0.98], [0.5, 1.0], [0.75, 0.98], [1, 1.0]]},
            swing("Left Upper Leg Front-Back", 0.5), swing("Right Upper Leg Front-Back", -0.5),
            swing("Left Lower Leg Stretch", 0.3, -0.3), swing("Right Lower Leg Stretch", -0.3, -0.3),
            swing("Left Arm Front-Back", -0.4), swing("Right Arm Front-Back", 0.4),
            muscle("Left Arm Down-Up", [(0, -0.5), (1, -0.5)]), muscle("Right Arm Down-Up", [(0, -0.5), (1, -0.5)])]}},
        # The right arm raised and the forearm waving, down again by the end.
        {"class": "AnimationClip", "id": "wave", "name": "wave", "muscle": {"human": True, "sampleRate": 30, "curves": [
            standing(1), muscle("Left Arm Down-Up", [(0, -0.4), (1, -0.4)]),
            muscle("Right Arm Down-Up", [(0, -0.4), (0.3, 1.0), (0.8, 1.0), (1, -0.4)]),
            muscle("Right Forearm Stretch", [(0, 1.0), (0.3, 0.2), (0.45, 0.8), (0.6, 0.2), (0.8, 0.2), (1, 1.0)])]}},
        # The left arm pointing forward, straight.
        {"class": "AnimationClip", "id": "point", "name": "point", "muscle": {"human": True, "loop": True, "sampleRate": 30, "curves": [
            standing(1), muscle("Left Arm Down-Up", [(0, 0.1), (1, 0.1)]), muscle("Left Arm Front-Back", [(0, 0.9), (1, 0.9)]),
            muscle("Left Forearm Stretch", [(0, 1.0), (1, 1.0)])]}},
    ]


def hero_controller():
    return {"class": "AnimatorController", "id": "heroController", "name": "HeroController", "controller": {
        "parameters": [{"name": "Speed", "type": "float"}, {"name": "Wave", "type": "bool"}],
        "layers": [
            {"name": "Locomotion", "stateMachine": {"defaultState": "Locomotion", "states": [
                {"name": "Locomotion", "motion": {"blend": "1D", "parameter": "Speed", "children": [
                    {"motion": "idle", "threshold": 0}, {"motion": "walk", "threshold": 1}]},
                 "transitions": [{"to": "Wave", "duration": 0.5, "conditions": [{"if": "Wave"}]}]},
                {"name": "Wave", "motion": "wave",
                 "transitions": [{"to": "Locomotion", "duration": 0.5, "conditions": [{"exitTime": 0.9}]}]}]}},
            {"name": "Point", "weight": 0.5, "bodyMask": ["LeftArm"],
             "skeletonMask": ["collar_l", "arm_l", "forearm_l", "palm_l"],
             "stateMachine": {"states": [{"name": "Point", "motion": "point"}]}},
        ]}}


def sign_object():
    """A post with a board on top, the board's position animated by the sign's clips."""
    def box(name, position, scale, children=()):
        return {"name": name, "id": name, "components": [
            {"class": "Transform", "fields": {"m_LocalPosition": list(position), "m_LocalScale": list(scale)}},
            {"class": "MeshFilter", "fields": {"m_Mesh": "#builtin:Cube.fbx"}},
            {"class": "MeshRenderer", "fields": {"m_Materials": ["signMaterial"]}}], "children": list(children)}
    return {"name": "Sign", "id": "Sign", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": [-1.7, 0, 0]}},
        {"class": "Animator", "fields": {"m_Avatar": "signAvatar", "m_Controller": "signController", "m_CullingMode": 0,
                                         "m_ApplyRootMotion": False}}],
            "children": [{"name": "post", "id": "post", "components": [{"class": "Transform"}],
                          "children": [box("pole", [0, 0.7, 0], [0.06, 1.4, 0.06]), box("board", [0, 1.45, 0], [0.5, 0.3, 0.04])]}]}


def sign_clips():
    """The board at rest, leaning left, right, forward and back: two-key generic curves."""
    def lean(name, x, y, z):
        return {"class": "AnimationClip", "id": name, "name": name, "muscle": {"sampleRate": 30, "loop": True, "curves": [
            {"path": "board", "attribute": "PositionX", "keys": [[0, x], [1, x]]},
            {"path": "board", "attribute": "PositionY", "keys": [[0, y], [1, y]]},
            {"path": "board", "attribute": "PositionZ", "keys": [[0, z], [1, z]]}]}}
    return [lean("signRest", 0, 1.45, 0), lean("signLeft", -0.25, 1.4, 0), lean("signRight", 0.25, 1.4, 0),
            lean("signForward", 0, 1.4, 0.25), lean("signBack", 0, 1.4, -0.25)]


def sign_controller():
    return {"class": "AnimatorController", "id": "signController", "name": "SignController", "controller": {
        "parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"}],
        "layers": [{"name": "Swing", "stateMachine": {"states": [{"name": "Swing", "motion": {
            "blend": "freeformCartesian2D", "parameter": "X", "parameterY": "Y", "children": [
                {"motion": "signRest", "position": [0, 0]}, {"motion": "signLeft", "position": [-1, 0]},
                {"motion": "signRight", "position": [1, 0]}, {"motion": "signForward", "position": [0, 1]},
                {"motion": "signBack", "position": [0, -1]}]}}]}}]}}


def hero_animator(culling):
    return {"class": "Animator", "fields": {"m_Avatar": "heroAvatar", "m_Controller": "heroController", "m_CullingMode": culling,
                                            "m_ApplyRootMotion": True}}


def demo_level():
    """The scenario's level with the animators and the demo script."""
    demo = level("Scenes/AnimatorDemo.scene")
    scene = demo["levels"][0]
    objects = scene["gameObjects"]
    objects[-1] = bone_object("Hero", root_components=[hero_animator(0), {"class": "MonoBehaviour", "fields": {"m_Script": "demoScript"}}])
    objects.append(sign_object())
    objects.append(place(bone_object("Hero", "stranger_", "Stranger", [
        hero_animator(1), {"class": "CharacterController", "fields": {"m_Radius": 0.3, "m_Height": 1.8, "m_Center": [0, 0.9, 0]}}], False),
        [6, 0, 0]))
    scene["assets"] += [
        {"class": "MonoScript", "id": "demoScript", "name": "AnimatorDemo",
         "fields": {"m_ClassName": "AnimatorDemo", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll"}},
        {"class": "Material", "id": "signMaterial", "name": "Sign",
         "fields": {"m_Shader": "#shader:Diffuse", "m_SavedProperties": {"m_Colors": [[["_Color"], [0.9, 0.8, 0.3, 1]]]}}},
        {"class": "Avatar", "id": "signAvatar", "name": "Sign", "avatar": {"root": "Sign", "kind": "generic"}},
    ] + sign_clips() + [sign_controller()]
    return demo


def level(name="Scenes/AnimatorScenario.scene"):
    return {
        "managers": {"MonoManager": {"m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": []}},
        "levels": [{
            "name": name,
            "gameObjects": [
                {"name": "Camera", "components": [
                    {"class": "Transform", "fields": {"m_LocalPosition": [0, 1.05, 2.9], "m_LocalRotation": [0, 1, 0, 0]}},
                    {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": [0.16, 0.2, 0.28, 1], "field of view": 60}}]},
                {"name": "Sun", "components": [
                    {"class": "Transform", "fields": {"m_LocalRotation": [-0.052217, 0.9392278, -0.2961374, -0.1656112]}},
                    {"class": "Light", "fields": {"m_Type": 1, "m_Color": [1, 0.97, 0.9, 1], "m_Intensity": 1}}]},
                {"name": "Ground", "components": [
                    {"class": "Transform", "fields": {"m_LocalScale": [0.4, 1, 0.4]}},
                    {"class": "MeshFilter", "fields": {"m_Mesh": "#builtin:Plane.fbx"}},
                    {"class": "MeshRenderer", "fields": {"m_Materials": ["groundMaterial"]}}]},
                {"name": "Ball", "id": "ball", "components": [
                    {"class": "Transform", "fields": {"m_LocalPosition": [0.45, 1.25, 0.35], "m_LocalScale": [0.12, 0.12, 0.12]}},
                    {"class": "MeshFilter", "fields": {"m_Mesh": "#builtin:Sphere.fbx"}},
                    {"class": "MeshRenderer", "fields": {"m_Materials": ["ballMaterial"]}}]},
                bone_object("Hero"),
            ],
            "assets": [
                {"class": "Material", "id": "heroMaterial", "name": "Hero",
                 "fields": {"m_Shader": "#shader:Diffuse", "m_SavedProperties": {"m_Colors": [[["_Color"], [0.95, 0.75, 0.55, 1]]]}}},
                {"class": "Material", "id": "groundMaterial", "name": "Ground",
                 "fields": {"m_Shader": "#shader:Diffuse", "m_SavedProperties": {"m_Colors": [[["_Color"], [0.35, 0.55, 0.3, 1]]]}}},
                {"class": "Material", "id": "ballMaterial", "name": "Ball",
                 "fields": {"m_Shader": "#shader:Diffuse", "m_SavedProperties": {"m_Colors": [[["_Color"], [0.85, 0.2, 0.2, 1]]]}}},
                {"class": "Mesh", "id": "heroMesh", "name": "Hero", "mesh": hero_mesh()},
                {"class": "Avatar", "id": "heroAvatar", "name": "Hero", "avatar": {
                    "root": "Hero", "kind": "human",
                    "human": [{"bone": human, "transform": name} for name, _, human, _ in BONES if human is not None]}},
            ] + hero_clips() + [hero_controller()],
        }],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for file_name, description in (("AnimatorScenario.json", level()), ("AnimatorDemo.json", demo_level())):
        with open(os.path.join(here, file_name), "w") as out:
            json.dump(description, out, separators=(", ", ": "))
            out.write("\n")


if __name__ == "__main__":
    main()
