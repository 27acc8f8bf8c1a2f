/*
 * Fills and checks mesh data and keeps the id and version that a renderer's cache goes by.
 * Vertices must be set first, because normals, texture coordinates, colours and indices are
 * checked against the current vertex count. Each setter checks before it stores, so a refused call
 * leaves the mesh and its version as they were.
 */
#include "Platform/Graphics/Mesh.h"

#include <atomic>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

// Counts from 1, and atomically, so meshes made on different threads still get different ids.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// The copy has a new id, so its version can start again at 1 without being mistaken for the
// original's.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

// A moved-from mesh is not drawn again, so the id may travel with the data.
Mesh::Mesh(Mesh&& other) noexcept
    : name_(std::move(other.name_)),
      vertices_(std::move(other.vertices_)),
      normals_(std::move(other.normals_)),
      uv_(std::move(other.uv_)),
      colors_(std::move(other.colors_)),
      triangles_(std::move(other.triangles_)),
      bounds_(other.bounds_),
      id_(other.id_),
      version_(other.version_) {
  // Id and version went to the new mesh together, so a cache entry for them still fits. The
  // emptied one takes a fresh id so that two meshes never share one.
  other.id_ = NextMeshId();
}

template <class T>
void Mesh::CheckChannel(const std::vector<T>& channel, const char* what) const {
  // An empty channel passes, which is how an optional one is left out or removed.
  if (!channel.empty() && channel.size() != vertices_.size())
    throw ArgumentException("Mesh '" + name_ + "' has " + std::to_string(vertices_.size()) +
                            " vertices but " + std::to_string(channel.size()) + " " + what);
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  ++version_;
  bounds_ = Bounds();
  if (vertices_.empty()) return;
  // The box starts at a real vertex, so only vertices shape it. A mesh without vertices keeps the
  // default box.
  bounds_.SetMinMax(vertices_.front(), vertices_.front());
  for (const glm::vec3& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  CheckChannel(normals, "normals");
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
  CheckChannel(uv, "texture coordinates");
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
  CheckChannel(colors, "colours");
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  if (triangles.size() % 3 != 0)
    throw ArgumentException("Mesh '" + name_ + "' needs indices in threes, not " +
                            std::to_string(triangles.size()));
  for (std::uint32_t index : triangles)
    if (index >= vertices_.size())
      throw ArgumentException("Mesh '" + name_ + "' refers to vertex " + std::to_string(index) + " of " +
                              std::to_string(vertices_.size()));
  triangles_ = std::move(triangles);
  ++version_;
}

Mesh Mesh::Cube(std::string name) {
  Mesh mesh(std::move(name));
  std::vector<glm::vec3> v;
  // The bits of i choose the corner: bit 0 is x, bit 1 is y and bit 2 is z. Corner 5 (binary 101)
  // is at (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  mesh.SetVertices(std::move(v));
  // Two triangles per face, each clockwise seen from outside. Swapping two indices of a triangle
  // would turn its front inwards.
  mesh.SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
  return mesh;
}

}  // namespace Velmora::Platform
