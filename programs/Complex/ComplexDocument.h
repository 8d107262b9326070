#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>

#include "programs/Complex/ComplexRecord.h"

class QImage;

namespace cplane {

// A real as the documents write it: 23 characters, a blank or "-", one
// digit, ".", fourteen digits, "E", the exponent's sign and four digits;
// the value rounded to 15 significant digits (ties to even). Nothing for a
// value that is not finite, which no document can hold.
std::optional<std::string> DocumentReal(Real v);

// The document's title line: the program's title.
std::string DocumentTitle(Program program);

// The nineteen lines of a window's document, each ended by CR LF; nothing
// when a real of the record is not finite.
std::optional<std::string> WriteDocument(Program program, const ComplexFields& f);

// The largest document the reader looks at: a document is well under a
// kilobyte, and a file that has not given its nineteen values within this
// many bytes is no document.
inline constexpr std::size_t DocumentReadLimit = 1 << 16;
// The longest title line looked for.
inline constexpr std::size_t TitleLineLimit = 256;

// The screen the picture size is held to.
struct DocumentScreen {
  int Width = 0, Height = 0;
};

// Reads a whole document into a staging record: the eighteen values over
// `base` (the other fields kept). Nothing when the title differs, a value
// is missing, is no number, does not fit its field or lies outside the
// dialog's ranges; a picture larger than this screen is held to it.
std::optional<ComplexFields> ReadDocument(Program program, std::string_view bytes,
                                          const ComplexFields& base, DocumentScreen screen);

// The top left W x H of a picture as an uncompressed 24-bit Windows bitmap
// file (held to the picture's size).
QByteArray BitmapFile(const QImage& picture, int W, int H);

}  // namespace cplane
