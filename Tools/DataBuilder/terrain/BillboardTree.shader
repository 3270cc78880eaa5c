// Far trees from the tree renderer: the four vertices of a quad share the tree's position; the
// corner offsets in the second texture coordinate spread them along the imposter camera's right
// and up axes, the up axis squashed toward the ground plane as the view looks down (its w). The
// first texture coordinate holds the prototype's strip of the imposter texture in x and, by its
// sign, the bottom or top row in y. Trees fade out over the last tenth of the billboard distance.
Shader "Hidden/TerrainEngine/BillboardTree" {
Properties {
	_MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
}
SubShader {
	Tags { "Queue"="Transparent-100" "RenderType"="TreeBillboard" }
	Pass {
		Cull Off
		ZWrite On
		Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraFront;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	highp vec4 position = _glesVertex;
	highp vec3 offset = position.xyz - _TreeBillboardCameraPos.xyz;
	highp float distanceSqr = dot(offset.xz, offset.xz);
	highp vec3 up = mix(vec3(0.0, 1.0, 0.0), _TreeBillboardCameraUp.xyz, _TreeBillboardCameraUp.w);
	position.xyz += _glesMultiTexCoord1.x * _TreeBillboardCameraRight.xyz + _glesMultiTexCoord1.y * up;
	// Lift the quad a little toward the camera as the view looks down, so it does not sink into the ground.
	position.xyz -= _TreeBillboardCameraFront.xyz * (_TreeBillboardCameraPos.w * abs(_glesMultiTexCoord0.y));
	gl_Position = glstate_matrix_mvp * position;
	lowp float fade = clamp((1.0 - distanceSqr / _TreeBillboardDistances.x) * 10.0, 0.0, 1.0);
	xlv_COLOR = vec4(_glesColor.rgb, fade);
	xlv_TEXCOORD0 = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	lowp vec4 c = texture2D(_MainTex, xlv_TEXCOORD0);
	if (c.a * xlv_COLOR.a < 0.5)
		discard;
	gl_FragColor = vec4(c.rgb * xlv_COLOR.rgb, 1.0);
}
#endif
"
}
}
	}
}
Fallback "Diffuse"
}
