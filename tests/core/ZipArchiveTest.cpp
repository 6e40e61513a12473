// The one ZIP layer of workbooks and project files: members are listed without inflating any of them, all
// reads of an archive share one inflate limit that is checked before a byte is inflated, members that lie
// about their size or CRC are refused, and a member copied packed into a new archive arrives byte for byte.
// Archives that other tools write read the same: with ZIP64 sizes and offsets, with an archive comment of
// any length, and with bytes before the archive; crafted end records and ZIP64 values are refused with
// their reason.
#include "TempFolder.h"
#include "ZipArchive.h"
#include "ZipBuilder.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace {

constexpr unsigned long long kMB = 1ull << 20;
const std::string kFixtures = VEMIRA_TEST_FIXTURES;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a reader of the project file gets from the archive at path: the bytes of its one member "vmracab",
// read whole and extracted to a file, or the reason it is refused (the same both ways).
std::string ProjectMember(const std::string& path, std::string& error) {
    std::string bytes;
    const bool read = ReadSingleMemberZip(path, "vmracab", 1 << 20, bytes, error);
    const std::string out = path + ".out";
    std::string extractError;
    const bool extracted = ExtractSingleMemberZip(path, "vmracab", 1 << 20, out, extractError);
    EXPECT_EQ(read, extracted);
    EXPECT_EQ(error, read ? std::string() : extractError);
    if (extracted) EXPECT_TRUE(ReadAll(out) == bytes);
    std::filesystem::remove(out);
    return bytes;
}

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

