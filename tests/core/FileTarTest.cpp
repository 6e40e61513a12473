// The project container: byte layout, round trips, limits and refusal of damaged or hostile containers.
#include "CFileTar.h"
#include "TextCodec.h"
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The whole file as bytes, NULs included; an unreadable path gives an empty string because the
// stream iterators meet at once.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so rewriting a shorter body leaves no stale tail bytes behind.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Deterministic pseudo-random bytes for a seed, so reruns compare the same bodies; every byte
// value, NUL among them, can occur.
std::string Body(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Reads four bytes little-endian whatever the host order; the caller must keep at + 4 within the
// string.
int32_t Int32At(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The inverse of Int32At: the low byte goes first.
void PutInt32(std::string& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

// A fixed-width text field up to its first NUL; a field with no NUL comes back whole, since find
// gives npos.
std::string FieldAt(const std::string& bytes, size_t at, size_t size) {
    std::string f = bytes.substr(at, size);
    return f.substr(0, f.find('\0'));
}

// A container built by hand: title, count, records (offset, size, name, type, flag) and a tail.
struct RawEntry {
    // Byte position of the body counted from the start of the container, not from the end of the
    // table.
    int32_t offset;
    int32_t size;
    std::string name;
    // Written at byte 780 of the record, where the round-trip test finds the flag given to
    // AddFile.
    int32_t flag = 0;
};

// Header is a 512-byte title field plus the count at 512, 516 bytes in all; each record is 784
// bytes: offset at 0, size at 4, name at 8 (256 bytes), folder at 264 (left zero), type at 524,
// flag at 780. The count is written as given and never from records.size(), so damaged tables can
// be built; with one record the first body starts at 516 + 784 = 1300.
std::string RawContainer(int32_t count, const std::vector<RawEntry>& records, const std::string& tail) {
    std::string bytes(516, '\0');
    std::memcpy(bytes.data(), "Vemira Geoveran Project File", 28);
    PutInt32(bytes, 512, count);
    for (const RawEntry& r : records) {
        std::string rec(784, '\0');
        PutInt32(rec, 0, r.offset);
        PutInt32(rec, 4, r.size);
        // A 256-byte name fills its field with no NUL left, which the unterminated-name case
        // relies on.
        std::memcpy(rec.data() + 8, r.name.data(), std::min<size_t>(r.name.size(), 256));
        std::memcpy(rec.data() + 524, "original file", 13);
        PutInt32(rec, 780, r.flag);
        bytes += rec;
    }
    return bytes + tail;
}

class FileTarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests out of each other's
        // folders; the remove_all clears what an aborted run left.
        dir = fs::temp_directory_path() / ("filetar-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "src");
        fs::create_directories(dir / "out");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Ends in '/' because the round-trip test compares this text with the folder field stored in
    // every record.
    std::string Folder(const char* sub) const { return (dir / sub).string() + "/"; }
    // Lets the tests prove that a refused extraction wrote nothing.
    size_t FilesIn(const char* sub) const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir / sub), fs::directory_iterator()));
    }

    fs::path dir;
};

}  // namespace

TEST_F(FileTarTest, EmptyContainerIsTheHeaderAlone) {
    CFileTar tar;
    tar.SetTitle("Vemira Geoveran Project File");
    tar.m_strDefaultFolder = Folder("src");
    // With no entries the container is the 516-byte header alone.
    ASSERT_EQ(tar.Write("vmracab"), 0);
    const std::string bytes = ReadAll(dir / "src" / "vmracab");
    ASSERT_EQ(bytes.size(), 516u);
    EXPECT_EQ(FieldAt(bytes, 0, 512), "Vemira Geoveran Project File");
    EXPECT_EQ(bytes.substr(28), std::string(516 - 28, '\0'));  // zero-filled title, count 0
    EXPECT_EQ(Int32At(bytes, 512), 0);

    std::vector<TarEntry> entries;
    std::string error;
    EXPECT_TRUE(CFileTar::ReadDirectory((dir / "src" / "vmracab").string(), entries, error)) << error;
    EXPECT_TRUE(entries.empty());
    // Entries are numbered from 1, so index 1 of an empty table has no entry: the call returns 1
    // and creates no file.
    EXPECT_EQ(CFileTar::ExtractFile((dir / "src" / "vmracab").string(), 1, (dir / "out" / "x").string()), 1);
    EXPECT_EQ(FilesIn("out"), 0u);
}

