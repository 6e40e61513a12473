// The ZIP container of .xlsx workbooks (minizip): reading every member of an archive into memory and
// writing a list of members into a new archive.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct XlsxZipMember {
    std::string name;   // path inside the archive, e.g. "xl/worksheets/sheet1.xml"
    std::string bytes;
};

// Reads every member of the archive in archive order. Refuses (false, reason in error) a file that is no
// ZIP archive, an encrypted member, a compression other than stored or deflate, a member larger than
// maxMemberSize and a broken member (CRC or length).
bool ReadXlsxZip(const std::string& path, std::vector<XlsxZipMember>& members, std::string& error,
                 size_t maxMemberSize = size_t(512) << 20);

// One member to write: name and a view of its bytes (which must outlive the call).
struct XlsxZipEntry {
    std::string_view name;
    std::string_view bytes;
};

// Creates (or replaces) the archive at path with the members in order, deflated. False with the reason
// when a step fails; the caller removes what was left at path.
bool WriteXlsxZip(const std::string& path, const std::vector<XlsxZipEntry>& entries, std::string& error);

// The member with that name, or nullptr.
const XlsxZipMember* FindZipMember(const std::vector<XlsxZipMember>& members, std::string_view name);
