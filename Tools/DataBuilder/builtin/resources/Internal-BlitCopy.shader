// Copies "_MainTex" over the target: the full-screen quad of the blits, its texture coordinates as
// given (a flipped source comes with them swapped).
Shader "Hidden/BlitCopy" {
Properties {
	_MainTex ("Texture", any) = "white" {}
}
SubShader {
	Pass {
		ZTest Always Cull Off ZWrite Off Fog { Mode Off }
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
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0);
}
#endif
"
}
}
	}
}
SubShader {
	Pass {
		ZTest Always Cull Off ZWrite Off Fog { Mode Off }
		Lighting Off
		SetTexture [_MainTex] { combine texture }
	}
}
Fallback Off
}
