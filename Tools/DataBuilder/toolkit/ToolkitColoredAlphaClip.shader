// The toolkit's batches of a clipping panel: the position (panel space) maps through the main
// texture's offset and scale to -1..1 across the clip rectangle; outside it the alpha is 0 (the
// fragments are blended away, not discarded).
Shader "Toolkit/Colored (AlphaClip)" {
Properties {
	_MainTex ("Atlas", 2D) = "white" {}
	_ClipSharpness ("Clip edge sharpness", Vector) = (1000,1000,0,0)
}
SubShader {
	Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
	Cull Off Lighting Off ZWrite Off Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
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
uniform vec4 _MainTex_ST;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec2 xlv_TEXCOORD1;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
	xlv_TEXCOORD1 = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mediump vec4 _ClipSharpness;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
varying mediump vec2 xlv_TEXCOORD1;
void main() {
	lowp vec4 colour = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
	mediump vec2 outside = abs(xlv_TEXCOORD1);
	colour.a *= step(max(outside.x, outside.y), 1.0);
	gl_FragColor = colour;
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
	Cull Off Lighting Off ZWrite Off Fog { Mode Off }
	Blend SrcAlpha OneMinusSrcAlpha
	BindChannels { Bind "vertex", vertex Bind "color", color Bind "texcoord", texcoord }
	Pass { SetTexture [_MainTex] { combine texture * primary } }
}
Fallback Off
}
