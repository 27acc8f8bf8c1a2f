/*
 * Demangles a type's name through the C++ ABI and shortens the standard library's long spellings
 * by plain text replacement.
 */
#include "Platform/DI/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Velmora::Platform {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // Searching resumes behind the inserted text, so a replacement that contains `from` cannot loop
  // forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  // The standard library's spelled-out names drown the one that matters.
  ReplaceAll(text, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
             "std::string");
  // Must follow the string replacement, whose pattern still contains this prefix.
  ReplaceAll(text, "std::__cxx11::", "std::");
  ReplaceAll(text, "(anonymous namespace)::", "");
  return text;
}

}  // namespace Velmora::Platform
