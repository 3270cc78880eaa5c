Shader "Tests/States" {
Category {
	Cull Front ZWrite Off Blend SrcAlpha OneMinusSrcAlpha, One Zero BlendOp Add, Max
	Fog { Mode Linear Range 1, 100 Color (0.5, 0.5, 0.5, 1) Density 0.02 }
	SubShader {
		Tags { Queue = Transparent }
		Stencil { Ref 1 ReadMask 255 WriteMask 15 Comp Equal Pass Replace ZFailBack DecrWrap }
		Pass { ZTest Always AlphaTest Greater [_Cutoff] ColorMask RGB Offset -1, -1 Color (1, 0, 0) }
		GrabPass { Name "Grab" "_Grabbed" Tags { "A" = "B" } }
		UsePass "VertexLit/BASE"
	}
}
/* nested /* comments */ here */
#LINE 40
#warning a warning line
CustomEditor "Tests.Editor"
Dependency "Base" = "VertexLit"
}
