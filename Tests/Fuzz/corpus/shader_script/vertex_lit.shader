// Fixed-function lighting with two stages.
Shader "VertexLit" {
Properties {
	_Color ("Main Color", Color) = (1,1,1,1)
	_SpecColor ("Specular Color", Color) = (1,1,1,1)
	_Emission ("Emissive Color", Color) = (0,0,0,0)
	_Shininess ("Shininess", Range (0.01, 1)) = 0.7
	_MainTex ("Base (RGB)", 2D) = "white" { TexGen SphereMap }
}
SubShader {
	Pass {
		Name "BASE"
		Tags { "LightMode" = "Vertex" }
		Material {
			Diffuse [_Color]
			Ambient [_Color]
			Shininess [_Shininess]
			Specular [_SpecColor]
			Emission [_Emission]
		}
		Lighting On
		SeparateSpecular On
		ColorMaterial AmbientAndDiffuse
		BindChannels { Bind "Vertex", vertex Bind "normal", normal Bind "texcoord", texcoord }
		SetTexture [_MainTex] { Combine texture * primary DOUBLE, texture * primary }
		SetTexture [_MainTex] { constantColor (1,1,1,0.5) combine previous lerp(constant) texture, previous alpha }
	}
}
Fallback "Diffuse", 1
}
