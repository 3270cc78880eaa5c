// The demo camera's image filter: the picture a little warmer, darkened towards the corners.
Shader "Demo/Vignette" {
Properties {
	_MainTex ("Picture", 2D) = "white" {}
	_Tint ("Tint", Color) = (1.04,1,0.94,1)
}
SubShader {
	ZTest Always ZWrite Off Cull Off Fog { Mode Off }
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Tint;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	mediump float edge = smoothstep(0.35, 0.8, length(xlv_TEXCOORD0 - 0.5));
	gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * _Tint * (1.0 - 0.3 * edge);
}
#endif
"
}
}
	}
}
SubShader {
	ZTest Always ZWrite Off Cull Off Fog { Mode Off }
	Pass { Lighting Off SetTexture [_MainTex] { combine texture } }
}
Fallback Off
}
