// The keywords of the RW5 job file records the import understands. Everything else in a job file is ignored.
#pragma once
#include <array>
#include <string_view>

struct Rw5Keyword {
    std::string_view keyword;
    int code;
};

// Header records; a header keyword matches anywhere in a line piece. Tried in this order.
enum Rw5HeaderCode { RW5_JOB = 0, RW5_USER_SYSTEM_TR_ASCII = 2, RW5_USER_SYSTEM_EN = 3, RW5_USER_SYSTEM_TR = 4 };
extern const std::array<Rw5Keyword, 4> Rw5HeaderKeywords;

// Body records; a record keyword matches when the piece starts with it. No keyword begins another.
enum Rw5RecordCode {
    RW5_RTK_METHOD = 7,
    RW5_BASE = 8,
    RW5_ENTERED = 9,
    RW5_LINE_SETUP = 10,
    RW5_ROVER = 11,
    RW5_GPS_TIME = 13,
    RW5_VALID_READINGS = 14,
    RW5_FIXED_READINGS = 15,
    RW5_HRMS = 24,
    RW5_VRMS = 25,
    RW5_PDOP = 28,
    RW5_SATELLITES = 29,
    RW5_HSIG = 30,
    RW5_HSDV = 31,
    RW5_DEPTH = 40,
    RW5_HRMS_TR = 50,
    RW5_VRMS_TR_ASCII = 60,
    RW5_VRMS_TR = 70,
};
extern const std::array<Rw5Keyword, 18> Rw5RecordKeywords;

// The records that each make a point, a reference point or a rover: a piece of a job file's line (wherever
// it stands in the line) that starts with one of them is a point (what Rw5JobScan counts).
inline constexpr std::array<std::string_view, 2> Rw5PointRecords = {"GPS,PN", "BP,PN"};

// The link an "--RTK Method:" record names, by the words of its text (exact, case-sensitive, anywhere): a
// radio word ("UHF", "Radyo", "intRTK") makes a radio link even beside a network word ("GSM", "Internet",
// "Kontrol"); a text with neither names no link.
enum class Rw5MethodLink { None, Radio, Network };
Rw5MethodLink MethodLinkOf(std::string_view methodText);

// The record entry of a code, or nullptr.
const Rw5Keyword* FindRw5RecordKeyword(int code);

// The reference point given to a network job whose first rover comes before any reference point record.
extern const std::string_view Rw5DefaultBaseRecord;
