#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.GL: immediate mode, the device's matrices (with three process-wide
// stacks of 16 matrices for PushMatrix and PopMatrix), viewport and clearing. Main thread.
void GL_Vertex3(float x, float y, float z);
void GL_INTERNAL_CALL_Vertex(const Vector3f* v);
void GL_INTERNAL_CALL_Color(const ColorRGBAf* c);
void GL_INTERNAL_CALL_TexCoord(const Vector3f* v);
void GL_TexCoord2(float x, float y);
void GL_TexCoord3(float x, float y, float z);
void GL_MultiTexCoord2(int unit, float x, float y);
void GL_MultiTexCoord3(int unit, float x, float y, float z);
void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* v);
void GL_Begin(int mode);
void GL_End();
void GL_LoadOrtho();
void GL_LoadPixelMatrix();
void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top);
void GL_INTERNAL_CALL_Viewport(const Rectf* pixelRect);
void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix);
void GL_LoadIdentity();
void GL_INTERNAL_get_modelview(Matrix4x4f* value);
void GL_INTERNAL_set_modelview(const Matrix4x4f* value);
void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix);
void GL_PushMatrix();
void GL_PopMatrix();
Matrix4x4f GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* projection, ManagedBoolean renderIntoTexture);
ManagedBoolean GL_get_wireframe();
void GL_set_wireframe(ManagedBoolean value);
void GL_SetRevertBackfacing(ManagedBoolean revertBackFaces);
void GL_INTERNAL_CALL_Internal_Clear(ManagedBoolean clearDepth, ManagedBoolean clearColor, const ColorRGBAf* color, float depth);
void GL_ClearWithSkybox(ManagedBoolean clearDepth, MonoObject* camera);
void GL_InvalidateState();
void GL_IssuePluginEvent(int eventID);

// The viewport GL.Viewport gives the device: x and y rounded to the nearest pixel (halves up), width
// and height rounded likewise and never below 0.
void RoundScriptViewport(const Rectf& rect, int& x, int& y, int& width, int& height);
