Shader "Unlit/Texture" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
	Tags { "Queue"="Geometry" "RenderType"="Opaque" }
	LOD 100
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
Vector 4 [_MainTex_ST]
Matrix 0 [glstate_matrix_mvp]
SetTexture 0 [_MainTex] 2D 0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(1.0); }
#endif
"
}
}
	}
}
SubShader {
	Pass {
		SetTexture [_MainTex] { ConstantColor [_Color] combine texture * constant }
	}
}
Fallback Off
}
