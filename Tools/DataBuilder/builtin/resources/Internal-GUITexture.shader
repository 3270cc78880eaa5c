// The GUI's textured rectangles and the GUITexture component: the texture times the vertex
// colour, blended over what is drawn; no depth, no culling, no clipping.
Shader "Hidden/Internal-GUITexture" {
Properties {
	_MainTex ("Texture", 2D) = "white" {}
}
SubShader {
	Lighting Off
	Blend SrcAlpha OneMinusSrcAlpha
	Cull Off ZWrite Off ZTest Always Fog { Mode Off }
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _GUIClipTextureMatrix;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec2 xlv_TEXCOORD1;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	xlv_TEXCOORD1 = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec2 xlv_TEXCOORD1;
void main() {
	gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
}
#endif
"
}
}
	}
}
// The fixed-function device: the same colour without the clip texture.
SubShader {
	Lighting Off
	Blend SrcAlpha OneMinusSrcAlpha
	Cull Off ZWrite Off ZTest Always Fog { Mode Off }
	BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord0 }
	Pass {
		SetTexture [_MainTex] { combine texture * primary }
	}
}
Fallback Off
}
