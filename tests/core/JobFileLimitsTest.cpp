// Job files that are large, broken off or written with other line ends: a file that is not a job file is
// refused after its start in bounded memory, a job with a line no text file has is refused with the
// line's number, a radio's lone-CR line ends read like CR LF, and a job without a point is not added.
#include "DocumentTestSupport.h"
#include "MemoryLimit.h"
#include "NumberText.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

using namespace doctest;

namespace {

// A file of the given bytes, then zero bytes up to size (a hole: no disk is used for them).
std::string SparseFile(const std::string& path, const std::string& start, off_t size) {
    WriteFile(path, start);
    if (::truncate(path.c_str(), size) != 0) return {};
    return path;
}

} // namespace

TEST(JobFileLimits, AHugeFileIsRefusedInBoundedMemory) {
    // Three gigabytes under an address space that may grow by 200 MB: a reader that held the file, or its
    // decoded copy, would fail with an allocation error instead of the message.
    constexpr off_t kSize = off_t(3) << 30;
    struct Case {
        const char* name;
        std::string start;
        const char* message;  // "%s" is the path
    } cases[] = {
        // One line of code page 1254 letters (a file renamed by mistake).
        {"renamed.rw5", std::string(1 << 20, '\xFE'), "<%s> geçerli bir Vemira dosyası değil!"},
        // A job file's header and method, then one line without an end.
        {"cut.rw5", Header() + "--RTK Method: CMR+, UHF\r\nBP,PNB1,LA39.5",
         "%s dosyası okunamadı: 6. satır çok uzun; bir satır en çok 1 MB olabilir. Dosya alınmadı."},
    };
    for (const Case& c : cases) {
        DocFixture fx;
        const std::string path = SparseFile(fx.work.File(c.name), c.start, kSize);
        ASSERT_FALSE(path.empty());
        const std::string expected = FormatC(c.message, path.c_str());
        const int rc = testsupport::RunWithMemoryLimit(200ull << 20, [&] {
            const bool imported = fx.doc->OnOpenDocument(path);
            const std::vector<std::string> shown = fx.Messages();
            if (shown.size() == 1 && shown[0] == expected && !imported && fx.doc->m_jobs.empty()) return true;
            for (const std::string& s : shown) std::fprintf(stderr, "shown: %s\n", s.c_str());
            return false;
        });
        EXPECT_EQ(rc, 0) << c.name;
    }
}

TEST(JobFileLimits, LoneCrLineEndsReadLikeCrLf) {
    // The sample radio job as a radio wrote it, every line ending in a bare CR.
    DocFixture crlf, cr;
    ASSERT_TRUE(crlf.doc->OnOpenDocument(SourceRes("samples/radio.rw5")));
    ASSERT_TRUE(cr.doc->OnOpenDocument(std::string(VEMIRA_TEST_FIXTURES) + "/rw5/radio-cr-line-ends.rw5"));
    EXPECT_TRUE(cr.Messages().empty());
    const CJobHeader& a = *crlf.doc->m_jobs.at(0);
    const CJobHeader& b = *cr.doc->m_jobs.at(0);
    EXPECT_EQ(b.m_strName, a.m_strName);
    EXPECT_EQ(b.m_datumZone.m_nID, a.m_datumZone.m_nID);
    ASSERT_EQ(b.m_bases.size(), a.m_bases.size());
    ASSERT_FALSE(a.m_bases.empty());
    for (size_t i = 0; i < a.m_bases.size(); ++i) {
        ASSERT_EQ(b.m_bases[i]->m_rovers.size(), a.m_bases[i]->m_rovers.size()) << i;
        EXPECT_EQ(b.m_bases[i]->m_strName, a.m_bases[i]->m_strName);
        for (size_t k = 0; k < a.m_bases[i]->m_rovers.size(); ++k) {
            const CGPSNokta& ra = *a.m_bases[i]->m_rovers[k];
            const CGPSNokta& rb = *b.m_bases[i]->m_rovers[k];
            EXPECT_EQ(rb.m_strName, ra.m_strName);
            EXPECT_EQ(rb.m_strCode, ra.m_strCode);
            EXPECT_EQ(rb.m_dEasting, ra.m_dEasting);
            EXPECT_EQ(rb.m_dNorthing, ra.m_dNorthing);
            EXPECT_EQ(rb.m_fHeight, ra.m_fHeight);
            EXPECT_EQ(rb.m_strSessionTime, ra.m_strSessionTime);
        }
    }
}
