// The one ZIP layer of workbooks and project files: members are listed without inflating any of them, all
// reads of an archive share one inflate limit that is checked before a byte is inflated, members that lie
// about their size or CRC are refused, and a member copied packed into a new archive arrives byte for byte.
#include "TempFolder.h"
#include "ZipArchive.h"
#include "ZipBuilder.h"
#include <gtest/gtest.h>

namespace {

constexpr unsigned long long kMB = 1ull << 20;

} // namespace

TEST(ZipArchive, ListsWithoutInflatingAndSharesOneLimitAcrossReads) {
    testsupport::TempFolder dir("zip_limit");
    const std::string path = dir.Path("a.zip");
    const std::string text(600 * 1024, 'x');
    testsupport::WriteZipFile(path, {testsupport::Deflated("one.txt", text), testsupport::Deflated("two.txt", text),
                                     testsupport::Zeros("huge.bin", 400u << 20)});
    ZipArchive zip;
    std::string error, bytes;
    ASSERT_TRUE(zip.Open(path, error)) << error;
    ASSERT_EQ(zip.Members().size(), 3u);
    EXPECT_EQ(zip.Find("huge.bin")->size, 400ull << 20);
    EXPECT_EQ(zip.Inflated(), 0u);

    zip.SetInflateLimit(kMB);
    ASSERT_TRUE(zip.Read("one.txt", bytes, error)) << error;
    EXPECT_EQ(bytes, text);
    // The second member alone would fit; together with the first it passes the limit: refused before a
    // byte of it is inflated.
    EXPECT_FALSE(zip.Read("two.txt", bytes, error));
    EXPECT_NE(error.find("\"two.txt\" çok büyük"), std::string::npos) << error;
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(zip.Inflated(), text.size());
    EXPECT_FALSE(zip.Read("huge.bin", bytes, error));
    EXPECT_EQ(zip.Inflated(), text.size());
    EXPECT_FALSE(zip.Read("missing.txt", bytes, error));
    EXPECT_EQ(error, "\"missing.txt\" arşivde yok");

    // Streamed, the same member inflates until the limit is reached, and no further.
    size_t streamed = 0;
    EXPECT_FALSE(zip.Stream("huge.bin", [&](std::string_view piece) {
        streamed += piece.size();
        return true;
    }, error));
    EXPECT_NE(error.find("\"huge.bin\" çok büyük"), std::string::npos) << error;
    EXPECT_LE(zip.Inflated(), kMB + 64 * 1024);
    EXPECT_LE(streamed, kMB);

    // A sink that has enough stops the reading; that is not reported as a fault of the archive.
    ZipArchive again;
    ASSERT_TRUE(again.Open(path, error)) << error;
    error.clear();
    size_t seen = 0;
    EXPECT_FALSE(again.Stream("huge.bin", [&](std::string_view piece) {
        seen += piece.size();
        return seen < kMB;
    }, error));
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_LT(again.Inflated(), 2 * kMB);
}

