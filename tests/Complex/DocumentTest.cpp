// The documents and bitmap files of the complex-plane programs, as bytes.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "programs/Complex/ComplexDocument.h"
#include "tests/Complex/ComplexFixture.h"

namespace complextest {
namespace {

using cplane::Program;
using cplane::Real;

// Holds the document format to exact bytes, both ways, and the bitmap writer as well. Example is a
// full Sorrelgate document of 19 lines, each ended by CR LF. The writing test compares against it,
// and WithLine swaps one of its lines to make the refused and the accepted variants. Read passes
// such bytes to ReadDocument together with fresh defaults and a 1280 by 1024 screen, and gets
// either a whole record or nothing.
const char* const Example =
    "Sanvetta\r\n2\r\n100\r\n 1.00000000000000E+0001\r\n10\r\n512\r\n384\r\n"
    " 0.00000000000000E+0000\r\n8421504\r\n 3.00010000000000E+0004\r\n8421504\r\n0\r\n"
    " 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 2.00000000000000E+0000\r\n"
    " 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 1.00000000000000E+0000\r\n"
    " 1.00000000000000E-0001\r\n";

class DocumentTest : public ComplexFixture {
 protected:
  // Starts the program anew and returns a copy of window 0's record, so a test can change the copy
  // without touching the window table. Read goes through here each time, so no case sees values
  // left by the one before.
  cplane::ComplexFields Default(Program program) {
    Start(program);
    return F(0);
  }
  std::optional<cplane::ComplexFields> Read(Program program, const std::string& bytes) {
    return cplane::ReadDocument(program, bytes, Default(program), {1280, 1024});
  }
};

TEST_F(DocumentTest, ADefaultWindowWritesTheExampleByteForByte) {
  cplane::ComplexFields f = Default(Program::Sorrelgate);
  // The size is set to the example's 512 by 384, so the comparison does not depend on the default
  // picture size.
  f.PictureWidth = 512;
  f.PictureHeight = 384;
  EXPECT_EQ(cplane::WriteDocument(Program::Sorrelgate, f).value_or(""), Example);
  // Dunmerrow: its title, and the model in the second line.
  f.ModelIndex = 3;
  // Thirteen characters cover the eight of the title, its line end, the digit and the second line
  // end.
  const std::string d = cplane::WriteDocument(Program::Dunmerrow, f).value_or("");
  EXPECT_EQ(d.substr(0, 13), "Drumlace\r\n3\r\n");
}

TEST(DocumentReal, TheTwentyThreeCharacterForm) {
  struct Case {
    Real value;
    const char* text;
  };
  // The 23 characters are a sign column, one digit, the point, 14 digits, E, the exponent's sign
  // and four exponent digits. Rounding can carry into the first digit, as 0.9999999999999999
  // becomes 1, and minus zero gets the blank sign of zero. 1e4000 needs a long double with a wider
  // exponent than double.
  for (const Case& c :
       {Case{2, " 2.00000000000000E+0000"}, Case{-0.1, "-1.00000000000000E-0001"},
        Case{30001, " 3.00010000000000E+0004"}, Case{0, " 0.00000000000000E+0000"},
        Case{-0.0L, " 0.00000000000000E+0000"}, Case{0.9999999999999999, " 1.00000000000000E+0000"},
        Case{1e-300, " 1.00000000000000E-0300"},
        Case{-123456789012345678.0L, "-1.23456789012346E+0017"},
        Case{1e4000L, " 1.00000000000000E+4000"}}) {
    const auto text = cplane::DocumentReal(c.value);
    ASSERT_TRUE(text) << c.text;
    EXPECT_EQ(*text, c.text);
    EXPECT_EQ(text->size(), 23u);
  }
  // Neither value has a form in the document, so the result is empty. WriteDocument has to pass
  // this on, as the failed save in the window tests shows.
  EXPECT_FALSE(cplane::DocumentReal(std::numeric_limits<Real>::quiet_NaN()));
  EXPECT_FALSE(cplane::DocumentReal(std::numeric_limits<Real>::infinity()));
}

TEST_F(DocumentTest, SaveOpenSaveGivesTheSameBytes) {
  cplane::ComplexFields f = Default(Program::Sorrelgate);
  f.Degree = 5;
  // These constants carry more digits than the text keeps, so the record read back differs
  // slightly from f. Saving it again must still round to the same 15 digits, which makes the
  // second text equal to the first.
  f.CentreX = -0.743643887037158704752191506114774L;
  f.CentreY = 0.131825904205311970493132056385139L;
  f.HalfWidth = 3.2e-13L;
  f.UnderColour = platform::Rgb(1, 2, 3);
  const std::string first = cplane::WriteDocument(Program::Sorrelgate, f).value();
  const auto read = Read(Program::Sorrelgate, first);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Degree, 5);
  EXPECT_EQ(read->UnderColour, platform::Rgb(1, 2, 3));
  // Fifteen significant digits are kept.
  EXPECT_NEAR(static_cast<double>(read->CentreX / f.CentreX), 1.0, 1e-14);
  EXPECT_EQ(cplane::WriteDocument(Program::Sorrelgate, *read).value(), first);
}

// The document of the example with line `n` (1-based) replaced.
std::string WithLine(int n, const std::string& text) {
  // Each turn moves begin past one line end, so n - 1 turns reach line n; for n = 3 it skips the
  // title and the degree. n must be from 1 to 19, because a failed find is not handled.
  std::string doc = Example;
  std::size_t begin = 0;
  for (int i = 1; i < n; ++i) begin = doc.find("\r\n", begin) + 2;
  const std::size_t end = doc.find("\r\n", begin);
  return doc.replace(begin, end - begin, text);
}

TEST_F(DocumentTest, CorruptDocumentsAreRefusedWhole) {
  // Cutting the text from the start of its last line leaves 18 complete lines.
  std::string eighteen = Example;
  eighteen.erase(eighteen.rfind(" 1.00000000000000E-0001"));
  const std::string noLineEnds(10 << 20, '7');
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Apart from the whole-file cases, each changes a single line, so nothing else can cause the
  // refusal. Several sit just past an end: 2147483648 is one more than a signed 32-bit integer
  // holds, 16777216 is $FFFFFF plus one, and count 9 is below the least 10. Where the dialog would
  // hold such a value to its range, a document is refused.
  for (const Case& c :
       {Case{"title by one character", WithLine(1, "Sanvettb")},
        Case{"blank after the title", WithLine(1, "Sanvetta ")}, Case{"empty", ""},
        Case{"18 lines", eighteen}, Case{"letters in a number", WithLine(3, "1o0")},
        Case{"too large for its field", WithLine(3, "2147483648")},
        Case{"degree 7", WithLine(2, "7")},
        Case{"half width 0", WithLine(15, " 0.00000000000000E+0000")},
        Case{"width 5", WithLine(6, "5")}, Case{"nan", WithLine(13, "nan")},
        Case{"1e5000", WithLine(14, "1e5000")}, Case{"no line ends in 10 MB", noLineEnds},
        Case{"colour above $FFFFFF", WithLine(9, "16777216")}, Case{"scheme 8", WithLine(12, "8")},
        Case{"limit 1001", WithLine(4, "1001")}, Case{"count 9", WithLine(3, "9")},
        Case{"two signs", WithLine(13, "--1")}, Case{"hexadecimal", WithLine(13, "0x1p3")}})
    EXPECT_FALSE(Read(Program::Sorrelgate, c.bytes)) << c.what;
  EXPECT_FALSE(Read(Program::Dunmerrow, WithLine(2, "4")));
  // Every line is well formed here, but the title is the other program's.
  EXPECT_FALSE(Read(Program::Dunmerrow, Example));
}

TEST_F(DocumentTest, AcceptedVariants) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<bool(const cplane::ComplexFields&)> check;
  };
  // Blanks or a tab before a number are skipped, and text after it on the line is ignored. A width
  // of 4000 is held to the screen's 1280, while the width of 5 above is refused. The value -0.25
  // is exact in binary, so it can be compared with ==.
  const Case cases[] = {
      {"blanks and the rest of the line", WithLine(2, "  3  rest"),
       [](const cplane::ComplexFields& f) { return f.Degree == 3; }},
      {"a tab", WithLine(3, "\t250"),
       [](const cplane::ComplexFields& f) { return f.IterationCount == 250; }},
      {"1e1", WithLine(4, "1e1"),
       [](const cplane::ComplexFields& f) { return f.EscapeLimit == 10; }},
      {"+5", WithLine(5, "+5"), [](const cplane::ComplexFields& f) { return f.DotSpacing == 5; }},
      {"a short real", WithLine(13, "-0.25"),
       [](const cplane::ComplexFields& f) { return f.CentreX == -0.25L; }},
      {"a wider screen's picture", WithLine(6, "4000"),
       [](const cplane::ComplexFields& f) { return f.PictureWidth == 1280; }},
      {"more after the last line", std::string(Example) + "more\r\n",
       [](const cplane::ComplexFields& f) { return f.ToolStep == 0.1; }},
  };
  for (const Case& c : cases) {
    const auto f = Read(Program::Sorrelgate, c.bytes);
    ASSERT_TRUE(f) << c.what;
    EXPECT_TRUE(c.check(*f)) << c.what;
  }
}