// Bodies around the copy block of 8092 bytes, alone and together: layout and extraction are exact.
TEST_F(FileTarTest, RoundTripKeepsLayoutAndBodies) {
    // 8093 is one past the block and 16184 two blocks exactly; zero-length bodies sit between and
    // after others to check that they take no bytes.
    const std::vector<std::vector<size_t>> cases = {
        {0}, {8092}, {8093}, {1, 0, 8093}, {8092, 8093, 0, 16184, 5},
    };
    for (const auto& sizes : cases) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        // Each case starts from empty folders so no earlier container or extraction is counted.
        fs::remove_all(dir / "src");
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "src");
        fs::create_directories(dir / "out");

        CFileTar tar;
        tar.SetTitle("Vemira Geoveran Project File");
        tar.m_strDefaultFolder = Folder("src");
        std::vector<std::string> bodies;
        for (size_t i = 0; i < sizes.size(); ++i) {
            bodies.push_back(Body(sizes[i], unsigned(i + 1)));
            // Even indexes are .rw5 with type "original file" and flag 0, odd ones .xml with
            // "config file" and flag 1, so each field is checked with two values.
            const std::string name = "J" + std::to_string(i) + (i % 2 ? ".xml" : ".rw5");
            WriteAll(dir / "src" / name, bodies.back());
            ASSERT_EQ(tar.AddFile(name, i % 2 ? "config file" : "original file", int(i % 2)), 0);
        }
        ASSERT_EQ(tar.Count(), int(sizes.size()));
        ASSERT_EQ(tar.Write("vmracab"), 0);

        const fs::path container = dir / "src" / "vmracab";
        const std::string bytes = ReadAll(container);
        const size_t n = sizes.size();
        // Bodies are packed after the table with no padding: for {1, 0, 8093} the length is 516 +
        // 3 × 784 + 8094 = 10962.
        size_t expectedLength = 516 + 784 * n;
        for (size_t s : sizes) expectedLength += s;
        ASSERT_EQ(bytes.size(), expectedLength);
        EXPECT_EQ(Int32At(bytes, 512), int32_t(n));

        // The first body starts right after the last record; each later one follows the previous
        // body in the order the files were added.
        int32_t offset = int32_t(516 + 784 * n);
        for (size_t i = 0; i < n; ++i) {
            const size_t rec = 516 + 784 * i;
            EXPECT_EQ(Int32At(bytes, rec), offset);
            EXPECT_EQ(Int32At(bytes, rec + 4), int32_t(sizes[i]));
            EXPECT_EQ(FieldAt(bytes, rec + 8, 256), "J" + std::to_string(i) + (i % 2 ? ".xml" : ".rw5"));
            EXPECT_EQ(FieldAt(bytes, rec + 264, 260), Folder("src"));
            EXPECT_EQ(FieldAt(bytes, rec + 524, 256), i % 2 ? "config file" : "original file");
            EXPECT_EQ(Int32At(bytes, rec + 780), int32_t(i % 2));
            EXPECT_EQ(bytes.substr(size_t(offset), sizes[i]), bodies[i]);
            offset += int32_t(sizes[i]);

            const fs::path out = dir / "out" / ("e" + std::to_string(i));
            // ExtractFile takes the 1-based entry number, hence i + 1.
            ASSERT_EQ(CFileTar::ExtractFile(container.string(), int(i + 1), out.string()), 0);
            EXPECT_EQ(ReadAll(out), bodies[i]);
        }
        // One past the last entry fails and must not leave an empty output file.
        EXPECT_EQ(CFileTar::ExtractFile(container.string(), int(n + 1), (dir / "out" / "none").string()), 1);
        EXPECT_FALSE(fs::exists(dir / "out" / "none"));
    }
}

