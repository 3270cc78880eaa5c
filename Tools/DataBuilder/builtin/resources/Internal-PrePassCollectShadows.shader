// A directional light's shadow collected in screen space for the light pre-pass: per pixel the
// world position from the camera's depth texture (the quad's normal carries the corner's ray to the
// far plane in the camera's frame), its place in the shadow map through _World2Shadow, and the
// shadow factor (1 lit, 1 - strength shadowed) in every channel.
Shader "Hidden/Internal-PrePassCollectShadows" {
Properties {
	_ShadowMapTexture ("", any) = "" {}
}
SubShader {
	Pass {
		ZWrite Off ZTest Always Cull Off Fog { Mode Off }
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_UV = _glesMultiTexCoord0.xy;
	xlv_RAY = _glesNormal;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 xlv_UV;
varying highp vec3 xlv_RAY;
void main() {
	highp float eyeDepth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, xlv_UV).x + _ZBufferParams.w);
	highp vec4 viewPos = vec4(xlv_RAY * (eyeDepth / _ProjectionParams.z), 1.0);
	highp vec4 shadowCoord = _World2Shadow * (_CameraToWorld * viewPos);
	highp float depth = texture2D(_ShadowMapTexture, shadowCoord.xy).x;
	gl_FragColor = vec4(shadowCoord.z > depth ? _LightShadowData.x : 1.0);
}
#endif
"
}
}
	}
}
}
