// Lambert lighting: the main directional light, up to four vertex lights and the spherical harmonics
// (the scene's ambient and the light probes) in the forward base pass, every further pixel light (directional, point, spot,
// with or without a cookie) added by the forward add pass. Lights count twice their colour, the
// harmonics once, as in the fixed-function and pre-pass paths. With shadows the base pass reads the
// main light's depth map through _World2Shadow. The caster pass writes depth (or, for point lights,
// the distance to the light packed into the colour), the collector pass a directional light's
// shadow factor.
Shader "Diffuse" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
	Tags { "RenderType"="Opaque" }
	LOD 200
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
uniform highp vec4 vezer_SHBr;
uniform highp vec4 vezer_SHBg;
uniform highp vec4 vezer_SHBb;
uniform highp vec4 vezer_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 vezer_4LightPosX0;
uniform highp vec4 vezer_4LightPosY0;
uniform highp vec4 vezer_4LightPosZ0;
uniform highp vec4 vezer_4LightAtten0;
uniform highp vec4 vezer_LightColor0;
uniform highp vec4 vezer_LightColor1;
uniform highp vec4 vezer_LightColor2;
uniform highp vec4 vezer_LightColor3;
#endif
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec3 xlv_COLOR;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	highp vec4 n = vec4(normalize(mat3(_Object2World) * _glesNormal), 1.0);
	highp vec4 n2 = n.xyzz * n.yzzx;
	highp vec3 sh = vec3(dot(vezer_SHAr, n), dot(vezer_SHAg, n), dot(vezer_SHAb, n));
	sh += vec3(dot(vezer_SHBr, n2), dot(vezer_SHBg, n2), dot(vezer_SHBb, n2));
	sh += vezer_SHC.rgb * (n.x * n.x - n.y * n.y);
	float lambert = max(0.0, dot(n.xyz, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_COLOR = _LightColor0.rgb * (lambert * 2.0) + max(sh, vec3(0.0));
#ifdef VERTEXLIGHT_ON
	highp vec3 world = (_Object2World * _glesVertex).xyz;
	highp vec4 toX = vezer_4LightPosX0 - world.x;
	highp vec4 toY = vezer_4LightPosY0 - world.y;
	highp vec4 toZ = vezer_4LightPosZ0 - world.z;
	highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
	highp vec4 diffuse = max(vec4(0.0), toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq) / (1.0 + lengthSq * vezer_4LightAtten0);
	xlv_COLOR += vezer_LightColor0.rgb * diffuse.x + vezer_LightColor1.rgb * diffuse.y + vezer_LightColor2.rgb * diffuse.z + vezer_LightColor3.rgb * diffuse.w;
#endif
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec3 xlv_COLOR;
void main() {
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * xlv_COLOR, albedo.a);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" "VERTEXLIGHT_ON" }
"!!GLES
#define VERTEXLIGHT_ON 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
uniform highp vec4 vezer_SHBr;
uniform highp vec4 vezer_SHBg;
uniform highp vec4 vezer_SHBb;
uniform highp vec4 vezer_SHC;
#ifdef VERTEXLIGHT_ON
uniform highp vec4 vezer_4LightPosX0;
uniform highp vec4 vezer_4LightPosY0;
uniform highp vec4 vezer_4LightPosZ0;
uniform highp vec4 vezer_4LightAtten0;
uniform highp vec4 vezer_LightColor0;
uniform highp vec4 vezer_LightColor1;
uniform highp vec4 vezer_LightColor2;
uniform highp vec4 vezer_LightColor3;
#endif
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec3 xlv_COLOR;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	highp vec4 n = vec4(normalize(mat3(_Object2World) * _glesNormal), 1.0);
	highp vec4 n2 = n.xyzz * n.yzzx;
	highp vec3 sh = vec3(dot(vezer_SHAr, n), dot(vezer_SHAg, n), dot(vezer_SHAb, n));
	sh += vec3(dot(vezer_SHBr, n2), dot(vezer_SHBg, n2), dot(vezer_SHBb, n2));
	sh += vezer_SHC.rgb * (n.x * n.x - n.y * n.y);
	float lambert = max(0.0, dot(n.xyz, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_COLOR = _LightColor0.rgb * (lambert * 2.0) + max(sh, vec3(0.0));
#ifdef VERTEXLIGHT_ON
	highp vec3 world = (_Object2World * _glesVertex).xyz;
	highp vec4 toX = vezer_4LightPosX0 - world.x;
	highp vec4 toY = vezer_4LightPosY0 - world.y;
	highp vec4 toZ = vezer_4LightPosZ0 - world.z;
	highp vec4 lengthSq = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
	highp vec4 diffuse = max(vec4(0.0), toX * n.x + toY * n.y + toZ * n.z) * inversesqrt(lengthSq) / (1.0 + lengthSq * vezer_4LightAtten0);
	xlv_COLOR += vezer_LightColor0.rgb * diffuse.x + vezer_LightColor1.rgb * diffuse.y + vezer_LightColor2.rgb * diffuse.z + vezer_LightColor3.rgb * diffuse.w;
#endif
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec3 xlv_COLOR;
void main() {
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * xlv_COLOR, albedo.a);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp mat4 _World2Shadow;
uniform highp vec4 vezer_ShadowFadeCenterAndType;
uniform vec4 _MainTex_ST;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
uniform highp vec4 vezer_SHBr;
uniform highp vec4 vezer_SHBg;
uniform highp vec4 vezer_SHBb;
uniform highp vec4 vezer_SHC;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec3 xlv_LIGHT;
varying mediump vec3 xlv_AMBIENT;
varying highp vec4 xlv_SHADOW;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	highp vec4 n = vec4(normalize(mat3(_Object2World) * _glesNormal), 1.0);
	highp vec4 n2 = n.xyzz * n.yzzx;
	highp vec3 sh = vec3(dot(vezer_SHAr, n), dot(vezer_SHAg, n), dot(vezer_SHAb, n));
	sh += vec3(dot(vezer_SHBr, n2), dot(vezer_SHBg, n2), dot(vezer_SHBb, n2));
	sh += vezer_SHC.rgb * (n.x * n.x - n.y * n.y);
	float lambert = max(0.0, dot(n.xyz, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_LIGHT = _LightColor0.rgb * (lambert * 2.0);
	xlv_AMBIENT = max(sh, vec3(0.0));
	highp vec4 worldPos = _Object2World * _glesVertex;
	xlv_SHADOW = vec4((_World2Shadow * worldPos).xyz, length(worldPos.xyz - vezer_ShadowFadeCenterAndType.xyz));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform lowp vec4 _Color;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec3 xlv_LIGHT;
varying mediump vec3 xlv_AMBIENT;
varying highp vec4 xlv_SHADOW;
void main() {
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	highp float depth = texture2D(_ShadowMapTexture, xlv_SHADOW.xy).r;
	lowp float shadow = xlv_SHADOW.z > depth ? _LightShadowData.x : 1.0;
	shadow = clamp(shadow + clamp(xlv_SHADOW.w * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
	gl_FragColor = vec4(albedo.rgb * (xlv_LIGHT * shadow + xlv_AMBIENT), albedo.a);
}
#endif
"
}
}
	}
	Pass {
		Name "SHADOWCASTER"
		Tags { "LightMode" = "ShadowCaster" }
		Fog { Mode Off }
		ZWrite On ZTest LEqual Cull Off
		Offset 1, 1
		Program "vp" {
SubProgram "gles " {
Keywords { "SHADOWS_DEPTH" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform highp vec4 vezer_LightShadowBias;
void main() {
	highp vec4 position = glstate_matrix_mvp * _glesVertex;
	position.z += vezer_LightShadowBias.x;
	position.z = mix(position.z, max(position.z, -position.w), vezer_LightShadowBias.y);
	gl_Position = position;
}
#endif
#ifdef FRAGMENT
void main() {
	gl_FragColor = vec4(0.0);
}
#endif
"
}
SubProgram "gles " {
Keywords { "SHADOWS_CUBE" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp vec4 _LightPositionRange;
varying highp vec3 xlv_TOLIGHT;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TOLIGHT = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
uniform highp vec4 vezer_LightShadowBias;
varying highp vec3 xlv_TOLIGHT;
void main() {
	highp float distance = clamp((length(xlv_TOLIGHT) + vezer_LightShadowBias.x) * _LightPositionRange.w, 0.0, 0.999);
	highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * distance);
	gl_FragColor = enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
}
#endif
"
}
}
	}
	Pass {
		Name "SHADOWCOLLECTOR"
		Tags { "LightMode" = "ShadowCollector" }
		Fog { Mode Off }
		ZWrite On ZTest LEqual
		Program "vp" {
SubProgram "gles " {
Keywords { "SHADOWS_DEPTH" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp mat4 _World2Shadow;
uniform highp vec4 vezer_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	highp vec4 worldPos = _Object2World * _glesVertex;
	xlv_SHADOW = vec4((_World2Shadow * worldPos).xyz, length(worldPos.xyz - vezer_ShadowFadeCenterAndType.xyz));
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
varying highp vec4 xlv_SHADOW;
void main() {
	highp float depth = texture2D(_ShadowMapTexture, xlv_SHADOW.xy).r;
	lowp float shadow = xlv_SHADOW.z > depth ? _LightShadowData.x : 1.0;
	shadow = clamp(shadow + clamp(xlv_SHADOW.w * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
	gl_FragColor = vec4(shadow);
}
#endif
"
}
}
	}
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardAdd" }
		ZWrite Off Blend One One Fog { Color (0,0,0,0) }
		Program "vp" {
SubProgram "gles " {
Keywords { "POINT" }
"!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	xlv_WORLD = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#else
uniform sampler2D _LightTexture0;
#endif
uniform sampler2D _LightTextureB0;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	highp vec4 world = vec4(xlv_WORLD, 1.0);
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLD * _WorldSpaceLightPos0.w;
	highp float atten = 1.0;
#if defined(POINT)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTexture0, vec2(dot(coord, coord))).w;
#elif defined(SPOT)
	highp vec4 coord = _LightMatrix0 * world;
	atten = float(coord.z > 0.0) * texture2D(_LightTexture0, coord.xy / coord.w + 0.5).w * texture2D(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).w;
#elif defined(POINT_COOKIE)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTextureB0, vec2(dot(coord, coord))).w * textureCube(_LightTexture0, coord).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten = texture2D(_LightTexture0, (_LightMatrix0 * world).xy).w;
#endif
	highp float lambert = max(0.0, dot(normalize(xlv_NORMAL), normalize(toLight)));
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * _LightColor0.rgb * (lambert * atten * 2.0), 0.0);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" }
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	xlv_WORLD = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#else
uniform sampler2D _LightTexture0;
#endif
uniform sampler2D _LightTextureB0;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	highp vec4 world = vec4(xlv_WORLD, 1.0);
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLD * _WorldSpaceLightPos0.w;
	highp float atten = 1.0;
#if defined(POINT)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTexture0, vec2(dot(coord, coord))).w;
#elif defined(SPOT)
	highp vec4 coord = _LightMatrix0 * world;
	atten = float(coord.z > 0.0) * texture2D(_LightTexture0, coord.xy / coord.w + 0.5).w * texture2D(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).w;
#elif defined(POINT_COOKIE)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTextureB0, vec2(dot(coord, coord))).w * textureCube(_LightTexture0, coord).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten = texture2D(_LightTexture0, (_LightMatrix0 * world).xy).w;
#endif
	highp float lambert = max(0.0, dot(normalize(xlv_NORMAL), normalize(toLight)));
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * _LightColor0.rgb * (lambert * atten * 2.0), 0.0);
}
#endif
"
}
SubProgram "gles " {
Keywords { "SPOT" }
"!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	xlv_WORLD = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#else
uniform sampler2D _LightTexture0;
#endif
uniform sampler2D _LightTextureB0;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	highp vec4 world = vec4(xlv_WORLD, 1.0);
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLD * _WorldSpaceLightPos0.w;
	highp float atten = 1.0;
#if defined(POINT)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTexture0, vec2(dot(coord, coord))).w;
#elif defined(SPOT)
	highp vec4 coord = _LightMatrix0 * world;
	atten = float(coord.z > 0.0) * texture2D(_LightTexture0, coord.xy / coord.w + 0.5).w * texture2D(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).w;
#elif defined(POINT_COOKIE)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTextureB0, vec2(dot(coord, coord))).w * textureCube(_LightTexture0, coord).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten = texture2D(_LightTexture0, (_LightMatrix0 * world).xy).w;
#endif
	highp float lambert = max(0.0, dot(normalize(xlv_NORMAL), normalize(toLight)));
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * _LightColor0.rgb * (lambert * atten * 2.0), 0.0);
}
#endif
"
}
SubProgram "gles " {
Keywords { "POINT_COOKIE" }
"!!GLES
#define POINT_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	xlv_WORLD = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#else
uniform sampler2D _LightTexture0;
#endif
uniform sampler2D _LightTextureB0;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	highp vec4 world = vec4(xlv_WORLD, 1.0);
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLD * _WorldSpaceLightPos0.w;
	highp float atten = 1.0;
#if defined(POINT)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTexture0, vec2(dot(coord, coord))).w;
#elif defined(SPOT)
	highp vec4 coord = _LightMatrix0 * world;
	atten = float(coord.z > 0.0) * texture2D(_LightTexture0, coord.xy / coord.w + 0.5).w * texture2D(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).w;
#elif defined(POINT_COOKIE)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTextureB0, vec2(dot(coord, coord))).w * textureCube(_LightTexture0, coord).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten = texture2D(_LightTexture0, (_LightMatrix0 * world).xy).w;
#endif
	highp float lambert = max(0.0, dot(normalize(xlv_NORMAL), normalize(toLight)));
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * _LightColor0.rgb * (lambert * atten * 2.0), 0.0);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL_COOKIE" }
"!!GLES
#define DIRECTIONAL_COOKIE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	xlv_WORLD = (_Object2World * _glesVertex).xyz;
	xlv_NORMAL = mat3(_Object2World) * _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
#if defined(POINT_COOKIE)
uniform samplerCube _LightTexture0;
#else
uniform sampler2D _LightTexture0;
#endif
uniform sampler2D _LightTextureB0;
varying mediump vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_WORLD;
varying mediump vec3 xlv_NORMAL;
void main() {
	highp vec4 world = vec4(xlv_WORLD, 1.0);
	highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLD * _WorldSpaceLightPos0.w;
	highp float atten = 1.0;
#if defined(POINT)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTexture0, vec2(dot(coord, coord))).w;
#elif defined(SPOT)
	highp vec4 coord = _LightMatrix0 * world;
	atten = float(coord.z > 0.0) * texture2D(_LightTexture0, coord.xy / coord.w + 0.5).w * texture2D(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).w;
#elif defined(POINT_COOKIE)
	highp vec3 coord = (_LightMatrix0 * world).xyz;
	atten = texture2D(_LightTextureB0, vec2(dot(coord, coord))).w * textureCube(_LightTexture0, coord).w;
#elif defined(DIRECTIONAL_COOKIE)
	atten = texture2D(_LightTexture0, (_LightMatrix0 * world).xy).w;
#endif
	highp float lambert = max(0.0, dot(normalize(xlv_NORMAL), normalize(toLight)));
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * _LightColor0.rgb * (lambert * atten * 2.0), 0.0);
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "RenderType"="Opaque" }
	LOD 200
	Pass {
		Name "BASE"
		Tags { "LightMode" = "Vertex" }
		Material {
			Diffuse [_Color]
			Ambient [_Color]
		}
		Lighting On
		SetTexture [_MainTex] { combine texture * primary DOUBLE, texture * primary }
	}
}
Fallback "VertexLit"
}
