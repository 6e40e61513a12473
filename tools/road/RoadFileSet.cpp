// Output files staged beside their targets and renamed into place together.
#include "RoadFileSet.h"
#include "FileIo.h"
#include "RoadMessages.h"
#include "StagedFile.h"
#include "TextCodec.h"
#include <memory>

bool RoadFileSet::WriteAll(std::string& failedPath, std::string& reason) {
    // Cleared so that FailureText names only files renamed by this call.
    m_committed.clear();
    std::vector<std::unique_ptr<StagedFile>> staged;  // an uncommitted one removes its temporary file
    // In the first phase every file is written and closed in full before any is renamed. An early
    // return destroys the staged files, and that removes their temporary files.
    for (File& f : m_files) {
        staged.push_back(std::make_unique<StagedFile>(f.path));
        const std::string bytes = EncodeCp1254(f.text);
        std::string().swap(f.text);  // only the encoded copy is kept
        if (!staged.back()->Open(reason)) {
            failedPath = f.path;
            return false;
        }
        if (!WriteFully(staged.back()->Stream(), bytes.data(), bytes.size()) ||
            !staged.back()->CloseStream(reason)) {
            // WriteFully gives no reason of its own, so the reason is taken from the system's last
            // error.
            if (reason.empty()) reason = LastSystemError();
            failedPath = f.path;
            return false;
        }
    }
    // The second phase renames the files in order; a failure leaves the earlier ones in place and
    // listed in m_committed.
    for (const auto& s : staged) {
        if (!s->Commit(reason)) {
            failedPath = s->Target();
            return false;
        }
        m_committed.push_back(s->Target());
    }
    return true;
}

std::string RoadFileSet::FailureText(const std::string& failedPath, const std::string& reason) const {
    std::string text = WriteFailureText(failedPath, reason) + ". ";
    if (m_committed.empty()) return text + RoadMessages::kNothingWritten;
    for (const std::string& path : m_committed) text += "<" + path + "> ";
    return text + "dosyası oluşturuldu.";
}
