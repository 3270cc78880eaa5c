#pragma once

// A mesh's mirror in one device vertex buffer: created at the first update, refilled when the
// vertices or indices changed or more channels are wanted, deleted when the mesh has no indices
// left or releases its resources. A mesh that scripts may not read and that keeps no copies gives
// its CPU vertices and indices back once the device holds them. Main thread (the device's).

#include <cstdint>

class Mesh;
class VBO;
struct VertexBufferSource;
struct IndexBufferSource;

// The mesh's buffer with at least the wanted channels declared (0 means position only); null when
// the mesh has no indices.
VBO* MeshGetSharedVBO(Mesh& mesh, uint32_t wantedChannels);
void MeshCreateOrUpdateVBO(Mesh& mesh, uint32_t channelMask);
// Fills a caller's buffer with the mesh's vertices and indices; false (nothing done) without indices.
bool MeshCopyToVBO(Mesh& mesh, VBO& buffer, uint32_t channelMask);
// The vertex layout and data for the mask; UV1 asked for but absent reads UV0.
void MeshGetVertexBufferData(Mesh& mesh, VertexBufferSource& out, uint32_t channelMask);
// The channels of the mask that the layout above describes: the mesh's own, and UV1 read from UV0.
// The buffer's declared channels (m_ChannelsInVBO) also name wanted channels the mesh lacks.
uint32_t MeshGetVertexBufferChannels(const Mesh& mesh, uint32_t channelMask);
void MeshGetIndexBufferData(const Mesh& mesh, IndexBufferSource& out);
// Adds a white colour channel when the mask asks for colours the mesh lacks (CPU copy present).
void MeshEnsureColorChannel(Mesh& mesh, uint32_t channelMask);
void MeshMarkDynamic(Mesh& mesh);
// The upload step of a mesh's awake after load, and the release of its CPU copies.
void MeshUploadAfterLoad(Mesh& mesh);
void MeshDeleteVBO(Mesh& mesh);