// A saved project, zipped again as other tools do: with ZIP64 sizes and offsets, or with a long archive
// comment (past the 65,513 bytes minizip looks behind on its own); the forms written here and the files
// Info-ZIP's `zip -fz` and Python's zipfile (a comment of 65,535 bytes) wrote give back the member's bytes.
TEST(ZipArchive, ProjectsZippedAgainByOtherToolsGiveBackTheirMember) {
    testsupport::TempFolder dir("zip_rezipped");
    std::string error;
    const std::string container = ProjectMember(kFixtures + "/project/stored-format.vemira", error);
    ASSERT_FALSE(container.empty()) << error;
    const std::string saved = dir.File("container", container);
    ASSERT_TRUE(WriteSingleMemberZip(dir.Path("saved.vemira"), "vmracab", saved, error)) << error;
    const std::string member = ProjectMember(dir.Path("saved.vemira"), error);
    ASSERT_EQ(member, container) << error;

    testsupport::ZipForm zip64, comment;
    zip64.zip64 = true;
    comment.comment.assign(65520, 'k');
    const std::vector<testsupport::PackedPart> parts = {testsupport::Deflated("vmracab", member)};
    for (const auto& [what, form] : {std::pair{"zip64", zip64}, std::pair{"comment", comment}}) {
        SCOPED_TRACE(what);
        const std::string path = dir.File(std::string(what) + ".vemira", testsupport::BuildZip(parts, form).bytes);
        EXPECT_TRUE(ProjectMember(path, error) == member) << error;
        ZipArchive zip;
        ASSERT_TRUE(zip.Open(path, error)) << error;
        EXPECT_EQ(zip.Members().at(0).size, member.size());
        EXPECT_EQ(zip.Members().at(0).packedSize, parts[0].packed.size());
    }

    const std::string byInfoZip = ProjectMember(kFixtures + "/project/rezipped-zip64.vemira", error);
    EXPECT_EQ(error, "");
    const std::string byPython = ProjectMember(kFixtures + "/project/rezipped-long-comment.vemira", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(byInfoZip.size(), 8152u);
    EXPECT_TRUE(byInfoZip == byPython);
    EXPECT_EQ(byInfoZip.compare(0, 28, "Vemira Geoveran Project File"), 0);
}

// The end record is found behind a comment of any length it can state, in both forms; bytes after the
// comment, a comment length that runs past the end, and a comment longer than a record can state leave no
// end record where one is looked for.
TEST(ZipArchive, TheEndRecordIsFoundBehindACommentOfAnyLength) {
    testsupport::TempFolder dir("zip_comment");
    const std::string data(3000, 'c');
    const std::vector<testsupport::PackedPart> parts = {testsupport::Deflated("vmracab", data)};
    std::string error;
    for (const bool zip64 : {false, true}) {
        for (const size_t length : {0, 65513, 65514, 65535}) {
            SCOPED_TRACE((zip64 ? "zip64, comment of " : "comment of ") + std::to_string(length));
            testsupport::ZipForm form;
            form.zip64 = zip64;
            form.comment.assign(length, 'k');
            const std::string path = dir.File("c.vemira", testsupport::BuildZip(parts, form).bytes);
            EXPECT_TRUE(ProjectMember(path, error) == data) << error;
        }
    }
    testsupport::ZipForm form;
    form.comment.assign(100, 'k');
    const testsupport::ZipLayout good = testsupport::BuildZip(parts, form);
    const std::string misplaced = "ZIP arşivinin son kaydı yerinde değil (açıklamasının uzunluğu dosyanın sonunu tutmuyor)";
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    std::string longer = good.bytes;
    testsupport::PutLE(longer, good.end + 20, 101, 2);
    std::string shorter = good.bytes;
    testsupport::PutLE(shorter, good.end + 20, 99, 2);
    std::string tooLong = good.bytes.substr(0, good.end + 22) + std::string(65536, 'k');
    testsupport::PutLE(tooLong, good.end + 20, 0xFFFF, 2);
    // Bytes behind the comment (a copy or a download added them) are passed over, as other readers do.
    for (const std::string& trailing : {good.bytes + "x", shorter, good.bytes + std::string(60000, '\0')}) {
        const std::string path = dir.File("trailing.vemira", trailing);
        EXPECT_TRUE(ProjectMember(path, error) == data) << error;
    }
    const Case cases[] = {
        {"a length past the end", longer, misplaced},
        {"a comment of 65,536 bytes", tooLong, "dosya bir ZIP arşivi değil ya da okunamıyor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("bad.vemira", c.bytes);
        EXPECT_EQ(ProjectMember(path, error), "");
        EXPECT_EQ(error, c.error);
        ZipArchive zip;
        EXPECT_FALSE(zip.Open(path, error));
        EXPECT_EQ(error, c.error);
    }
}

// Bytes put before an archive (a program it was appended to) are passed over, as other readers take them, in
// either form: every offset the archive states is that far off, and a ZIP64 end record lies right before its
// locator, not where the locator says. A ZIP64 end record that cannot be the one the locator means, bytes
// before the archive or not, is still refused.
TEST(ZipArchive, BytesBeforeTheArchiveArePassedOver) {
    testsupport::TempFolder dir("zip_front");
    const std::string data(3000, 'f');
    const std::vector<testsupport::PackedPart> parts = {testsupport::Deflated("vmracab", data)};
    testsupport::ZipForm plain, zip64, commented;
    zip64.zip64 = commented.zip64 = true;
    commented.comment.assign(1000, 'k');
    std::string error;
    const std::string infoZip = kFixtures + "/project/rezipped-zip64.vemira";
    const std::string infoZipMember = ProjectMember(infoZip, error);
    ASSERT_EQ(infoZipMember.size(), 8152u) << error;
    struct Form {
        const char* what;
        std::string bytes;
        const std::string& member;
    };
    const Form forms[] = {
        {"plain", testsupport::BuildZip(parts, plain).bytes, data},
        {"zip64", testsupport::BuildZip(parts, zip64).bytes, data},
        {"zip64 with a comment", testsupport::BuildZip(parts, commented).bytes, data},
        {"zip64 by Info-ZIP", ReadAll(infoZip), infoZipMember},
    };
    for (const Form& f : forms) {
        for (const size_t front : {0, 1, 100, 70000}) {
            SCOPED_TRACE(std::string(f.what) + ", " + std::to_string(front) + " bytes before the archive");
            const std::string path = dir.File("front.zip", std::string(front, 'p') + f.bytes);
            EXPECT_TRUE(ProjectMember(path, error) == f.member) << error;
            ZipArchive zip;
            ASSERT_TRUE(zip.Open(path, error)) << error;
            ASSERT_EQ(zip.Members().size(), 1u);
            EXPECT_EQ(zip.Members()[0].size, f.member.size());
            std::string packed;
            ASSERT_TRUE(zip.ReadPacked("vmracab", packed, error)) << error;
            EXPECT_EQ(packed.size(), zip.Members()[0].packedSize);
        }
    }

    const testsupport::ZipLayout z = testsupport::BuildZip(parts, zip64);
    const std::string elsewhere = "ZIP arşivinin ZIP64 son kaydı gösterildiği yerde değil";
    struct Case {
        const char* what;
        size_t at;
        uint64_t value;
        size_t size;
        bool unshifted;  // refused so without bytes before the archive too (else for another reason)
    };
    const Case cases[] = {
        {"a record of another length", z.record + 4, 52, 8, true},
        {"a locator a byte before the record", z.locator + 8, z.record - 1, 8, true},
        {"a locator past the end", z.locator + 8, z.bytes.size() + 200, 8, true},
        {"a directory that ends a byte before the record", z.record + 40, z.record - z.central[0] - 1, 8, false},
        {"a directory that starts a byte later", z.record + 48, z.central[0] + 1, 8, false},
    };
    for (const Case& c : cases) {
        for (const size_t front : {0, 100}) {
            if (front == 0 && !c.unshifted) continue;
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(front) + " bytes before the archive");
            std::string crafted = z.bytes;
            testsupport::PutLE(crafted, c.at, c.value, c.size);
            ZipArchive zip;
            EXPECT_FALSE(zip.Open(dir.File("crafted.zip", std::string(front, 'p') + crafted), error));
            EXPECT_EQ(error, elsewhere);
        }
    }
}

// ZIP64 records and fields that cannot be right are refused with their reason, when the archive is opened
// or when the member is read; an archive is never read from where a crafted offset points outside it.
TEST(ZipArchive, CraftedZip64ValuesAreRefused) {
    testsupport::TempFolder dir("zip_zip64");
    const std::string data(100000, 'y');
    testsupport::ZipForm form;
    form.zip64 = true;
    const std::string stored(70000, 's');
    const testsupport::ZipLayout z =
        testsupport::BuildZip({testsupport::Deflated("m", data), testsupport::Stored("s", stored)}, form);
    std::string error, bytes;
    {
        ZipArchive zip;
        ASSERT_TRUE(zip.Open(dir.File("sound.zip", z.bytes), error)) << error;
        ASSERT_TRUE(zip.Read("m", bytes, error)) << error;
        EXPECT_TRUE(bytes == data);
        ASSERT_TRUE(zip.Read("s", bytes, error)) << error;
        EXPECT_TRUE(bytes == stored);
    }
    // The ZIP64 values in the extra fields of the first member, behind its name "m".
    const size_t local = z.local[0] + 30 + 1 + 4, central = z.central[0] + 46 + 1 + 4;
    const uint64_t past = z.bytes.size() + 100;
    const std::string elsewhere = "ZIP arşivinin ZIP64 son kaydı gösterildiği yerde değil";
    const std::string disagrees = "\"m\" bozuk (yerel başlığındaki boyutlar merkez dizinindekileri tutmuyor)";
    const std::string outside = "\"m\" bozuk (arşivdeki yeri tutmuyor)";
    struct Case {
        const char* what;
        size_t at;
        uint64_t value;
        size_t size;
        std::string open;  // the reason the archive is refused; empty when it opens
        std::string read;  // the reason reading its member is refused, when it opens
    };
    const Case cases[] = {
        {"locator past the end", z.locator + 8, past, 8, elsewhere, ""},
        {"locator at the start", z.locator + 8, 0, 8, elsewhere, ""},
        {"locator a byte off", z.locator + 8, z.record + 1, 8, elsewhere, ""},
        {"locator at the end record", z.locator + 8, z.end, 8, elsewhere, ""},
        {"record of another length", z.record + 4, 52, 8, elsewhere, ""},
        {"two disks", z.locator + 16, 2, 4, "ZIP arşivi birden çok parçaya bölünmüş; okunamıyor", ""},
        {"directory past the end", z.record + 48, past, 8,
         "ZIP arşivinin son kaydı bozuk (merkez dizini son kayıttan önce bitmiyor)", ""},
        {"directory as long as the file", z.record + 40, z.bytes.size(), 8,
         "ZIP arşivinin son kaydı bozuk (merkez dizini son kayıttan önce bitmiyor)", ""},
        {"counts the end record does not state", z.end + 10, 3, 2, "ZIP arşivinin ZIP64 son kaydı son kayıtla tutmuyor",
         ""},
        {"counts of the disk and the archive differ", z.record + 32, 1ull << 40, 8,
         "ZIP arşivi birden çok parçaya bölünmüş; okunamıyor", ""},
        {"no room for the entry's offset", central - 2, 16, 2,
         "ZIP arşivinin içindekiler okunamıyor (\"m\": ZIP64 alanı eksik)", ""},
        {"central size larger", central, data.size() + 1, 8, "", disagrees},
        {"central packed size smaller", central + 8, 10, 8, "", disagrees},
        {"local size smaller", local, 10, 8, "", disagrees},
        {"local packed size larger", local + 8, 1ull << 40, 8, "", disagrees},
        {"local ZIP64 field gone", local - 4, 0x5455, 2, "", "\"m\" bozuk (yerel başlığında ZIP64 alanı eksik)"},
        {"packed bytes past the directory", central + 8, past, 8, "", outside},
        {"local header past the end", central + 16, past, 8, "", outside},
        {"local header at 4 GiB", central + 16, 1ull << 32, 8, "", outside},
        {"local header on the directory", central + 16, z.central[0], 8, "", outside},
        {"local header of the other member", central + 16, z.local[1], 8, "", disagrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string crafted = z.bytes;
        testsupport::PutLE(crafted, c.at, c.value, c.size);
        const std::string path = dir.File("crafted.zip", crafted);
        ZipArchive zip;
        error.clear();
        ASSERT_EQ(zip.Open(path, error), c.open.empty()) << error;
        if (c.open.empty()) {
            EXPECT_FALSE(zip.Read("m", bytes, error));
            EXPECT_EQ(error, c.read);
            EXPECT_FALSE(zip.ReadPacked("m", bytes, error));
            EXPECT_EQ(error, c.read);
        } else {
            EXPECT_EQ(error, c.open);
        }
    }
    // The count of the ZIP64 end record is checked before any member is listed, as the end record's is.
    std::string many = z.bytes;
    testsupport::PutLE(many, z.record + 24, 1ull << 40, 8);
    testsupport::PutLE(many, z.record + 32, 1ull << 40, 8);
    ZipArchive zip;
    EXPECT_FALSE(zip.Open(dir.File("many.zip", many), error));
    EXPECT_EQ(error, "arşivde çok fazla öğe var (1099511627776; en çok 100000)");
    EXPECT_EQ(zip.DeclaredMembers(), 1ull << 40);
}

// A member whose ZIP64 sizes pass 4 GiB lists with them and is refused when read: a project by its size,
// against the limit, before anything is inflated; any reader by that size, which minizip cannot read.
TEST(ZipArchive, MembersPastFourGibibytesListWithTheirSizesAndAreRefused) {
    testsupport::TempFolder dir("zip_huge");
    testsupport::ZipForm form;
    form.zip64 = true;
    testsupport::ZipLayout z = testsupport::BuildZip({testsupport::Deflated("vmracab", "k")}, form);
    const uint64_t huge = 5ull << 30;
    testsupport::PutLE(z.bytes, z.local[0] + 30 + 7 + 4, huge, 8);
    testsupport::PutLE(z.bytes, z.central[0] + 46 + 7 + 4, huge, 8);
    const std::string path = dir.File("huge.vemira", z.bytes);
    std::string error, bytes;
    ZipArchive zip;
    ASSERT_TRUE(zip.Open(path, error)) << error;
    EXPECT_EQ(zip.Members().at(0).size, huge);
    EXPECT_FALSE(zip.Read("vmracab", bytes, error));
    EXPECT_EQ(error, "\"vmracab\" okunamıyor (4 GiB'yi aşan öğeler desteklenmiyor)");
    EXPECT_EQ(zip.Inflated(), 0u);
    EXPECT_EQ(ProjectMember(path, error), "");
    EXPECT_EQ(error, "\"vmracab\" çok büyük (5368709120 bayt; en çok 1048576)");
}
