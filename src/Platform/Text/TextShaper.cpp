/*
 * Shapes UTF-8 text with HarfBuzz, finds line breaks with ICU and rasterizes with FreeType, over
 * one shared list of faces. Shape gives each character a face, shapes each run of equal faces and
 * packs the face's slot into the upper bits of the glyph id. Rasterize and FaceOf unpack that
 * slot, so a glyph id has meaning only for the shaper that made it. The buffer, breaker and
 * scratch vectors are reused from call to call, so calls on one shaper must not overlap.
 */
#include "Platform/Text/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <cmath>
#include <cstring>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

// One font opened in both libraries. FreeType reads straight from the blob's memory, so the
// destructor closes ft before it lets go of the blob.
struct TextShaper::Face {
  FontFile file;
  hb_blob_t* blob = nullptr;
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;  // scaled to font units: advances are multiplied out per size
  FT_Face ft = nullptr;
  float upem = 1000;
  hb_font_extents_t extents{};
  float rasterSize = -1;  // the size FreeType was last set to

  ~Face() {
    if (ft != nullptr) FT_Done_Face(ft);
    if (font != nullptr) hb_font_destroy(font);
    if (face != nullptr) hb_face_destroy(face);
    if (blob != nullptr) hb_blob_destroy(blob);
  }
  bool Has(uint32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font, codepoint, &glyph) != 0;
  }
};

struct TextShaper::State {
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<Face>> faces;
  std::vector<int> regular, bold, italic, boldItalic;
  hb_buffer_t* buffer = nullptr;
  hb_language_t language = HB_LANGUAGE_INVALID;
  std::unique_ptr<icu::BreakIterator> breaker;
  std::vector<uint32_t> codepoints;
  std::vector<uint32_t> offsets;
  std::vector<int> faceOf;

  // The faces go first, because FT_Done_Face needs the library that made the face to be still
  // alive.
  ~State() {
    faces.clear();
    if (buffer != nullptr) hb_buffer_destroy(buffer);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // Returns the slot of a face and opens it only once, however many chains list it. Slots end up
  // inside glyph ids, so a face must keep its place in the vector.
  int AddFace(const FontFile& file) {
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i]->file == file) return static_cast<int>(i);
    if (faces.size() > (0xFFFFFFFFu >> kFaceShift))
      throw ArgumentException("Too many font faces in one chain");
    auto face = std::make_unique<Face>();
    face->file = file;
    const std::string path = file.path.string();
    face->blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (face->blob == nullptr) throw IOException("Cannot read font file " + path);
    face->face = hb_face_create(face->blob, static_cast<unsigned>(file.faceIndex));
    // HarfBuzz gives an empty face, not an error, for an index the file lacks, so the glyph count
    // is what shows it.
    if (hb_face_get_glyph_count(face->face) == 0)
      throw IOException("Font file " + path + " has no face " + std::to_string(file.faceIndex));
    face->upem = static_cast<float>(hb_face_get_upem(face->face));
    face->font = hb_font_create(face->face);
    hb_font_get_h_extents(face->font, &face->extents);
    unsigned length = 0;
    const char* data = hb_blob_get_data(face->blob, &length);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length),
                           file.faceIndex, &face->ft) != 0) {
      face->ft = nullptr;
      throw IOException("Cannot read font file " + path);
    }
    faces.push_back(std::move(face));
    return static_cast<int>(faces.size()) - 1;
  }

  std::vector<int> AddChain(const std::vector<FontFile>& files) {
    std::vector<int> slots;
    for (const FontFile& file : files) slots.push_back(AddFace(file));
    return slots;
  }
};