TEST_F(FileTarTest, TurkishNamesAreStoredInCodePage1254) {
    const std::string name = "İşçi Ğüzel.rw5";
    WriteAll(dir / "src" / name, "abc");
    CFileTar tar;
    tar.m_strDefaultFolder = Folder("src");
    ASSERT_EQ(tar.AddFile(name, "original file", 0), 0);
    ASSERT_EQ(tar.Write("vmracab"), 0);
    const std::string bytes = ReadAll(dir / "src" / "vmracab");
    // The stored name is compared both with EncodeCp1254 and with fixed bytes, so a change in the
    // codec cannot pass unnoticed.
    EXPECT_EQ(FieldAt(bytes, 516 + 8, 256), EncodeCp1254(name));
    EXPECT_EQ(FieldAt(bytes, 516 + 8, 256), "\xDD\xFE\xE7i \xD0\xFCzel.rw5");

    std::vector<TarEntry> entries;
    std::string error;
    ASSERT_TRUE(CFileTar::ReadDirectory((dir / "src" / "vmracab").string(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    // Reading decodes the code-page bytes back to the same UTF-8 name.
    EXPECT_EQ(entries[0].Name(), name);
    EXPECT_EQ(entries[0].Type(), "original file");
}

TEST_F(FileTarTest, AddFileRefusesUnsafeNamesAndUnreadableFiles) {
    WriteAll(dir / "src" / "ok.rw5", "x");
    WriteAll(dir / "x", "outside");
    fs::create_directories(dir / "src" / "sub");
    CFileTar tar;
    tar.m_strDefaultFolder = Folder("src");
    // Covers empty and dot names, separators of either kind, a drive prefix, a missing file, a
    // folder, a character outside the code page and a control character.
    for (const char* bad : {"", ".", "..", "../x", "sub/ok.rw5", "a\\b", "C:ok.rw5", "missing.rw5", "sub",
                            "\xD1\x88.rw5" /* Cyrillic, not in code page 1254 */, "tab\tname"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(tar.AddFile(bad, "original file", 0), 1);
    }
    EXPECT_EQ(tar.AddFile("ok.rw5", std::string(256, 't'), 0), 1);  // type longer than its field
    EXPECT_EQ(tar.AddFile(std::string(256, 'n'), "t", 0), 1);        // name longer than its field
    // No refused call may leave a partial entry in the table.
    EXPECT_EQ(tar.Count(), 0);
    EXPECT_EQ(tar.AddFile("ok.rw5", "original file", 0), 0);
    EXPECT_EQ(tar.Count(), 1);
}

TEST_F(FileTarTest, TableHoldsAtMost1024Entries) {
    WriteAll(dir / "src" / "a", "12345");
    CFileTar tar;
    tar.m_strDefaultFolder = Folder("src");
    // The flag records the index so that the entry kept last can be identified.
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(tar.AddFile("a", "t", i), 0);
    EXPECT_EQ(tar.AddFile("a", "t", 9999), 1);
    ASSERT_EQ(tar.Count(), 1024);
    // Entry is 1-based; flag 1023 shows the refused 1025th add did not replace the last entry.
    EXPECT_EQ(tar.Entry(1024).m_nFlag, 1023);
    ASSERT_EQ(tar.Write("vmracab"), 0);
    // 1024 records and 1024 five-byte bodies: 516 + 1024 × 789 = 808452 bytes.
    EXPECT_EQ(fs::file_size(dir / "src" / "vmracab"), 516u + 1024u * (784u + 5u));
}

TEST_F(FileTarTest, SameNameTwiceLeavesTheLaterBytes) {
    fs::create_directories(dir / "src2");
    WriteAll(dir / "src" / "J.rw5", "first");
    CFileTar tar;
    tar.m_strDefaultFolder = Folder("src");
    ASSERT_EQ(tar.AddFile("J.rw5", "original file", 0), 0);
    // A repeated name is stored again as a second entry rather than merged with the first.
    ASSERT_EQ(tar.AddFile("J.rw5", "original file", 0), 0);
    ASSERT_EQ(tar.Write("vmracab"), 0);
    const std::string container = (dir / "src" / "vmracab").string();
    // Replace the second body by hand so that the two entries differ.
    std::string bytes = ReadAll(container);
    // Both bodies are "first", so the container ends with them back to back; overwriting the last
    // five bytes changes only the second body.
    ASSERT_EQ(bytes.substr(bytes.size() - 10), "firstfirst");
    bytes.replace(bytes.size() - 5, 5, "later");
    WriteAll(container, bytes);
    std::vector<TarEntry> entries;
    std::string error;
    ASSERT_TRUE(CFileTar::ReadDirectory(container, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    for (int i = 1; i <= 2; ++i)
        ASSERT_EQ(CFileTar::ExtractFile(container, i, (dir / "out" / entries[i - 1].Name()).string()), 0);
    EXPECT_EQ(ReadAll(dir / "out" / "J.rw5"), "later");
}

// A listed file that vanished or changed its size would shift every later body: the write fails and
// leaves no container behind.
TEST_F(FileTarTest, WriteFailsWhenAListedFileChanged) {
    // Change 0 removes a file, 1 shortens the first, 2 lengthens the second from 7 to 13 bytes
    // after it was listed.
    for (int change = 0; change < 3; ++change) {
        SCOPED_TRACE(change);
        WriteAll(dir / "src" / "a.rw5", "abcdef");
        WriteAll(dir / "src" / "b.xml", "<Root/>");
        CFileTar tar;
        tar.m_strDefaultFolder = Folder("src");
        ASSERT_EQ(tar.AddFile("a.rw5", "original file", 0), 0);
        ASSERT_EQ(tar.AddFile("b.xml", "config file", 1), 0);
        if (change == 0) fs::remove(dir / "src" / "a.rw5");
        if (change == 1) WriteAll(dir / "src" / "a.rw5", "abc");
        if (change == 2) WriteAll(dir / "src" / "b.xml", "<Root></Root>");
        // The second argument writes the container into another folder, where the test then checks
        // that nothing was left.
        EXPECT_EQ(tar.Write("vmracab", Folder("out").c_str()), 1);
        EXPECT_FALSE(fs::exists(dir / "out" / "vmracab"));
    }
    CFileTar tar;
    // A target folder that does not exist also fails, here with an empty table.
    EXPECT_EQ(tar.Write("vmracab", (dir / "no" / "such" / "folder").c_str()), 1);
}

// Damaged and hostile containers are refused as a whole; nothing is extracted from them.
TEST_F(FileTarTest, DamagedContainersAreRefused) {
    // Where the single body starts in a container with one record.
    const int32_t start1 = 516 + 784;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one rule: header length, count range, table length, name safety, or a body
    // lying outside the file (offset in the header, past the end, negative size, or offset plus
    // size beyond the int32 range).
    const std::vector<Case> cases = {
        {"short header", std::string(100, '\0')},
        {"negative count", RawContainer(-1, {}, "")},
        {"count above 1024", RawContainer(1025, {}, std::string(1025 * 784, '\0'))},
        {"huge count", RawContainer(0x7FFFFFFF, {}, "")},
        {"records cut off", RawContainer(2, {{516 + 2 * 784, 1, "a.rw5"}}, "")},
        {"parent name", RawContainer(1, {{start1, 1, ".."}}, "x")},
        {"dot name", RawContainer(1, {{start1, 1, "."}}, "x")},
        {"empty name", RawContainer(1, {{start1, 1, ""}}, "x")},
        {"path name", RawContainer(1, {{start1, 1, "../x"}}, "x")},
        {"absolute name", RawContainer(1, {{start1, 1, "/tmp/x"}}, "x")},
        {"backslash name", RawContainer(1, {{start1, 1, "..\\x"}}, "x")},
        {"drive name", RawContainer(1, {{start1, 1, "C:x"}}, "x")},
        {"unterminated name", RawContainer(1, {{start1, 1, std::string(256, 'a')}}, "x")},
        {"second entry bad", RawContainer(2, {{516 + 2 * 784, 1, "a.rw5"}, {516 + 2 * 784 + 1, 1, "../b"}}, "xy")},
        {"truncated body", RawContainer(1, {{start1, 10, "a.rw5"}}, "12345")},
        {"offset past end", RawContainer(1, {{start1 + 100, 1, "a.rw5"}}, "x")},
        {"negative size", RawContainer(1, {{start1, -5, "a.rw5"}}, "x")},
        {"offset in the table", RawContainer(1, {{100, 10, "a.rw5"}}, "x")},
        {"size overflows", RawContainer(1, {{start1, 0x7FFFFFFF, "a.rw5"}}, "x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path container = dir / "src" / "bad";
        WriteAll(container, c.bytes);
        std::vector<TarEntry> entries;
        std::string error;
        EXPECT_FALSE(CFileTar::ReadDirectory(container.string(), entries, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(entries.empty());
        // The same container held in memory is refused with the same message.
        std::string inMemory;
        // The output vector is pre-filled so the test proves that a refusal clears it.
        entries.resize(1);
        EXPECT_FALSE(CFileTar::ReadDirectoryFromBytes(c.bytes, entries, inMemory));
        // The file reader and the in-memory reader must give the identical message.
        EXPECT_EQ(inMemory, error);
        EXPECT_TRUE(entries.empty());
        // Index 2 is tried too, so a valid first record in a refused container yields nothing.
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(CFileTar::ExtractFile(container.string(), i, (dir / "out" / "x").string()), 1);
        EXPECT_EQ(FilesIn("out"), 0u);
    }
    // A "../x" name taken relative to the out folder would land at dir/x.
    EXPECT_FALSE(fs::exists(dir / "x"));
    std::vector<TarEntry> entries;
    std::string error;
    // A container that does not exist is refused like a damaged one.
    EXPECT_FALSE(CFileTar::ReadDirectory((dir / "src" / "missing").string(), entries, error));
}

// A well-formed container written by hand with a gap and an unusual order is still read as it says.
TEST_F(FileTarTest, ReaderFollowsTheRecordedOffsets) {
    // Two records make the first body start at 516 + 2 × 784 = 2084.
    const int32_t start = 516 + 2 * 784;
    const std::string bytes =
        RawContainer(2, {{start + 4, 3, "b.xml", 1}, {start, 4, "a.rw5", 0}}, "AAAABBB");
    const fs::path container = dir / "src" / "vmracab";
    WriteAll(container, bytes);
    std::vector<TarEntry> entries;
    std::string error;
    ASSERT_TRUE(CFileTar::ReadDirectory(container.string(), entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name(), "b.xml");
    EXPECT_EQ(entries[0].m_nFlag, 1);
    ASSERT_EQ(CFileTar::ExtractFile(container.string(), 1, (dir / "out" / "b.xml").string()), 0);
    ASSERT_EQ(CFileTar::ExtractFile(container.string(), 2, (dir / "out" / "a.rw5").string()), 0);
    EXPECT_EQ(ReadAll(dir / "out" / "b.xml"), "BBB");
    EXPECT_EQ(ReadAll(dir / "out" / "a.rw5"), "AAAA");

    // Read from memory, the same records give the same bodies.
    std::vector<TarEntry> inMemory;
    ASSERT_TRUE(CFileTar::ReadDirectoryFromBytes(bytes, inMemory, error)) << error;
    ASSERT_EQ(inMemory.size(), 2u);
    EXPECT_EQ(inMemory[0].Name(), "b.xml");
    EXPECT_EQ(inMemory[1].Name(), "a.rw5");
    // EntryData slices the buffer by the entry's own offset and size.
    EXPECT_EQ(CFileTar::EntryData(bytes, inMemory[0]), "BBB");
    EXPECT_EQ(CFileTar::EntryData(bytes, inMemory[1]), "AAAA");
}
