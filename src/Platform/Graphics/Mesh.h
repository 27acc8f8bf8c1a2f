#pragma once
// Triangles in model space: positions, optional normals, texture coordinates and colours (one
// per vertex each), and indices in threes. Like a texture it has an id of its own (copies too)
// and a version that moves with every change, for a renderer's cache.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "Platform/Maths/Bounds.h"

namespace Velmora::Platform {

class Mesh {
 public:
  explicit Mesh(std::string name);
  Mesh(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec2>& Uv() const { return uv_; }
  const std::vector<glm::vec4>& Colors() const { return colors_; }
  const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
  const Bounds& GetBounds() const { return bounds_; }
  std::uint64_t Id() const { return id_; }
  std::uint64_t Version() const { return version_; }

  // Replaces the vertices and recomputes the bounds; the other channels must match in count.
  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUv(std::vector<glm::vec2> uv);
  void SetColors(std::vector<glm::vec4> colors);
  // Throws ArgumentException for a count that is not a multiple of 3 or an index past the vertices.
  void SetTriangles(std::vector<std::uint32_t> triangles);

  // A unit cube centred on the origin, for tests and placeholders.
  static Mesh Cube(std::string name);

 private:
  template <class T>
  void CheckChannel(const std::vector<T>& channel, const char* what) const;

  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> colors_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace Velmora::Platform
