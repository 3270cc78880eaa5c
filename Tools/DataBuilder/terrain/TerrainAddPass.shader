// Four further splats of a terrain, added onto the first pass's colour.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass" {
Properties {
	_Control ("Control (RGBA)", 2D) = "red" {}
	_Splat3 ("Layer 3 (A)", 2D) = "white" {}
	_Splat2 ("Layer 2 (B)", 2D) = "white" {}
	_Splat1 ("Layer 1 (G)", 2D) = "white" {}
	_Splat0 ("Layer 0 (R)", 2D) = "white" {}
}
SubShader {
	Tags { "SplatCount" = "4" "Queue" = "Geometry-99" "IgnoreProjector" = "True" "RenderType" = "Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Blend One One ZWrite Off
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
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
uniform highp vec4 vezer_SHBr;
uniform highp vec4 vezer_SHBg;
uniform highp vec4 vezer_SHBb;
uniform highp vec4 vezer_SHC;
varying mediump vec2 xlv_CONTROL;
varying mediump vec4 xlv_SPLAT01;
varying mediump vec4 xlv_SPLAT23;
varying mediump vec3 xlv_LIGHT;
varying mediump vec3 xlv_AMBIENT;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	vec2 uv = _glesMultiTexCoord0.xy;
	xlv_CONTROL = uv;
	xlv_SPLAT01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
	xlv_SPLAT23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
	highp vec4 n = vec4(normalize(mat3(_Object2World) * _glesNormal), 1.0);
	highp vec4 n2 = n.xyzz * n.yzzx;
	highp vec3 sh = vec3(dot(vezer_SHAr, n), dot(vezer_SHAg, n), dot(vezer_SHAb, n));
	sh += vec3(dot(vezer_SHBr, n2), dot(vezer_SHBg, n2), dot(vezer_SHBb, n2));
	sh += vezer_SHC.rgb * (n.x * n.x - n.y * n.y);
	float lambert = max(0.0, dot(n.xyz, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_LIGHT = _LightColor0.rgb * (lambert * 2.0);
	xlv_AMBIENT = max(sh, vec3(0.0));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying mediump vec2 xlv_CONTROL;
varying mediump vec4 xlv_SPLAT01;
varying mediump vec4 xlv_SPLAT23;
varying mediump vec3 xlv_LIGHT;
varying mediump vec3 xlv_AMBIENT;
void main() {
	lowp vec4 control = texture2D(_Control, xlv_CONTROL);
	lowp vec3 albedo = control.r * texture2D(_Splat0, xlv_SPLAT01.xy).rgb + control.g * texture2D(_Splat1, xlv_SPLAT01.zw).rgb
		+ control.b * texture2D(_Splat2, xlv_SPLAT23.xy).rgb + control.a * texture2D(_Splat3, xlv_SPLAT23.zw).rgb;
	gl_FragColor = vec4(albedo * (xlv_LIGHT + xlv_AMBIENT), 0.0);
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
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
uniform highp vec4 vezer_SHBr;
uniform highp vec4 vezer_SHBg;
uniform highp vec4 vezer_SHBb;
uniform highp vec4 vezer_SHC;
varying mediump vec2 xlv_CONTROL;
varying mediump vec4 xlv_SPLAT01;
varying mediump vec4 xlv_SPLAT23;
varying mediump vec3 xlv_LIGHT;
varying mediump vec3 xlv_AMBIENT;
varying highp vec4 xlv_SHADOW;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	vec2 uv = _glesMultiTexCoord0.xy;
	xlv_CONTROL = uv;
	xlv_SPLAT01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
	xlv_SPLAT23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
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
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
varying mediump vec2 xlv_CONTROL;
varying mediump vec4 xlv_SPLAT01;
varying mediump vec4 xlv_SPLAT23;
varying mediump vec3 xlv_LIGHT;
varying mediump vec3 xlv_AMBIENT;
varying highp vec4 xlv_SHADOW;
void main() {
	lowp vec4 control = texture2D(_Control, xlv_CONTROL);
	lowp vec3 albedo = control.r * texture2D(_Splat0, xlv_SPLAT01.xy).rgb + control.g * texture2D(_Splat1, xlv_SPLAT01.zw).rgb
		+ control.b * texture2D(_Splat2, xlv_SPLAT23.xy).rgb + control.a * texture2D(_Splat3, xlv_SPLAT23.zw).rgb;
	highp float depth = texture2D(_ShadowMapTexture, xlv_SHADOW.xy).r;
	lowp float shadow = xlv_SHADOW.z > depth ? _LightShadowData.x : 1.0;
	shadow = clamp(shadow + clamp(xlv_SHADOW.w * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
	gl_FragColor = vec4(albedo * (xlv_LIGHT * shadow + xlv_AMBIENT), 0.0);
}
#endif
"
}
}
	}
}
Fallback "Diffuse"
}