TEST(BitmapFile, AThreeByTwoPictureByteForByte) {
  // The picture is one column and one row larger than the part written. Its grey filling would
  // show up in the bytes if the crop were wrong.
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(qRgb(9, 9, 9));
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 255, 0));
  picture.setPixel(2, 0, qRgb(0, 0, 255));
  picture.setPixel(0, 1, qRgb(1, 2, 3));
  picture.setPixel(1, 1, qRgb(255, 255, 255));
  picture.setPixel(2, 1, qRgb(0, 0, 0));
  const QByteArray bmp = cplane::BitmapFile(picture, 3, 2);
  // A row of three pixels takes 9 bytes and is padded to 12, so two rows give 24 and the file has
  // 54 + 24 = 78. Colours are stored blue first: (1, 2, 3) becomes 3, 2, 1.
  const unsigned char expected[] = {
      'B', 'M', 78,  0,   0,   0,   0,   0, 0, 0, 54, 0, 0, 0,  // file header
      40,  0,   0,   0,   3,   0,   0,   0, 2, 0, 0,  0, 1, 0,
      24,  0,  // size, width, height, planes, bits
      0,   0,   0,   0,   24,  0,   0,   0, 0, 0, 0,  0, 0, 0,
      0,   0,                                             // no compression, image bytes
      0,   0,   0,   0,   0,   0,   0,   0,               // no palette
      3,   2,   1,   255, 255, 255, 0,   0, 0, 0, 0,  0,  // bottom row first, padded
      0,   0,   255, 0,   255, 0,   255, 0, 0, 0, 0,  0};
  ASSERT_EQ(bmp.size(), static_cast<qsizetype>(sizeof expected));
  EXPECT_EQ(bmp, QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
  // A size beyond the picture is held to it.
  EXPECT_EQ(cplane::BitmapFile(picture, 10, 10).size(), 54 + 12 * 3);
  const QImage back = QImage::fromData(bmp, "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.pixel(0, 1), qRgb(1, 2, 3));
}

}  // namespace
}  // namespace complextest