namespace {

// Joiners and variation selectors count as marks, since they act on the characters next to them
// and need to be shaped in the same run.
bool IsMark(uint32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK ||
         c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsCommonScript(uint32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  return U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

}  // namespace

TextShaper::TextShaper(std::string locale) : TextShaper(DefaultFontChain(locale), locale) {}

TextShaper::TextShaper(const FontChain& chain, std::string locale)
    : locale_(std::move(locale)), state_(std::make_unique<State>()) {
  if (FT_Init_FreeType(&state_->library) != 0) throw InvalidOperationException("FreeType did not start");
  if (chain.regular.empty() || chain.bold.empty())
    throw ArgumentException("A font chain needs regular and bold faces");
  state_->regular = state_->AddChain(chain.regular);
  state_->bold = state_->AddChain(chain.bold);
  state_->italic = chain.italic.empty() ? state_->regular : state_->AddChain(chain.italic);
  state_->boldItalic = chain.boldItalic.empty() ? state_->bold : state_->AddChain(chain.boldItalic);
  state_->buffer = hb_buffer_create();
  state_->language = hb_language_from_string(locale_.c_str(), -1);

  UErrorCode status = U_ZERO_ERROR;
  icu::Locale icuLocale = icu::Locale::forLanguageTag(locale_, status);
  if (U_FAILURE(status)) icuLocale = icu::Locale::getRoot();
  // ICU calls do nothing when handed a failed status, so it is reset after a locale tag that could
  // not be read.
  status = U_ZERO_ERROR;
  state_->breaker.reset(icu::BreakIterator::createLineInstance(icuLocale, status));
  if (U_FAILURE(status) || !state_->breaker) throw InvalidOperationException("ICU has no line breaker");
}

TextShaper::~TextShaper() = default;

const std::vector<int>& TextShaper::Chain(const Gui::FontFace& face) const {
  if (face.bold) return face.italic ? state_->boldItalic : state_->bold;
  return face.italic ? state_->italic : state_->regular;
}

// Appends to out without clearing it. A first pass chooses a face for each character, a second
// shapes each stretch of characters with the same face.
void TextShaper::Shape(std::string_view utf8, const Gui::FontFace& face, std::vector<Gui::ShapedGlyph>& out) {
  State& s = *state_;
  const std::vector<int>& chain = Chain(face);
  s.codepoints.clear();
  s.offsets.clear();
  s.faceOf.clear();
  size_t pos = 0;
  while (pos < utf8.size()) {
    s.offsets.push_back(static_cast<uint32_t>(pos));
    s.codepoints.push_back(Gui::DecodeUtf8(utf8, pos));
  }
  // Each character takes the first face that has it; marks stay with their base, and spaces
  // and punctuation with the face before them when it has them, so runs split only at scripts.
  for (size_t i = 0; i < s.codepoints.size(); ++i) {
    const uint32_t c = s.codepoints[i];
    const int previous = i > 0 ? s.faceOf[i - 1] : -1;
    int chosen = -1;
    // A mark stays with the previous face even if that face lacks it; a common character stays
    // only if the face has it.
    if (previous >= 0 && (IsMark(c) || (IsCommonScript(c) && s.faces[previous]->Has(c)))) chosen = previous;
    for (size_t f = 0; chosen < 0 && f < chain.size(); ++f)
      if (s.faces[chain[f]]->Has(c)) chosen = chain[f];
    // When no face has the character, the previous one is kept so the run is not split; at the
    // start of the text the chain's first face serves.
    if (chosen < 0) chosen = previous >= 0 ? previous : chain.front();
    s.faceOf.push_back(chosen);
  }

  for (size_t begin = 0; begin < s.codepoints.size();) {
    size_t end = begin + 1;
    while (end < s.codepoints.size() && s.faceOf[end] == s.faceOf[begin]) ++end;
    const int slot = s.faceOf[begin];
    const Face& f = *s.faces[slot];
    const uint32_t start = s.offsets[begin];
    const uint32_t stop = end < s.offsets.size() ? s.offsets[end] : static_cast<uint32_t>(utf8.size());
    hb_buffer_clear_contents(s.buffer);
    // HarfBuzz gets the whole text with the run as a range, so it can see the neighbouring
    // characters, and its clusters are byte offsets into utf8, not into the run.
    hb_buffer_add_utf8(s.buffer, utf8.data(), static_cast<int>(utf8.size()), start,
                       static_cast<int>(stop - start));
    // Fills in script and direction from the run's characters; the locale's language then replaces
    // the guessed one.
    hb_buffer_guess_segment_properties(s.buffer);
    hb_buffer_set_language(s.buffer, s.language);
    hb_shape(f.font, s.buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(s.buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(s.buffer, &count);
    // Positions are in font units: at 1000 units per em and size 20 the scale is 0.02, so an
    // advance of 560 becomes 11.2.
    const float scale = face.size / f.upem;
    for (unsigned g = 0; g < count; ++g) {
      // A copy, because DecodeUtf8 moves the position it is given. For a ligature this reads just
      // the first character of the cluster.
      size_t at = infos[g].cluster;
      const uint32_t codepoint = Gui::DecodeUtf8(utf8, at);
      out.push_back({(static_cast<uint32_t>(slot) << kFaceShift) | (infos[g].codepoint & kGlyphMask),
                     infos[g].cluster, codepoint, static_cast<float>(positions[g].x_advance) * scale,
                     static_cast<float>(positions[g].x_offset) * scale,
                     static_cast<float>(positions[g].y_offset) * scale});
    }
    begin = end;
  }
}

// Takes the chain's first face alone, so fallback glyphs do not change the line height. The font's
// descender is normally negative and is turned positive: with 1000 units per em, ascender 1000,
// descender -300, no gap and size 20, the result is 20, 6 and 26.
Gui::FontMetrics TextShaper::Metrics(const Gui::FontFace& face) {
  const Face& f = *state_->faces[Chain(face).front()];
  const float scale = face.size / f.upem;
  const auto ascent = static_cast<float>(f.extents.ascender) * scale;
  const auto descent = -static_cast<float>(f.extents.descender) * scale;
  return {ascent, descent, ascent + descent + static_cast<float>(f.extents.line_gap) * scale};
}

// Appends the byte offsets where a new line may begin, leaving out the text's start and end. If
// ICU cannot take the text, the base class finds the breaks.
void TextShaper::LineBreaks(std::string_view utf8, std::vector<uint32_t>& out) {
  if (utf8.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (U_FAILURE(status)) {
    IGlyphLayout::LineBreaks(utf8, out);
    return;
  }
  icu::BreakIterator& breaker = *state_->breaker;
  breaker.setText(text, status);
  if (U_SUCCESS(status)) {
    // On UTF-8 text the iterator's positions are byte offsets.
    for (int32_t at = breaker.next(); at != icu::BreakIterator::DONE; at = breaker.next())
      if (at > 0 && static_cast<size_t>(at) < utf8.size()) out.push_back(static_cast<uint32_t>(at));
  } else {
    IGlyphLayout::LineBreaks(utf8, out);
  }
  utext_close(text);
}

const FontFile& TextShaper::FaceOf(uint32_t glyph) const {
  const uint32_t slot = glyph >> kFaceShift;
  if (slot >= state_->faces.size())
    throw ArgumentOutOfRangeException("Glyph " + std::to_string(glyph) + " names no face");
  return state_->faces[slot]->file;
}

// out is emptied first, so a false return leaves a bitmap without size. A glyph without ink, such
// as a space, can return true with no pixels, so callers must check the size as well.
bool TextShaper::Rasterize(uint32_t glyph, float size, GlyphBitmap& out) {
  out.width = out.height = out.left = out.top = 0;
  out.pixels.clear();
  const uint32_t slot = glyph >> kFaceShift;
  if (slot >= state_->faces.size() || !(size > 0)) return false;
  Face& f = *state_->faces[slot];
  // Spares FreeType a size change when the face already has this size. Sizes are passed in 64ths,
  // and at 72 dpi a point is a pixel, so 12.25 is sent as 784.
  if (f.rasterSize != size) {
    if (FT_Set_Char_Size(f.ft, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) return false;
    f.rasterSize = size;
  }
  if (FT_Load_Glyph(f.ft, glyph & kGlyphMask, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(f.ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  // The bitmap belongs to the face's glyph slot and is overwritten by the next load, so its pixels
  // are copied out.
  const FT_Bitmap& bitmap = f.ft->glyph->bitmap;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = f.ft->glyph->bitmap_left;
  out.top = f.ft->glyph->bitmap_top;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int row = 0; row < out.height; ++row) {
    // Rows can be padded, so each is copied by itself. A negative pitch means they are stored
    // bottom up, and row 0 is then read from the last stored row.
    const unsigned char* source = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                    : bitmap.buffer + (out.height - 1 - row) * -bitmap.pitch;
    if (out.width > 0)
      std::memcpy(&out.pixels[static_cast<size_t>(row * out.width)], source, static_cast<size_t>(out.width));
  }
  return true;
}

}  // namespace Velmora::Platform
