// The soft-shadow blur of a collected screen-space shadow texture with the kernel turned per pixel:
// the pixel and eight taps at _BlurOffsets0..7 around it, every other pixel in a checkerboard
// turned by 90 degrees, averaged; the turned kernel hides the taps' pattern at a smaller reach.
Shader "Hidden/Shadow-ScreenBlurRotated" {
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
highp vec2 Turn(highp vec2 offset, highp float turned) {
	return mix(offset, vec2(-offset.y, offset.x), turned);
}
void main() {
	highp float turned = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0);
	lowp vec4 sum = texture2D(_MainTex, xlv_UV);
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets0.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets1.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets2.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets3.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets4.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets5.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets6.xy, turned));
	sum += texture2D(_MainTex, xlv_UV + Turn(_BlurOffsets7.xy, turned));
	gl_FragColor = sum / 9.0;
}
#endif
"
}
}
	}
}
}
