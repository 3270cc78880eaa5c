// Clears by drawing: a full-screen quad of the vertex colour at the far plane written through
// every test (colour, depth at the far plane), for clears a device cannot do by its clear call.
Shader "Hidden/Internal-Clear" {
SubShader {
	ZTest Always Cull Off Fog { Mode Off }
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
varying lowp vec4 xlv_COLOR;
void main() {
	gl_FragColor = xlv_COLOR;
}
#endif
"
}
}
	}
}
// The fixed-function device.
SubShader {
	ZTest Always Cull Off Fog { Mode Off }
	BindChannels { Bind "vertex", vertex Bind "color", color }
	Pass { Lighting Off }
}
Fallback Off
}
