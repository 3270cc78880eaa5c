// A mesh tree from the tree renderer: bent by _TerrainEngineBendTree (the wind), scaled by _Scale
// and, across the fade zone, flattened toward the plane through the tree facing the camera
// (_SquashPlaneNormal: its normal and offset; _SquashAmount 1 keeps the tree whole). Lit by the
// renderer's first tree light and the ambient. Far away the tree is a billboard of its imposter,
// drawn by the dependency.
Shader "Nature/Tree Leaves" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_Cutoff ("Alpha cut-off", Float) = 0.5
}
SubShader {
	Tags { "RenderType"="Opaque" }
	Pass {
		Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
uniform highp vec4 _TerrainTreeLightDirections0;
uniform lowp vec4 _TerrainTreeLightColors0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying lowp vec3 xlv_COLOR;
void main() {
	highp vec4 position = vec4(_glesVertex.xyz * _Scale.xyz, 1.0);
	position = _TerrainEngineBendTree * position;
	highp float side = dot(position.xyz, _SquashPlaneNormal.xyz) + _SquashPlaneNormal.w;
	position.xyz -= _SquashPlaneNormal.xyz * (side * (1.0 - _SquashAmount));
	gl_Position = glstate_matrix_mvp * position;
	highp vec3 n = normalize(mat3(_TerrainEngineBendTree) * _glesNormal);
	lowp float lambert = max(0.0, dot(n, _TerrainTreeLightDirections0.xyz));
	xlv_COLOR = _TerrainTreeLightColors0.rgb * (lambert * 2.0) + glstate_lightmodel_ambient.rgb * 2.0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying lowp vec3 xlv_COLOR;
void main() {
	gl_FragColor = vec4(_Color.rgb * xlv_COLOR, 1.0);
}
#endif
"
}
}
	}
}
Dependency "BillboardShader" = "Hidden/TerrainEngine/TreeBillboardRender"
Fallback "Diffuse"
}
