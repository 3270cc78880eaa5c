// A bush that leans with the wind: each vertex moves along the wind the Tree component hands over
// as _Wind (xyz the wind, w its turbulence), by the square of its height above the bush's base, and
// is lit as Diffuse is by the main directional light and the ambient.
Shader "Nature/Wind Bush" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_Bend ("Bend per metre squared", Float) = 0.15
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
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform highp vec4 _Wind;
uniform highp float _Bend;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp vec4 vezer_SHAr;
uniform highp vec4 vezer_SHAg;
uniform highp vec4 vezer_SHAb;
varying mediump vec3 xlv_COLOR;
void main() {
	highp vec4 position = _glesVertex;
	highp float rise = max(0.0, position.y + 0.5);
	position.xyz += _Wind.xyz * (rise * rise * _Bend);
	gl_Position = glstate_matrix_mvp * position;
	highp vec4 n = vec4(normalize(mat3(_Object2World) * _glesNormal), 1.0);
	highp vec3 sh = vec3(dot(vezer_SHAr, n), dot(vezer_SHAg, n), dot(vezer_SHAb, n));
	float lambert = max(0.0, dot(n.xyz, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_COLOR = _LightColor0.rgb * (lambert * 2.0) + max(sh, vec3(0.0));
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying mediump vec3 xlv_COLOR;
void main() {
	gl_FragColor = vec4(_Color.rgb * xlv_COLOR, 1.0);
}
#endif
"
}
}
	}
}
Fallback "Diffuse"
}
