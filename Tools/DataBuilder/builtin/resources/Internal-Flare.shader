// The lens flares of the flare manager: camera-space quads whose vertex colour scales the flare
// sheet "_FlareTexture", added over the scene.
Shader "Hidden/Internal-Flare" {
SubShader {
	Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
	Pass {
		ZWrite Off ZTest Always Cull Off Fog { Mode Off }
		Blend One One
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_COLOR = _glesColor;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _FlareTexture;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_FragColor = xlv_COLOR * texture2D(_FlareTexture, xlv_TEXCOORD0);
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
	Pass {
		ZWrite Off ZTest Always Cull Off Fog { Mode Off }
		Blend One One
		Lighting Off
		BindChannels { Bind "Vertex", vertex Bind "Color", color Bind "TexCoord", texcoord }
		SetTexture [_FlareTexture] { combine primary * texture }
	}
}
Fallback Off
}