TEST(ZipArchive, RefusesArchivesAndMembersThatLie) {
    testsupport::TempFolder dir("zip_lies");
    const std::string data(100000, 'y');
    testsupport::PackedPart longer = testsupport::Deflated("m", data);
    longer.size = 1000;  // declares less than it holds
    testsupport::PackedPart shorter = testsupport::Deflated("m", data);
    shorter.size = 200000;  // declares more than it holds
    testsupport::PackedPart badCrc = testsupport::Deflated("m", data);
    badCrc.crc ^= 1;
    testsupport::PackedPart method = testsupport::Deflated("m", data);
    method.method = 12;
    struct Case {
        const char* what;
        std::vector<testsupport::PackedPart> parts;
        bool opens;
        const char* fragment;
    };
    const Case cases[] = {
        {"longer than declared", {longer}, true, "CRC"},
        {"shorter than declared", {shorter}, true, "\"m\" eksik"},
        {"wrong CRC", {badCrc}, true, "CRC tutmuyor"},
        {"unknown method", {method}, true, "desteklenmeyen bir yöntemle sıkıştırılmış (12)"},
        {"one name twice", {testsupport::Deflated("m", "a"), testsupport::Deflated("m", "b")}, false,
         "aynı adı taşıyan iki öğe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path("case.zip");
        testsupport::WriteZipFile(path, c.parts);
        ZipArchive zip;
        std::string error, bytes;
        const bool opened = zip.Open(path, error);
        ASSERT_EQ(opened, c.opens) << error;
        if (opened) {
            EXPECT_FALSE(zip.Read("m", bytes, error));
            EXPECT_TRUE(bytes.empty());
        }
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    ZipArchive zip;
    std::string error;
    EXPECT_FALSE(zip.Open(dir.File("text.zip", "not an archive"), error));
    EXPECT_EQ(error, "dosya bir ZIP arşivi değil ya da okunamıyor");
}

// What the workbook writer does with a template's unused parts: their packed bytes go into the new
// archive unchanged, beside members written from bytes and from a producer.
TEST(ZipArchive, PackedMembersAreCopiedUnchanged) {
    testsupport::TempFolder dir("zip_copy");
    const std::string source = dir.Path("source.zip");
    const std::string stored(5000, 's');
    testsupport::PackedPart plain;
    plain.name = "stored.txt";
    plain.packed = stored;
    plain.size = uint32_t(stored.size());
    plain.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(stored.data()), uInt(stored.size())));
    plain.method = 0;
    testsupport::WriteZipFile(source, {testsupport::Zeros("zeros.bin", 64u << 20), plain});

    ZipArchive in;
    std::string error, zeros, kept;
    ASSERT_TRUE(in.Open(source, error)) << error;
    ASSERT_TRUE(in.ReadPacked("zeros.bin", zeros, error) && in.ReadPacked("stored.txt", kept, error)) << error;
    EXPECT_EQ(in.Inflated(), 0u);
    std::vector<ZipEntry> entries(4);
    entries[0].name = "zeros.bin";
    entries[0].packedFrom = in.Find("zeros.bin");
    entries[0].packed = zeros;
    entries[1].name = "stored.txt";
    entries[1].packedFrom = in.Find("stored.txt");
    entries[1].packed = kept;
    entries[2].name = "bytes.txt";
    entries[2].bytes = "şğü";
    entries[3].name = "made.txt";
    entries[3].produce = [](const ZipSink& write, std::string&) { return write("par") && write("ça"); };
    const std::string copy = dir.Path("copy.zip");
    ASSERT_TRUE(WriteZip(copy, entries, error)) << error;

    ZipArchive out;
    std::string bytes;
    ASSERT_TRUE(out.Open(copy, error)) << error;
    EXPECT_EQ(out.Find("zeros.bin")->method, 8);
    EXPECT_EQ(out.Find("stored.txt")->method, 0);
    ASSERT_TRUE(out.Read("zeros.bin", bytes, error)) << error;
    EXPECT_EQ(bytes, std::string(64u << 20, '\0'));
    ASSERT_TRUE(out.Read("stored.txt", bytes, error)) << error;
    EXPECT_EQ(bytes, stored);
    ASSERT_TRUE(out.Read("bytes.txt", bytes, error)) << error;
    EXPECT_EQ(bytes, "şğü");
    ASSERT_TRUE(out.Read("made.txt", bytes, error)) << error;
    EXPECT_EQ(bytes, "parça");

    // A producer that fails fails the archive with its reason.
    entries.resize(1);
    entries[0] = ZipEntry{};
    entries[0].name = "bad.txt";
    entries[0].produce = [](const ZipSink&, std::string& reason) {
        reason = "kaynak okunamadı";
        return false;
    };
    EXPECT_FALSE(WriteZip(dir.Path("bad.zip"), entries, error));
    EXPECT_EQ(error, "kaynak okunamadı");
}
