#pragma once
// The faces text is shaped with, in fallback order: a character takes the first face of its
// style's chain that has a glyph for it. The default chain is Noto Sans, then Noto Sans Thai,
// then the CJK collection's face for the locale, since Han characters are drawn differently in
// Japan, Korea and the two Chinese forms.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;  // the face in a collection file
  bool operator==(const FontFile&) const = default;
};

struct FontChain {
  std::vector<FontFile> regular;
  std::vector<FontFile> bold;
  std::vector<FontFile> italic;      // none: the regular chain
  std::vector<FontFile> boldItalic;  // none: the bold chain
};

// The face of the CJK collection for a locale ("ja", "ko", "zh-CN", "zh-Hant", "zh_TW" ...):
// 0 Japanese, 1 Korean, 2 Simplified Chinese, 3 Traditional Chinese. Other locales use the
// Simplified Chinese face.
int CjkFaceIndex(std::string_view locale);

// The chain of the system's Noto fonts for a locale.
FontChain DefaultFontChain(std::string_view locale,
                           const std::filesystem::path& fontRoot = "/usr/share/fonts");

}  // namespace Velmora::Platform
