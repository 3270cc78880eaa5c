// The demo's lines and trails: the vertex colour times the main colour, blended over the scene by
// its alpha, both faces, no depth writes.
Shader "Demo/Vertex Colour" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
}
SubShader {
	Tags { "Queue"="Transparent" "RenderType"="Transparent" }
	ZWrite Off Cull Off
	Blend SrcAlpha OneMinusSrcAlpha
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_COLOR = _glesColor;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
void main() {
	gl_FragColor = xlv_COLOR * _Color;
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "Queue"="Transparent" "RenderType"="Transparent" }
	ZWrite Off Cull Off
	Blend SrcAlpha OneMinusSrcAlpha
	BindChannels { Bind "vertex", vertex Bind "color", color }
	Pass {
		Lighting Off
		SetTexture [_Dummy] { ConstantColor [_Color] combine primary * constant }
	}
}
Fallback Off
}
