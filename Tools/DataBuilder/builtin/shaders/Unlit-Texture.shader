// The texture times the main colour; no lighting.
Shader "Unlit/Texture" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
	Tags { "Queue"="Geometry" "RenderType"="Opaque" }
	LOD 100
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "Queue"="Geometry" "RenderType"="Opaque" }
	LOD 100
	Pass {
		Lighting Off
		SetTexture [_MainTex] { ConstantColor [_Color] combine texture * constant }
	}
}
Fallback Off
}
