// Vertex-lit detail meshes (stones and the like) from the detail renderer: lit by the main
// directional light and the ambient, coloured by their vertex colour, cut out by the texture's alpha.
Shader "Hidden/TerrainEngine/Details/Vertexlit" {
Properties {
	_MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
	_Cutoff ("Cutoff", Float) = 0.375
}
SubShader {
	Tags { "RenderType"="Opaque" }
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_OFF" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	highp vec4 n = vec4(normalize(_glesNormal), 1.0);
	highp vec3 sh = vec3(dot(vezer_SHAr, n), dot(vezer_SHAg, n), dot(vezer_SHAb, n));
	float lambert = max(0.0, dot(n.xyz, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_COLOR = vec4(_glesColor.rgb * (_LightColor0.rgb * lambert + max(sh, vec3(0.0)) * 0.5), 1.0);
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
	if (c.a < _Cutoff)
		discard;
	gl_FragColor = vec4(c.rgb * 2.0, 1.0);
}
#endif
"
}
}
	}
}
Fallback "Diffuse"
}
