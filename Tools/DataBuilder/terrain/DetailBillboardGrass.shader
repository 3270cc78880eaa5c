// Billboard grass from the detail renderer: the four vertices of a quad share its root; the corner
// offsets in the tangent's x and y spread them along _CameraRight and _CameraUp, so the quad faces
// the camera. Waves, tint and fade as the waving grass.
Shader "Hidden/TerrainEngine/Details/BillboardWavingDoublePass" {
Properties {
	_MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
	_Cutoff ("Cutoff", Float) = 0.375
}
SubShader {
	Tags { "Queue"="Geometry+200" "RenderType"="GrassBillboard" }
	Pass {
		Cull Off
		Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesTANGENT;
uniform mat4 glstate_matrix_mvp;
uniform highp vec4 _WaveAndDistance;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _CameraRight;
uniform highp vec4 _CameraUp;
uniform lowp vec4 _WavingTint;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	highp vec4 position = _glesVertex;
	highp vec3 offset = position.xyz - _CameraPosition.xyz;
	position.xyz += _glesTANGENT.x * _CameraRight.xyz + _glesTANGENT.y * _CameraUp.xyz;
	highp float phase = _WaveAndDistance.x * _WaveAndDistance.y * 10.0 + _glesVertex.x * 0.1 + _glesVertex.z * 0.13;
	position.x += sin(phase) * _WaveAndDistance.z * 0.05 * _glesColor.a;
	lowp float fade = clamp(2.0 * (1.0 - dot(offset, offset) * _CameraPosition.w), 0.0, 1.0);
	gl_Position = glstate_matrix_mvp * position;
	xlv_COLOR = vec4(_glesColor.rgb * mix(vec3(1.0), _WavingTint.rgb * 2.0, 0.5 * _glesColor.a), fade);
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
	if (c.a < _Cutoff)
		discard;
	gl_FragColor = vec4(c.rgb * 2.0, 1.0);
}
#endif
"
}
}
	}
}
Fallback "Diffuse"
}
