/*
 * Checks that FormatComposite fills numbered placeholders from a list of strings and throws
 * FormatException for malformed formats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Util/CompositeFormat.h"

namespace Velmora::Platform {
namespace {

TEST(CompositeFormatTest, ReplacesPlaceholdersPadsNumbersAndKeepsEscapedBraces) {
  const std::vector<std::string> args{"7", "Cash", "-3"};
  EXPECT_EQ(FormatComposite("{1} x{0}", args), "Cash x7");
  // D3 pads to three digits and 00 to two. The sign is not counted, so -3 becomes -03, and the
  // non-numeric Cash passes through unpadded.
  EXPECT_EQ(FormatComposite("{0:D3}|{0:00}|{2:00}|{1:00}", args), "007|07|-03|Cash");
  EXPECT_EQ(FormatComposite("{{{0}}}", args), "{7}");
  EXPECT_EQ(FormatComposite("no placeholders", {}), "no placeholders");
}

TEST(CompositeFormatTest, MalformedFormatsFail) {
  const std::vector<std::string> args{"a"};
  for (const char* format : {"{1}", "{", "}", "{x}", "{0", "{-1}"}) {
    EXPECT_THROW(FormatComposite(format, args), FormatException) << format;
  }
}

}  // namespace
}  // namespace Velmora::Platform
