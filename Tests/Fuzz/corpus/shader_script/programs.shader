Shader "Tests/Programs" {
SubShader { Pass {
Program "vp" {
SubProgram "opengl " { Keywords { "DIRECTIONAL" } "opengl program" }
SubProgram "gles " { Keywords { "DIRECTIONAL" "SHADOWS_OFF" } Bind "vertex" Vertex Float 0 [_Shininess] ConstBuffer "CB" 32 Vector 1 [_Color] Matrix 2 [_Object2World] 3 BindCB "CB" 0 SetBuffer 1 [_Buffer] "!!GLES" }
SubProgram "glesdesktop " { "!!GLES" }
}
Program "fp" {
SubProgram "gles " { SetTexture 0 [_MainTex] 2D SetTexture [_Cube] CUBE "!!GLES" }
}
} }
}
