// The camera's depth texture: each object's depth by its "RenderType". The depth buffer is what a
// depth-format target keeps; the colour carries the linear depth (0 at the eye, 1 at the far
// plane) packed into four bytes for targets without a depth format.
Shader "Hidden/Camera-DepthTexture" {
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
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp float xlv_DEPTH;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp float xlv_DEPTH;
void main() {
	highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * clamp(xlv_DEPTH, 0.0, 0.999));
	enc -= enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
	gl_FragColor = enc;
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
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform vec4 _MainTex_ST;
varying highp float xlv_DEPTH;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp float _Cutoff;
varying highp float xlv_DEPTH;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	if (texture2D(_MainTex, xlv_TEXCOORD0).a * _Color.a < _Cutoff)
		discard;
	highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * clamp(xlv_DEPTH, 0.0, 0.999));
	enc -= enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
	gl_FragColor = enc;
}
#endif
"
}
}
	}
}
Fallback Off
}
