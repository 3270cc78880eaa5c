// The camera's depth-normals texture: each object's view-space normal (stereographic, red and
// green) and linear depth (0 at the eye, 1 at the far plane, blue and alpha), by its "RenderType".
// The clear colour (0.5, 0.5, 1, 1) reads as a normal facing the camera at the far plane.
Shader "Hidden/Camera-DepthNormalTexture" {
Properties {
	_MainTex ("", 2D) = "white" {}
	_Cutoff ("", Float) = 0.5
	_Color ("", Color) = (1,1,1,1)
}
SubShader {
	Tags { "RenderType"="Opaque" }
	Pass {
		Fog { Mode Off }
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NORMALDEPTH;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_NORMALDEPTH.xyz = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
	xlv_NORMALDEPTH.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NORMALDEPTH;
void main() {
	highp vec3 n = normalize(xlv_NORMALDEPTH.xyz);
	highp vec2 normal = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;
	highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(xlv_NORMALDEPTH.w, 0.0, 0.999));
	depth.x -= depth.y / 255.0;
	gl_FragColor = vec4(normal, depth);
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "RenderType"="TransparentCutout" }
	Pass {
		Fog { Mode Off }
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
uniform vec4 _MainTex_ST;
varying highp vec4 xlv_NORMALDEPTH;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_NORMALDEPTH.xyz = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
	xlv_NORMALDEPTH.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp float _Cutoff;
varying highp vec4 xlv_NORMALDEPTH;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	if (texture2D(_MainTex, xlv_TEXCOORD0).a * _Color.a < _Cutoff)
		discard;
	highp vec3 n = normalize(xlv_NORMALDEPTH.xyz);
	highp vec2 normal = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;
	highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(xlv_NORMALDEPTH.w, 0.0, 0.999));
	depth.x -= depth.y / 255.0;
	gl_FragColor = vec4(normal, depth);
}
#endif
"
}
}
	}
}
Fallback Off
}
