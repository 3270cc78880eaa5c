// A tree prototype drawn into its strip of the imposter texture: unlit colour, cut out by the
// prototype's cut-off, written with full alpha so the billboards can cut around the tree.
Shader "Hidden/TerrainEngine/TreeBillboardRender" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_HalfOverCutoff ("0.5 / cut-off", Float) = 1
}
SubShader {
	Pass {
		Cull Off
		Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
varying lowp float xlv_LIGHT;
void main() {
	gl_Position = glstate_matrix_mvp * (_TerrainEngineBendTree * _glesVertex);
	xlv_LIGHT = 0.75 + 0.25 * normalize(_glesNormal).y;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying lowp float xlv_LIGHT;
void main() {
	gl_FragColor = vec4(_Color.rgb * xlv_LIGHT, 1.0);
}
#endif
"
}
}
	}
}
}
