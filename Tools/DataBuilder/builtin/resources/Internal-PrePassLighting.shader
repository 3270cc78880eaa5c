// One light of the light pre-pass, added into the light buffer over the pixels the stencil lets
// through: diffuse colour in red, green and blue, specular in alpha, from the depth texture and the
// normals buffer (world-space normal as colour, shininess in alpha). The light is drawn as a
// screen rectangle (_LightAsQuad 1: the normal carries the world position of the corner on the
// near plane) or as a cube around it (_LightAsQuad 0). The first pass keeps the buffer as
// exp2(-light), multiplied in (the buffer starts white); the second, for HDR cameras, adds the
// light itself (the buffer starts black).
Shader "Hidden/Internal-PrePassLighting" {
Properties {
	_LightTexture0 ("", any) = "" {}
	_LightTextureB0 ("", 2D) = "" {}
	_ShadowMapTexture ("", any) = "" {}
}
SubShader {
	Pass {
		ZWrite Off ZTest Always Cull Front Fog { Mode Off }
		Blend DstColor Zero
		Program "vp" {
SubProgram "gles " {
Keywords { "POINT" "SHADOWS_OFF" }
"!!GLES
#define POINT 1
#define SHADOWS_OFF 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_OFF" }
"!!GLES
#define SPOT 1
#define SHADOWS_OFF 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_OFF 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define POINT_COOKIE 1
#define SHADOWS_OFF 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL_COOKIE 1
#define SHADOWS_OFF 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL_COOKIE 1
#define SHADOWS_SCREEN 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" }
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define ENCODE(c) exp2(-(c))
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
}
	}
	Pass {
		ZWrite Off ZTest Always Cull Front Fog { Mode Off }
		Blend One One
		Program "vp" {
SubProgram "gles " {
Keywords { "POINT" "SHADOWS_OFF" }
"!!GLES
#define POINT 1
#define SHADOWS_OFF 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_OFF" }
"!!GLES
#define SPOT 1
#define SHADOWS_OFF 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_OFF 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "POINT_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define POINT_COOKIE 1
#define SHADOWS_OFF 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_OFF" }
"!!GLES
#define DIRECTIONAL_COOKIE 1
#define SHADOWS_OFF 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
"!!GLES
#define DIRECTIONAL_COOKIE 1
#define SHADOWS_SCREEN 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "SPOT" "SHADOWS_DEPTH" }
"!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define ENCODE(c) (c)
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position;
	highp vec4 cubeRay = vec4(_glesVertex.xyz - _WorldSpaceCameraPos, -(glstate_matrix_modelview0 * _glesVertex).z);
	highp vec4 quadRay = vec4(_glesNormal - _WorldSpaceCameraPos, _ProjectionParams.y * 1.001);
	xlv_RAY = mix(cubeRay, quadRay, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform sampler2D _LightTextureB0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#elif defined(SPOT) || defined(DIRECTIONAL_COOKIE)
uniform sampler2D _LightTexture0;
#endif
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
#endif
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
#endif
uniform highp vec4 vezer_LightmapFade;
varying highp vec4 xlv_SCREEN;
varying highp vec4 xlv_RAY;
void main() {
	highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).x + _ZBufferParams.w);
	highp vec3 worldPos = _WorldSpaceCameraPos + xlv_RAY.xyz * (eyeDepth / xlv_RAY.w);
	highp vec4 normalSpecular = texture2D(_CameraNormalsTexture, uv);
	highp vec3 normal = normalize(normalSpecular.xyz * 2.0 - 1.0);
	highp float atten = 1.0;
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
	highp vec3 toLight = -_LightDir.xyz;
#else
	highp vec3 toLightFull = _LightPos.xyz - worldPos;
	highp float falloff = dot(toLightFull, toLightFull) * _LightPos.w;
	atten *= texture2D(_LightTextureB0, vec2(falloff, falloff)).w;
	highp vec3 toLight = normalize(toLightFull);
#endif
#if defined(SPOT)
	highp vec4 cookie = _LightMatrix0 * vec4(worldPos, 1.0);
	atten *= texture2DProj(_LightTexture0, cookie).w * float(cookie.w < 0.0);
#elif defined(POINT_COOKIE)
	atten *= textureCube(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten *= texture2D(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
#endif
#if defined(SHADOWS_SCREEN)
	atten *= texture2D(_ShadowMapTexture, uv).x;
#elif defined(SHADOWS_DEPTH)
	highp vec4 shadowCoord = _World2Shadow * vec4(worldPos, 1.0);
	highp float shadow = texture2DProj(_ShadowMapTexture, shadowCoord).x < shadowCoord.z / shadowCoord.w ? _LightShadowData.x : 1.0;
	atten *= clamp(shadow + clamp(eyeDepth * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
#endif
	atten *= clamp(1.0 - (eyeDepth * vezer_LightmapFade.z + vezer_LightmapFade.w), 0.0, 1.0);
	highp float diffuse = max(0.0, dot(normal, toLight));
	highp vec3 halfway = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
	highp float specular = pow(max(0.0, dot(halfway, normal)), normalSpecular.w * 128.0);
	highp vec4 light = vec4(_LightColor.rgb * diffuse, specular * diffuse * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
	gl_FragColor = ENCODE(light);
}
#endif
"
}
}
	}
}
Fallback Off
}
