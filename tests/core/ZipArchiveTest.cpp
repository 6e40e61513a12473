// The one ZIP layer of workbooks and project files: members are listed without inflating any of them, all
// reads of an archive share one inflate limit that is checked before a byte is inflated, members that lie
// about their size or CRC are refused, and a member copied packed into a new archive arrives byte for byte.
#include "TempFolder.h"
#include "ZipArchive.h"
#include "ZipBuilder.h"
#include <filesystem>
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
    const testsupport::PackedPart plain = testsupport::Stored("stored.txt", stored);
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

// The member count the end record declares is checked before any member is listed: an archive whose end
// record says more than its central directory holds shows it, as the listing would fail on the missing
// entries while the count is refused with the number the end record gives.
TEST(ZipArchive, TheDeclaredCountIsCheckedBeforeAnyMemberIsListed) {
    testsupport::TempFolder dir("zip_count");
    const testsupport::PackedPart container = testsupport::Stored("vmracab", std::string(300, 'k'));
    std::vector<testsupport::PackedPart> many;
    for (int i = 0; i < 10000; ++i) many.push_back(testsupport::Stored("m" + std::to_string(i), ""));
    const std::string notOne = " öğe var; bir proje dosyasında yalnız \"vmracab\" bulunur";
    const std::string unreadable = "ZIP arşivinin içindekiler okunamıyor";
    struct Case {
        const char* what;
        std::vector<testsupport::PackedPart> parts;
        int declared;
        std::string listed;   // what a reader of any number of members gets: empty when it lists them all
        std::string project;  // what a reader of one member gets
    };
    const Case cases[] = {
        {"one member, three declared", {container}, 3, unreadable, "arşivde 3" + notOne},
        {"more declared than its size could hold", {container}, 60000, unreadable, "arşivde 60000" + notOne},
        {"ten thousand members", many, -1, "", "arşivde 10000" + notOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Path("a.zip");
        testsupport::WriteZipFile(path, c.parts, c.declared);
        ZipArchive zip;
        std::string error;
        EXPECT_EQ(zip.Open(path, error), c.listed.empty()) << error;
        if (c.listed.empty()) EXPECT_EQ(zip.Members().size(), c.parts.size());
        else EXPECT_EQ(error, c.listed);

        std::string bytes = "left over";
        EXPECT_FALSE(ReadSingleMemberZip(path, "vmracab", 1 << 20, bytes, error));
        EXPECT_EQ(error, c.project);
        EXPECT_TRUE(bytes.empty());
        const std::string out = dir.Path("vmracab");
        EXPECT_FALSE(ExtractSingleMemberZip(path, "vmracab", 1 << 20, out, error));
        EXPECT_EQ(error, c.project);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // A reader may ask for fewer members than the archive's limit; the count it is refused with is the
    // declared one.
    const std::string path = dir.Path("a.zip");
    testsupport::WriteZipFile(path, {container}, 3);
    ZipArchive zip;
    std::string error;
    EXPECT_FALSE(zip.Open(path, error, 2));
    EXPECT_EQ(error, "arşivde çok fazla öğe var (3; en çok 2)");
    EXPECT_EQ(zip.DeclaredMembers(), 3u);
}

// The archive is read through a window of the file: members behind long extra fields (the crafted kind,
// 65000 zero bytes in both headers) list and read back byte for byte, in any order, stored or deflated.
TEST(ZipArchive, MembersBehindLongExtraFieldsReadBackInAnyOrder) {
    testsupport::TempFolder dir("zip_window");
    std::vector<testsupport::PackedPart> parts;
    std::vector<std::string> data;
    uint32_t seed = 12345;
    for (int i = 0; i < 40; ++i) {
        std::string bytes(100000 + 997 * i, '\0');
        for (char& b : bytes) b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
        testsupport::PackedPart part = i % 2 == 0 ? testsupport::Stored("stored" + std::to_string(i), bytes)
                                                   : testsupport::Deflated("deflated" + std::to_string(i), bytes);
        part.extra.assign(65000, '\0');
        parts.push_back(part);
        data.push_back(bytes);
    }
    const std::string path = dir.Path("extra.zip");
    testsupport::WriteZipFile(path, parts);
    ZipArchive zip;
    std::string error, bytes;
    ASSERT_TRUE(zip.Open(path, error)) << error;
    ASSERT_EQ(zip.Members().size(), parts.size());
    for (size_t i = parts.size(); i-- > 0;) {
        SCOPED_TRACE(parts[i].name);
        EXPECT_EQ(zip.Members()[i].name, parts[i].name);
        ASSERT_TRUE(zip.Read(parts[i].name, bytes, error)) << error;
        EXPECT_TRUE(bytes == data[i]);
    }
    std::string packed;
    ASSERT_TRUE(zip.ReadPacked(parts[0].name, packed, error)) << error;
    EXPECT_TRUE(packed == data[0]);
    ASSERT_TRUE(zip.Read(parts[39].name, bytes, error)) << error;
    EXPECT_TRUE(bytes == data[39]);
}
