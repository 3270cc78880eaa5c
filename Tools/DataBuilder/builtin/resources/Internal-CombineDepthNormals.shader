// A full-screen pass from the light pre-pass's depth texture and normals buffer (world-space
// normals as colour) to the camera's depth-normals texture (view-space normal, stereographic, and
// linear depth, as "Hidden/Camera-DepthNormalTexture" writes them).
Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
	Pass {
		ZWrite Off ZTest Always Cull Off Fog { Mode Off }
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp mat4 _WorldToCamera;
uniform highp vec4 _ZBufferParams;
varying mediump vec2 xlv_TEXCOORD0;
void main() {
	highp float depth = 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, xlv_TEXCOORD0).x + _ZBufferParams.y);
	highp vec3 worldNormal = texture2D(_CameraNormalsTexture, xlv_TEXCOORD0).xyz * 2.0 - 1.0;
	highp vec3 n = normalize(mat3(_WorldToCamera) * worldNormal);
	highp vec2 normal = n.xy / ((n.z + 1.0) * 1.7777) * 0.5 + 0.5;
	highp vec2 packedDepth = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.999));
	packedDepth.x -= packedDepth.y / 255.0;
	gl_FragColor = depth >= 0.999 ? vec4(0.5, 0.5, 1.0, 1.0) : vec4(normal, packedDepth);
}
#endif
"
}
}
	}
}
Fallback Off
}
