// Lambert lighting by one directional light in the forward base pass, with the scene's ambient.
Shader "Diffuse" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
	Tags { "RenderType"="Opaque" }
	LOD 200
	Pass {
		Name "FORWARD"
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
SubProgram "gles " {
Keywords { "DIRECTIONAL" }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform vec4 _MainTex_ST;
uniform lowp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying mediump vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
	vec3 worldNormal = normalize(mat3(_Object2World) * _glesNormal);
	float lambert = max(0.0, dot(worldNormal, normalize(_WorldSpaceLightPos0.xyz)));
	xlv_COLOR = _LightColor0.rgb * lambert + glstate_lightmodel_ambient.rgb * 2.0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_COLOR;
void main() {
	lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
	gl_FragColor = vec4(albedo.rgb * xlv_COLOR, albedo.a);
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "RenderType"="Opaque" }
	LOD 200
	Pass {
		Name "BASE"
		Tags { "LightMode" = "Vertex" }
		Material {
			Diffuse [_Color]
			Ambient [_Color]
		}
		Lighting On
		SetTexture [_MainTex] { combine texture * primary DOUBLE, texture * primary }
	}
}
Fallback "VertexLit"
}
