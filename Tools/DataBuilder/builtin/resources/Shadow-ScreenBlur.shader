// The soft-shadow blur of a collected screen-space shadow texture: the pixel and eight taps at
// _BlurOffsets0..7 around it, averaged.
Shader "Hidden/Shadow-ScreenBlur" {
Properties {
	_MainTex ("", 2D) = "" {}
}
SubShader {
	Pass {
		ZWrite Off ZTest Always Cull Off Fog { Mode Off }
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_UV = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_UV;
void main() {
	lowp vec4 sum = texture2D(_MainTex, xlv_UV);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets0.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets1.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets2.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets3.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets4.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets5.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets6.xy);
	sum += texture2D(_MainTex, xlv_UV + _BlurOffsets7.xy);
	gl_FragColor = sum / 9.0;
}
#endif
"
}
}
	}
}
}
