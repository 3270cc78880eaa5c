// The toolkit's pre-pass under a panel's batch: the widgets' depth, no colour, so that what the
// panel covers is hidden from the geometry drawn after it.
Shader "Toolkit/PrePass" {
Properties {
	_MainTex ("Atlas", 2D) = "white" {}
}
SubShader {
	Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
	Cull Off Lighting Off ZWrite On ColorMask 0 Fog { Mode Off }
	Pass {
		Program "vp" {
SubProgram "gles " {
Keywords { }
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() {
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
	gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
"
}
}
	}
}
SubShader {
	Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
	Cull Off Lighting Off ZWrite On ColorMask 0 Fog { Mode Off }
	Pass { }
}
Fallback Off
}
