#include "NumberText.h"
#include "TextCodec.h"
#include <clocale>
#include <gtest/gtest.h>

TEST(Cp1254, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = DecodeCp1254(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(EncodeCp1254(utf8), all);
}

TEST(Cp1254, TurkishLetters) {
    EXPECT_EQ(DecodeCp1254("\xD0\xDD\xDE\xF0\xFD\xFE\xFC\xE7\xF6"), "ĞİŞğışüçö");
    EXPECT_EQ(EncodeCp1254("Türkiye ışık"), "T\xFCrkiye \xFD\xFE\xFDk");
    EXPECT_EQ(EncodeCp1254("日"), "?");
    EXPECT_EQ(DecodeInputText("T\xC3\xBCrkiye"), "Türkiye");   // valid UTF-8 stays
    EXPECT_EQ(DecodeInputText("T\xFCrkiye"), "Türkiye");       // 8-bit is decoded
}

TEST(NumberText, LenientAndStrict) {
    struct { const char* text; double value; } lenient[] = {
        {"  12.5abc", 12.5}, {"-3", -3}, {"+4.25", 4.25}, {"", 0}, {"abc", 0}, {".5", 0.5}, {"1e3x", 1000}, {"nan", 0}};
    for (const auto& c : lenient) EXPECT_EQ(ParseLeadingDouble(c.text), c.value) << c.text;
    double v = 0;
    EXPECT_TRUE(ParseDouble(" 1.25 ", v));
    EXPECT_EQ(v, 1.25);
    EXPECT_FALSE(ParseDouble("1,25", v));
    EXPECT_FALSE(ParseDouble("1.2.3", v));
    EXPECT_FALSE(ParseDouble("", v));
    int i = 0;
    EXPECT_TRUE(ParseInt("42", i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(ParseInt("4x", i));
    EXPECT_EQ(ParseLeadingInt(" 17,3"), 17);
}

TEST(NumberText, FormattingIgnoresProcessLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "tr_TR.UTF-8");  // may be missing; then the test still runs in C
    EXPECT_EQ(FormatFixed(1234.5678, 3), "1234.568");
    EXPECT_EQ(FormatC("%.3lf|%d|%s", 2.5, 7, "x"), "2.500|7|x");
    EXPECT_EQ(ParseLeadingDouble("3.75"), 3.75);
    std::setlocale(LC_ALL, saved.c_str());
}
