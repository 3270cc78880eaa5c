// The demo's sky without textures: from the horizon colour at the horizon to the sky colour
// overhead, by the height of the direction (the sky cube's texture coordinates).
Shader "Demo/Gradient Sky" {
Properties {
	_SkyColor ("Sky Color", Color) = (0.25,0.5,0.75,1)
	_HorizonColor ("Horizon Color", Color) = (0.55,0.65,0.8,1)
}
SubShader {
	Tags { "Queue"="Background" "RenderType"="Background" }
	ZWrite Off Cull Off Fog { Mode Off }
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec3 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _SkyColor;
uniform lowp vec4 _HorizonColor;
varying highp vec3 xlv_TEXCOORD0;
void main() {
	highp float height = clamp(normalize(xlv_TEXCOORD0).y, 0.0, 1.0);
	gl_FragColor = mix(_HorizonColor, _SkyColor, sqrt(height));
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "Queue"="Background" "RenderType"="Background" }
	ZWrite Off Cull Off Fog { Mode Off }
	Pass { Lighting Off Color [_SkyColor] }
}
Fallback Off
}
