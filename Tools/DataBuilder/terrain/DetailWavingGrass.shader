// Waving grass from the detail renderer: each quad's top sways with the wave phase in
// _WaveAndDistance (x the time, y the speed, z the amount, w the view distance squared), tinted by
// _WavingTint, and fades out towards the view distance through the alpha the cut-off tests.
Shader "Hidden/TerrainEngine/Details/WavingDoublePass" {
Properties {
	_MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
	_Cutoff ("Cutoff", Float) = 0.375
}
SubShader {
	Tags { "Queue"="Geometry+200" "RenderType"="Grass" }
	Pass {
		Cull Off
		Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform highp vec4 _WaveAndDistance;
uniform highp vec4 _CameraPosition;
uniform lowp vec4 _WavingTint;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	highp vec4 position = _glesVertex;
	highp float phase = _WaveAndDistance.x * _WaveAndDistance.y * 10.0 + position.x * 0.1 + position.z * 0.13;
	highp float sway = sin(phase) * _WaveAndDistance.z * 0.05 * _glesColor.a;
	position.xz += vec2(sway, sway * 0.5);
	highp vec3 offset = position.xyz - _CameraPosition.xyz;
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
