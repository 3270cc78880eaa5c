// The one list of the engine's classes built into this program: each class's RegisterXxxClassID
// makes its RegisterClassCallbacks call. A subsystem that builds a class adds its line here, in
// class-ID order; the class table itself (names, bases, abstract flags) is ClassIDs.h.
#include "Runtime/Misc/RegisterEngineClasses.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ClothRenderer.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloLayer.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbeGroup.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/MeshParticleEmitter.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Particles/WorldParticleCollider.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/WindZone.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Shaders/Material.h"

// The registrars of the engine's modules (each registers the classes of one module). None is built
// into this program yet.
static void RegisterModuleClassRegistrars()
{
}

// Runs in three steps: the built-in messages, one registrar call for each class or group of
// classes, then the registrars of the modules. The ID a class is registered under is passed inside
// its own registrar, as RegisterQualitySettingsClassID does with kClassQualitySettings. The number
// behind each line is therefore only a label for the reader, and editing it changes nothing.
// Nothing here remembers that the function has run, so a second call would make every registration
// call again.
void RegisterEngineClasses()
{
    // Stands before the first class, so a class registrar that refers to a built-in message finds
    // the messages already registered. Keep it at the top when adding lines.
    RegisterBuiltinMessages();

    RegisterGameObjectClassID();          // 1
    RegisterComponentClassID();           // 2
    RegisterLevelGameManagerClassID();    // 3
    RegisterTransformClassID();           // 4
    RegisterTimeManagerClassID();         // 5
    // The base class of QualitySettings, among others. A base has a registrar of its own, just
    // like the classes derived from it, and registering one does not register the other.
    RegisterGlobalGameManagerClassID();   // 6
    RegisterBehaviourClassID();           // 8
    RegisterAudioManagerClassID();        // 11
    // The common base of the level and global managers, whose calls, 3 and 6, come earlier. A base
    // may thus follow its subclasses in this list; the class table, not the position here, says
    // which class derives from which.
    RegisterGameManagerClassID();         // 9
    RegisterParticleAnimatorClassID();    // 12
    RegisterInputManagerClassID();        // 13
    // One place where position is tied to inheritance: the subclasses are 15 on the next line and
    // 87 further down, next to 89. Keep this call above both of them if the list is rearranged.
    RegisterParticleEmitterClassID();     // 88, before its subclasses
    RegisterEllipsoidParticleEmitterClassID(); // 15
    RegisterPipelineClassID();            // 17
    RegisterEditorExtensionClassID();     // 18
    RegisterCameraClassID();              // 20
    RegisterMaterialClassID();            // 21
    RegisterMeshRendererClassID();        // 23
    RegisterRendererClassID();            // 25
    RegisterParticleRendererClassID();    // 26
    RegisterTextureClassID();             // 27
    RegisterTexture2DClassID();           // 28
    RegisterSceneSettingsClassID();       // 29
    RegisterGraphicsSettingsClassID();    // 30
    RegisterMeshFilterClassID();          // 33
    RegisterOcclusionPortalClassID();     // 41
    RegisterMeshClassID();                // 43
    RegisterSkyboxClassID();              // 45
    // 47 is the class ID. GetQualitySettingsPtr finds the object by its manager slot, 12, which is
    // a separate numbering: class ID 12 in this list is the particle animator.
    RegisterQualitySettingsClassID();     // 47
    RegisterShaderClassID();              // 48
    RegisterTextAssetClassID();           // 49
    RegisterRigidbodyClassID();           // 54
    RegisterPhysicsManagerClassID();      // 55
    // Covers the collider base only. The concrete shapes each need their own call: the mesh and
    // box colliders follow as 64 and 65, the sphere and capsule colliders as 135 and 136.
    RegisterColliderClassID();            // 56
    // Likewise the base of the joints. The hinge joint follows at 59, while the fixed, character,
    // spring and configurable joints come much later, as 138, 144, 145 and 153.
    RegisterJointClassID();               // 57
    RegisterHingeJointClassID();          // 59
    RegisterMeshColliderClassID();        // 64
    RegisterBoxColliderClassID();         // 65
    RegisterAnimationManagerClassID();    // 71
    RegisterComputeShaderClassID();       // 72
    RegisterAnimationClipClassID();       // 74
    RegisterConstantForceClassID();       // 75
    RegisterWorldParticleColliderClassID(); // 76
    RegisterTagManagerClassID();          // 78
    RegisterAudioListenerClassID();       // 81
    RegisterAudioSourceClassID();         // 82
    RegisterAudioClipClassID();           // 83
    RegisterRenderTextureClassID();       // 84
    RegisterMeshParticleEmitterClassID(); // 87
    RegisterCubemapClassID();             // 89
    RegisterAvatarClassID();              // 90
    RegisterAnimatorControllerClassID();  // 91
    RegisterGUILayerClassID();            // 92
    // The base of the animator controller registered two lines above as 91, so here too the
    // derived class comes first.
    RegisterRuntimeAnimatorControllerClassID(); // 93
    RegisterScriptMapperClassID();        // 94
    RegisterAnimatorClassID();            // 95
    RegisterTrailRendererClassID();       // 96
    RegisterDelayedCallManagerClassID();  // 98
    RegisterTextMeshClassID();            // 102
    RegisterRenderSettingsClassID();      // 104
    RegisterLightClassID();               // 108
    RegisterAnimationClassID();           // 111
    // Stands after 111 although its ID is lower. Look a class up by its name or number rather than
    // by where its ID should fall.
    RegisterCGProgramClassID();           // 109
    // 114..116 come with the script host (RegisterScriptingClasses, Runtime/Mono/MonoScriptingHost.h).
    RegisterTexture3DClassID();           // 117
    // The numbering jumps here because 114 to 116 are registered by the script host. After this
    // function alone those three IDs have not been registered by this list, so code that needs
    // them has to wait for RegisterScriptingClasses.
    RegisterProjectorClassID();           // 119
    RegisterLineRendererClassID();        // 120
    RegisterFlareClassID();               // 121
    RegisterHaloClassID();                // 122
    RegisterLensFlareClassID();           // 123
    RegisterFlareLayerClassID();          // 124
    RegisterHaloLayerClassID();           // 125
    RegisterHaloManagerClassID();         // 127
    RegisterFontClassID();                // 128
    // 129 is the class ID; the manager slot of the player settings is 0. As with the quality
    // settings, the two numbers must not be exchanged.
    RegisterPlayerSettingsClassID();      // 129
    // The base of assets such as materials, textures and meshes, whose own calls (21, 27 and 43)
    // come well before this one.
    RegisterNamedObjectClassID();         // 130
    RegisterGUITextureClassID();          // 131
    RegisterGUITextClassID();             // 132
    // The base of the GUI texture and GUI text classes in the two lines above.
    RegisterGUIElementClassID();          // 133
    RegisterPhysicMaterialClassID();      // 134
    RegisterSphereColliderClassID();      // 135
    RegisterCapsuleColliderClassID();     // 136
    RegisterSkinnedMeshRendererClassID(); // 137
    RegisterFixedJointClassID();          // 138
    RegisterRaycastColliderClassID();     // 140
    RegisterCharacterControllerClassID(); // 143
    RegisterCharacterJointClassID();      // 144
    RegisterSpringJointClassID();         // 145
    RegisterWheelColliderClassID();       // 146
    RegisterConfigurableJointClassID();   // 153
    RegisterTerrainColliderClassID();     // 154
    RegisterTerrainDataClassID();         // 156
    RegisterInteractiveClothClassID();    // 160
    RegisterClothRendererClassID();       // 161
    RegisterSkinnedClothClassID();        // 163
    // From here on the IDs no longer simply rise: 141 follows 163, 155 stands between 149 and 150,
    // and 165 to 170 come after 186. Before adding a class, search the whole list for its ID,
    // since a gap at the expected place does not mean that the class is absent.
    RegisterBuildSettingsClassID();       // 141
    RegisterAssetBundleClassID();         // 142
    RegisterResourceManagerClassID();     // 147
    RegisterNetworkViewClassID();         // 148
    RegisterNetworkManagerClassID();      // 149
    RegisterMasterServerInterfaceClassID(); // 155
    RegisterPreloadDataClassID();         // 150
    RegisterLightmapSettingsClassID();    // 157
    RegisterAudioReverbFilterClassID();   // 164
    // The base of the interactive and skinned cloth classes, 160 and 163, which are registered
    // further up.
    RegisterClothClassID();               // 183
    RegisterSubstanceArchiveClassID();    // 184
    RegisterProceduralMaterialClassID();  // 185
    RegisterProceduralTextureClassID();   // 186
    // Continues the audio filters that began with the reverb filter, 164, five lines above. The
    // reverb zone, 167, sits among them by its ID.
    RegisterAudioHighPassFilterClassID(); // 165
    RegisterAudioChorusFilterClassID();   // 166
    RegisterAudioReverbZoneClassID();     // 167
    RegisterAudioEchoFilterClassID();     // 168
    RegisterAudioLowPassFilterClassID();  // 169
    RegisterAudioDistortionFilterClassID(); // 170
    // The audio behaviour and the audio filter on the next line are shared bases, registered after
    // the concrete filters, 164 to 166 and 168 to 170.
    RegisterAudioBehaviourClassID();      // 180
    RegisterAudioFilterClassID();         // 181
    RegisterWindZoneClassID();            // 182
    RegisterOcclusionAreaClassID();       // 192
    RegisterTreeClassID();                // 193
    RegisterLightProbesClassID();         // 197
    RegisterParticleSystemClassID();      // 198
    RegisterParticleSystemRendererClassID(); // 199
    RegisterLODGroupClassID();            // 205
    // The base of the animation clip, which was registered long before as 74.
    RegisterMotionClassID();              // 207
    RegisterLightProbeGroupClassID();     // 220
    // One call stands for six class IDs, so none of them has a line of its own here. A further
    // navigation class belongs in that function rather than in this list.
    RegisterNavMeshClasses();             // 126, 194, 195, 196, 191, 208

    // The local registrar function is only a fallback: it runs when no module registrars have been
    // set up before this point. If some are already present they are kept, and the local function
    // is not called.
    if (!HasModuleClassRegistrars())
        RegisterModuleClassRegistrars();
    // Runs whether or not the fallback was used, and after the class calls above, so a module's
    // registrar can count on those classes having been registered. The script host's classes, 114
    // to 116, are not covered by that order. A class call added to this function belongs above the
    // module step.
    CallModuleClassRegistrars(nullptr);
}
