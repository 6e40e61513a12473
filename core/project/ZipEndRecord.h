// The end of a ZIP archive: its end record, found behind an archive comment of any length the record can
// state (up to 65,535 bytes), and the ZIP64 end record and its locator when the archive has them (as Info-ZIP's
// `zip -fz` and other tools write). Everything minizip then relies on is checked here first, from at most the
// last 65,557 bytes of the file and the 56 of the ZIP64 end record, wherever its locator points:
//  - the end record is the last one whose comment ends exactly at the end of the file, else (bytes a copy or
//    a download added behind the archive, which other readers pass over too) the last one whose comment
//    ends within the file; a comment longer than 65,535 bytes leaves no record there and the file is
//    refused;
//  - the ZIP64 end record lies where its locator says, or (bytes put before the archive, which other readers
//    pass over too) right before the locator, as long as the central directory ends where the locator says
//    the record is; it reaches the locator exactly, and agrees with every field of the end record that is
//    not an escape value (0xFFFF, 0xFFFFFFFF);
//  - the archive is on one disk and its central directory ends before the end records.
#pragma once
#include <string>

class ZipFileView;

class ZipEndRecord {
public:
    static constexpr unsigned long long kSize = 22;          // the end record without its comment
    static constexpr unsigned long long kMaxComment = 0xFFFF;

    // Finds and checks the end records of the file the view reads. False with the reason, in Turkish,
    // otherwise.
    bool Locate(ZipFileView& file, std::string& error);

    // Where the end record starts in the file: minizip is shown the file up to its end (At() + kSize).
    unsigned long long At() const { return m_at; }
    // The member count, the size of the central directory and its offset, as the archive states them.
    unsigned long long Members() const { return m_members; }
    unsigned long long DirectorySize() const { return m_directorySize; }
    unsigned long long DirectoryAt() const { return m_directoryAt; }
    // Bytes before the archive's start (a program the archive was appended to): every offset the archive
    // states is that far from the file's start.
    unsigned long long Shift() const { return m_shift; }
    bool Zip64() const { return m_zip64; }
    // minizip looks for the ZIP64 end record only where its locator says: when bytes before the archive moved
    // it, the view shows minizip the record's place in the locator (before minizip opens the file).
    void ShowZip64(ZipFileView& file) const;

private:
    bool ReadZip64(ZipFileView& file, const char* locator, std::string& error);

    unsigned long long m_at = 0;
    unsigned long long m_members = 0;
    unsigned long long m_directorySize = 0;
    unsigned long long m_directoryAt = 0;
    unsigned long long m_shift = 0;
    bool m_zip64 = false;
    // Where the ZIP64 locator lies, where it says the ZIP64 end record is, and where that record lies.
    unsigned long long m_locatorAt = 0, m_zip64Stated = 0, m_zip64At = 0;
    // The end record's own fields, checked against the ZIP64 end record.
    unsigned m_disk = 0, m_directoryDisk = 0, m_membersHere = 0;
};
