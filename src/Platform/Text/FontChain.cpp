/*
 * Turns a locale into a face index of the CJK collection and puts that index into the last entry
 * of each style's chain. Paths are only composed here; no font is opened.
 */
#include "Platform/Text/FontChain.h"

#include <algorithm>
#include <cctype>

namespace Velmora::Platform {

int CjkFaceIndex(std::string_view locale) {
  // One form for all spellings: "zh_TW" becomes "zh-tw" and so matches "-tw" below.
  std::string tag(locale);
  std::transform(tag.begin(), tag.end(), tag.begin(),
                 [](unsigned char c) { return c == '_' ? '-' : std::tolower(c); });
  // The prefix must be a whole subtag: "ja-jp" starts with "ja", but "jav" does not.
  const auto starts = [&](std::string_view prefix) {
    return tag.compare(0, prefix.size(), prefix) == 0 &&
           (tag.size() == prefix.size() || tag[prefix.size()] == '-');
  };
  if (starts("ja")) return 0;
  if (starts("ko")) return 1;
  if (starts("zh")) {
    const auto has = [&](std::string_view part) { return tag.find(part) != std::string::npos; };
    if (has("-hant") || has("-tw") || has("-hk") || has("-mo")) return 3;
    return 2;
  }
  return 2;
}

FontChain DefaultFontChain(std::string_view locale, const std::filesystem::path& fontRoot) {
  const std::filesystem::path sans = fontRoot / "truetype/noto";
  const std::filesystem::path cjk = fontRoot / "opentype/noto";
  const int index = CjkFaceIndex(locale);
  FontChain chain;
  chain.regular = {{sans / "NotoSans-Regular.ttf"},
                   {sans / "NotoSansThai-Regular.ttf"},
                   {cjk / "NotoSansCJK-Regular.ttc", index}};
  chain.bold = {
      {sans / "NotoSans-Bold.ttf"}, {sans / "NotoSansThai-Bold.ttf"}, {cjk / "NotoSansCJK-Bold.ttc", index}};
  // Only the Noto Sans entry is slanted; the Thai and CJK entries are taken over from the upright
  // chain.
  chain.italic = {{sans / "NotoSans-Italic.ttf"}, chain.regular[1], chain.regular[2]};
  chain.boldItalic = {{sans / "NotoSans-BoldItalic.ttf"}, chain.bold[1], chain.bold[2]};
  return chain;
}

}  // namespace Velmora::Platform
