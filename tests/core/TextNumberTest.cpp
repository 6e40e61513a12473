#include "NumberText.h"
#include "TextCodec.h"
#include <clocale>
#include <cmath>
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

// A typed or pasted number reads as the user meant it: one comma or one point is the decimal separator,
// Turkish grouping is the number it writes, and separators that contradict each other are no number
// (never a prefix of one).
TEST(NumberText, TypedNumbersReadAsMeant) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"1,75", true, 1.75},
        {"1.75", true, 1.75},
        {"903,6", true, 903.6},
        {"482.759", true, 482.759},  // a single point stays the decimal point
        {"482.759,566", true, 482759.566},
        {"4.417.106,25", true, 4417106.25},
        {"4.417.106", true, 4417106},
        {"-1.234,5", true, -1234.5},
        {"1.234,", true, 1234},
        {"  7.25xyz", true, 7.25},
        {"1e3", true, 1000},
        {"", true, 0},
        {"abc", true, 0},
        {"482,759.566", false, 0},
        {"1.2.3", false, 0},
        {"4.417.1", false, 0},
        {"4.417.", false, 0},
        {"1,2,3", false, 0},
        {"12.34,5", false, 0},
        {"1234.567,8", false, 0},
        {"1.2345,6", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseLeadingDecimal(c.text, v), c.read) << c.text;
        EXPECT_EQ(v, c.read ? c.value : -99) << c.text;
    }
}

// Strict float reading takes the whole text or nothing, and gives the float nearest the decimal value.
TEST(NumberText, StrictFloat) {
    struct Case {
        const char* text;
        bool read;
        float value;
    };
    const Case cases[] = {
        {"1.8", true, 1.8f},      {" 957.8313 ", true, 957.8313f}, {"-0.5", true, -0.5f},
        {"1e3", true, 1000.0f},   {"1,8", false, 0},               {"48032l.25", false, 0},
        {"", false, 0},           {"inf", false, 0},               {"nan", false, 0},
        {"1e39", false, 0},       {"0x10", false, 0},              {"1.8 m", false, 0},
    };
    for (const Case& c : cases) {
        float v = -99;
        EXPECT_EQ(ParseFloat(c.text, v), c.read) << c.text;
        if (c.read) EXPECT_EQ(v, c.value) << c.text;
    }
}

// Heights are written with just enough digits to come back exactly: "%.8g" wherever it does (so older
// files are written byte for byte as before), "%.9g" where it does not (1000 to 1024 m, for example).
TEST(NumberText, FloatTextComesBackExactly) {
    EXPECT_EQ(FloatRoundTripText(1.8f), "1.8");
    EXPECT_EQ(FloatRoundTripText(957.8313f), "957.8313");
    EXPECT_EQ(FloatRoundTripText(1012.300537109375f), "1012.30054");
    for (float v : {0.001f, 1.0f, 99.9f, 950.0f, 1000.0f, 1017.0f, 4800.0f, -12.0f}) {
        for (int step = 0; step < 20000; ++step, v = std::nextafter(v, 1e9f)) {
            const std::string text = FloatRoundTripText(v);
            float back = 0;
            ASSERT_TRUE(ParseFloat(text, back)) << text;
            ASSERT_EQ(back, v) << text;
            const std::string eight = FormatC("%.8g", double(v));
            float eightBack = 0;
            ParseFloat(eight, eightBack);
            if (eightBack == v) ASSERT_EQ(text, eight);
        }
    }
}
